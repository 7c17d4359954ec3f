#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Values of a card id as the shedding games read them: id % 13 is the rank index
// (0 ace, 1 two, 2..9 the cards 3..10, 10 jack, 11 queen, 12 king), id / 13 the suit
// (0 Cơ, 1 Rô, 2 Bích, 3 Tép).
namespace cardid {

constexpr int kAce = 0;
constexpr int kTwo = 1;
constexpr int kQueen = 11;
constexpr int kKing = 12;
constexpr int kHeart = 0;

inline bool IsCard(int id) {
    return id >= 0 && id <= 51;
}
inline int Rank(int id) {
    return id % 13;
}
inline int Suit(int id) {
    return id / 13;
}
inline bool IsHeart(int id) {
    return Suit(id) == kHeart;
}

// 3 is the weakest (0), then 4 up to king (10), ace (11), and 2 the strongest (12).
// Wide arithmetic: a mask handed in from outside may be any int.
inline long long RankStrength(long long rank) {
    return (rank + 11) % 13;
}
inline long long Strength(int id) {
    return RankStrength(Rank(id));
}

// Every list handed to the rules passes through here, so that an id from outside the
// deck never takes part in a check.
inline std::vector<int> ValidCards(const std::vector<int>& cards) {
    std::vector<int> valid;
    valid.reserve(cards.size());
    for (int id : cards)
        if (IsCard(id)) valid.push_back(id);
    return valid;
}

inline bool Contains(const std::vector<int>& cards, int id) {
    return std::find(cards.begin(), cards.end(), id) != cards.end();
}

// Rank index of the i-th card, or a value that equals no rank when there is none.
inline int RankAt(const std::vector<int>& cards, size_t i) {
    return i < cards.size() ? Rank(cards[i]) : -100;
}

// Wide: lengths handed in from outside may be any int.
inline bool Holds(const std::vector<int>& cards, long long length) {
    return static_cast<long long>(cards.size()) == length;
}

template <typename Pred>
bool AnyCard(const std::vector<int>& cards, Pred pred) {
    return std::any_of(cards.begin(), cards.end(), pred);
}

}  // namespace cardid
