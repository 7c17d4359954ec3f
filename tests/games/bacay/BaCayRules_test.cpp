// The Ba Cây table's own reckoning: the hand a "cards" list stands for, its centre text,
// the seats' views and pot spots, the bars' seconds and the stake.
#include <gtest/gtest.h>

#include <limits>

#include "games/bacay/BaCayRules.h"

namespace {

using Cards = std::vector<int>;

struct HandCase {
    const char* what;
    Cards cards;
    // Passed in as given and not worked out from the cards, which is why a row can pair any number
    // with its hand.
    int points;
    Cards hand;
    std::string text;
};

TEST(BaCayRules, HandAndCentreTextOfEveryCardsList) {
    // Ids: rank = id % 13, so 1, 14, 27 are the three twos.
    const HandCase cases[] = {
        {"three of one rank", {1, 14, 27}, 4, {1, 14, 27}, "Sáp"},
        {"three of one rank whatever the points", {12, 25, 51}, 0, {12, 25, 51}, "Sáp"},
        {"a plain hand", {0, 5, 22}, 7, {0, 5, 22}, "7 điểm"},
        {"no points", {9, 10, 11}, 0, {9, 10, 11}, "0 điểm"},
        {"an empty list", {}, 5, {}, ""},
        {"one card is no Sáp", {1}, 2, {1}, "2 điểm"},
        {"two of a rank are no Sáp", {1, 14}, 3, {1, 14}, "3 điểm"},
        {"more than three: the first three", {1, 14, 27, 40}, 6, {1, 14, 27}, "Sáp"},
        {"a fourth of another rank is not read", {0, 5, 22, 1}, 7, {0, 5, 22}, "7 điểm"},
        {"ids outside the deck stand as backs", {-1, 52, 7}, 7, {52, 52, 7}, "7 điểm"},
        {"the back's rank is no Sáp", {52, 0, 13}, 2, {52, 0, 13}, "2 điểm"},
        {"large ids", {std::numeric_limits<int>::max(), 13, 26}, 1, {52, 13, 26}, "1 điểm"},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BaCayRules::Hand(c.cards), c.hand);
        EXPECT_EQ(BaCayRules::CenterText(c.cards, c.points), c.text);
    }
}

TEST(BaCayRules, SeatsViewsSlotsAndPotSpots) {
    EXPECT_EQ(BaCayRules::CardView(0, 0), 0);
    // Three views a seat: 5 * 3 + 2 = 17.
    EXPECT_EQ(BaCayRules::CardView(5, 2), 17) << "views 18 to 51 are never used";
    // Both arguments need their own check: seat 0 with card 3 would otherwise give 3, the first
    // view of seat 1.
    for (auto [seat, k] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 3}, {5, 3}})
        EXPECT_EQ(BaCayRules::CardView(seat, k), -1) << seat << "/" << k;

    // Seated at 4: seat 4 at slot 0, 5 at 1, 0 at 2.
    EXPECT_EQ(BaCayRules::DisplaySlot(4, 4), 0);
    EXPECT_EQ(BaCayRules::DisplaySlot(5, 4), 1);
    // Counted round six seats from the player's own: 0 - 4 + 6 = 2.
    EXPECT_EQ(BaCayRules::DisplaySlot(0, 4), 2);
    EXPECT_EQ(BaCayRules::DisplaySlot(3, 0), 3);
    // Seat 6 must be refused before any wrap-around, which would turn it into slot 0.
    EXPECT_EQ(BaCayRules::DisplaySlot(6, 0), -1);
    EXPECT_EQ(BaCayRules::DisplaySlot(0, -1), -1);

    using Offset = std::array<float, 2>;
    // Opposite slots, three apart, have negated offsets: slot 1 is (-150, 30) and slot 4 is (150,
    // -30).
    EXPECT_EQ(BaCayRules::PotOffset(0), (Offset{0, 120}));
    EXPECT_EQ(BaCayRules::PotOffset(1), (Offset{-150, 30}));
    EXPECT_EQ(BaCayRules::PotOffset(2), (Offset{-150, -30}));
    EXPECT_EQ(BaCayRules::PotOffset(3), (Offset{0, -120}));
    EXPECT_EQ(BaCayRules::PotOffset(4), (Offset{150, -30}));
    EXPECT_EQ(BaCayRules::PotOffset(5), (Offset{150, 30}));
    // An invalid slot, such as the -1 from DisplaySlot, has no spot at all rather than a default
    // one.
    EXPECT_FALSE(BaCayRules::PotOffset(-1));
    EXPECT_FALSE(BaCayRules::PotOffset(6));
}

TEST(BaCayRules, BarSecondsDropTheFraction) {
    // 9999 ms gives 9, negative times give 0, and huge ones stop at a billion so that the result
    // fits an int.
    const std::pair<int64_t, int> cases[] = {
        {10000, 10}, {9999, 9},  {999, 0},
        {0, 0},      {-5000, 0}, {std::numeric_limits<int64_t>::max(), 1'000'000'000},
    };
    for (auto [ms, seconds] : cases) EXPECT_EQ(BaCayRules::BarSeconds(ms), seconds) << ms;
}

TEST(BaCayRules, StakeFollowsTheSliderWithinTheRangeAndTheField) {
    constexpr int64_t kBig = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t min, max;
        float v;
        int32_t stake;
    };
    // The stake is min + v * (max - min), with v held to 0 to 1: 100 + 0.5 * 400 = 300, and v = 7
    // counts as 1. A result beyond int32_t stops at its largest value. In the last row min exceeds
    // max, and the upper bound wins: 100, not the midpoint 300.
    const Case cases[] = {
        {100, 500, 0.5f, 300},
        {100, 500, 0, 100},
        {100, 500, 1, 500},
        {100, 500, -3, 100},
        {100, 500, 7, 500},
        {1000, 5000000, 1, 5000000},
        {0, kBig, 1, std::numeric_limits<int32_t>::max()},
        {500, 100, 0.5f, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaCayRules::StakeAmount(c.min, c.max, c.v), c.stake)
            << c.min << ".." << c.max << " at " << c.v;
}

}  // namespace
