/*
 * Turns short card texts into the integer ids used by the rules and back, so that tests can state
 * hands and results readably. An id is suit times 13 plus rank, with the suit counted by its place
 * in "HDSC" and the rank from the ace at 0 to the king at 12.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Cards in tests are written as rank then suit letter: H Cơ, D Rô, S Bích, C Tép
// ("10S", "AH"); a hand is such cards separated by spaces.
namespace cardtext {

inline const char* const kRankNames[] = {"A", "2", "3",  "4", "5", "6", "7",
                                         "8", "9", "10", "J", "Q", "K"};
inline constexpr std::string_view kSuitLetters = "HDSC";

inline int R(std::string_view rank) {
    for (int r = 0; r < 13; ++r)
        if (rank == kRankNames[r]) return r;
    // A misspelled rank throws, so a typing error in a table fails the test instead of becoming
    // another card.
    throw std::invalid_argument("rank " + std::string(rank));
}

inline int Card(std::string_view rank, char suit) {
    const size_t s = kSuitLetters.find(suit);
    if (s == std::string_view::npos) throw std::invalid_argument("suit " + std::string(1, suit));
    // For "10S" the rank is 9 and the suit 2, which gives 2 * 13 + 9 = 35.
    return static_cast<int>(s) * 13 + R(rank);
}

inline std::vector<int> Hand(std::string_view text) {
    std::vector<int> cards;
    size_t pos = 0;
    while (pos < text.size()) {
        // After the last card find returns npos; min turns that into the text's end, and the step
        // past it stops the loop.
        const size_t end = std::min(text.find(' ', pos), text.size());
        // Doubled spaces give an empty token, which is skipped.
        if (end > pos) {
            const std::string_view token = text.substr(pos, end - pos);
            cards.push_back(Card(token.substr(0, token.size() - 1), token.back()));
        }
        pos = end + 1;
    }
    return cards;
}

inline std::string Names(const std::vector<int>& cards) {
    std::string text;
    for (int id : cards) {
        if (!text.empty()) text += ' ';
        // An id outside the deck is written as a number, such as #52, so it stands out in a failed
        // comparison instead of indexing past the tables.
        if (id < 0 || id > 51) {
            text += "#" + std::to_string(id);
            continue;
        }
        text += kRankNames[id % 13];
        text += kSuitLetters[static_cast<size_t>(id / 13)];
    }
    return text;
}

}  // namespace cardtext
