/*
 * Stateless helpers that turn seat numbers, card ids and server values into what the table draws
 * and sends. Input outside the table or the deck is answered with -1, no value or the card back,
 * so callers test the result instead of the input.
 */
#include "games/bacay/BaCayRules.h"

#include <algorithm>

#include "table/AmountSlider.h"

namespace BaCayRules {

namespace {

bool IsCard(int id) {
    return id >= 0 && id < kBack;
}

}  // namespace

bool IsSeat(int seat) {
    return seat >= 0 && seat < kSeats;
}

int DisplaySlot(int seat, int reference) {
    if (!IsSeat(seat) || !IsSeat(reference)) return -1;
    // Adding kSeats keeps the left side of % from going negative: seat 1 from reference 4 gives (1
    // - 4 + 6) % 6 = 3.
    return (seat - reference + kSeats) % kSeats;
}

int CardView(int seat, int k) {
    if (!IsSeat(seat) || k < 0 || k >= kHandSize) return -1;
    return kHandSize * seat + k;
}

std::optional<std::array<float, 2>> PotOffset(int slot) {
    static constexpr std::array<std::array<float, 2>, kSeats> kOffsets{{
        {0, 120},
        {-150, 30},
        {-150, -30},
        {0, -120},
        {150, -30},
        {150, 30},
    }};
    if (slot < 0 || slot >= kSeats) return std::nullopt;
    return kOffsets[static_cast<size_t>(slot)];
}

std::vector<int> Hand(const std::vector<int>& cards) {
    std::vector<int> hand;
    const size_t n = std::min<size_t>(cards.size(), kHandSize);
    for (size_t i = 0; i < n; ++i) hand.push_back(IsCard(cards[i]) ? cards[i] : kBack);
    return hand;
}

bool IsSap(const std::vector<int>& cards) {
    const std::vector<int> hand = Hand(cards);
    if (hand.size() != kHandSize) return false;
    // Ids 5, 18 and 31 all leave 5 and match. IsCard is needed because three backs would match
    // too, each leaving 52 % 13 = 0.
    return std::all_of(hand.begin(), hand.end(),
                       [&](int id) { return IsCard(id) && id % 13 == hand[0] % 13; });
}

std::string CenterText(const std::vector<int>& cards, int totalPoints) {
    if (cards.empty()) return "";
    if (IsSap(cards)) return "Sáp";
    return std::to_string(totalPoints) + " điểm";
}

int BarSeconds(int64_t ms) {
    if (ms <= 0) return 0;
    // Capped while still 64 bits wide, so the cast to int cannot overflow.
    return static_cast<int>(std::min<int64_t>(ms / 1000, 1'000'000'000));
}

int32_t StakeAmount(int64_t betMin, int64_t betMax, float value) {
    return ToInt32Field(SliderAmount(betMin, betMax, value, kInt32Field));
}

}  // namespace BaCayRules
