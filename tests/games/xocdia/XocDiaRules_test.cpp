/*
 * Holds the rules of the Xóc Đĩa table to fixed answers: which door a bet names and when it wins,
 * how coins, history and chips are drawn, and how returned money changes balances and totals. The
 * tests walk tables of cases that mix ordinary values with ones past the valid range and at the
 * integer limits. Coins and Marks turn arrays into short strings, so the expected values and
 * failures stay readable.
 */
#include "games/xocdia/XocDiaRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace xocdia_rules;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();

// The coins as "B" and "R", coin 0 first.
std::string Coins(const CoinSprites& coins) {
    std::string out;
    // Each sprite name is copied into a string so that its text is compared, not its address. A
    // name that is neither coin gives '?', which matches no expected value.
    for (const char* c : coins)
        out += std::string(c) == kBlackCoin ? 'B' : std::string(c) == kRedCoin ? 'R' : '?';
    return out;
}

// One digit for each door in index order, so "010010" marks doors 1 and 4.
std::string Marks(const std::array<bool, kDoorCount>& marks) {
    std::string out;
    for (bool m : marks) out += m ? '1' : '0';
    return out;
}

}  // namespace

TEST(XocDiaRules, EachDoorSendsItsPairAndNamesItsTotalAndSale) {
    struct Case {
        XocDiaDoor door;
        const char* button;
        int type;
        int cua;
        const char* totalKey;
        const char* toast;
    };
    // Type 1 is a big door, with cua 0 for even and 1 for odd. Type 0 is a small door, with cua as
    // the number of red coins. The last number of the button does not follow the door order, so it
    // cannot be worked out from the index.
    const Case cases[] = {
        {DOOR_CHAN, "6.2.0.0", 1, 0, "money_big_even", "Bán cửa Chẵn"},
        {DOOR_LE, "6.2.0.1", 1, 1, "money_big_odd", "Bán cửa Lẻ"},
        {DOOR_0, "6.2.0.2", 0, 0, "money_small_0", "Bán cửa tiểu 4 đen"},
        {DOOR_1, "6.2.0.5", 0, 1, "money_small_1", "Bán cửa tiểu 3 đen"},
        {DOOR_3, "6.2.0.4", 0, 3, "money_small_3", "Bán cửa tiểu 3 đỏ"},
        {DOOR_4, "6.2.0.3", 0, 4, "money_small_4", "Bán cửa tiểu 4 đỏ"},
    };
    for (const auto& c : cases) {
        // The door serves as the index here, so the entries of kDoors must stand in enum order.
        const DoorInfo& d = kDoors[c.door];
        EXPECT_EQ(d.door, c.door);
        EXPECT_STREQ(d.button, c.button) << c.door;
        EXPECT_STREQ(d.totalKey, c.totalKey) << c.door;
        EXPECT_STREQ(d.saleToast, c.toast) << c.door;
        EXPECT_EQ(DoorOf(c.type, c.cua), c.door) << c.type << "/" << c.cua;
        EXPECT_EQ(DoorAt(c.door), c.door);
    }
}

TEST(XocDiaRules, PairsAndIndexesThatNameNoDoorAreRefused) {
    // Two red coins have no small door, hence {0, 2}; a big door knows just cua 0 and 1, hence {1,
    // 2} and {1, 3}.
    const std::pair<int, int> pairs[] = {{0, 2}, {1, 2}, {2, 0}, {-1, 0}, {0, -1}, {0, 5}, {1, 3}};
    for (const auto& [type, cua] : pairs) EXPECT_FALSE(DoorOf(type, cua)) << type << "/" << cua;
    for (int index : {-1, 6, 100, std::numeric_limits<int>::min()})
        EXPECT_FALSE(DoorAt(index)) << index;
}

TEST(XocDiaRules, ARedCountWinsItsParityAndItsSmallDoor) {
    struct Case {
        int count;
        const char* wins;  // by door index: even, odd, 4 black, 3 black, 3 red, 4 red
    };
    // A count of 2 wins the even door alone, the others from 0 to 4 a big and a small one. -1 and
    // 5 win nothing although they are odd, so the range is checked before the parity.
    const Case cases[] = {
        {0, "101000"}, {1, "010100"},  {2, "100000"}, {3, "010010"},
        {4, "100001"}, {-1, "000000"}, {5, "000000"},
    };
    for (const auto& c : cases) {
        std::array<bool, kDoorCount> wins{};
        for (int i = 0; i < kDoorCount; ++i)
            wins[static_cast<size_t>(i)] = DoorWins(XocDiaDoor(i), c.count);
        EXPECT_EQ(Marks(wins), c.wins) << c.count;
    }
}

TEST(XocDiaRules, WinMarksFollowTheBigAndTheSmallResult) {
    struct Case {
        int big;
        int small;
        const char* marks;
    };
    // The first number is the big result, not a count, and the two are judged apart: a small
    // result of 9 still leaves the even door marked.
    const Case cases[] = {
        {0, 2, "100000"},  // two red: even, no small door
        {1, 3, "010010"},  // odd and three red
        {0, 0, "101000"},
        {1, 1, "010100"},
        {0, 4, "100001"},
        // Anything but 1 is even; a small result outside the doors marks none.
        {7, 4, "100001"},
        {-1, 9, "100000"},
        {1, -3, "010000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marks(WinMarks(c.big, c.small)), c.marks) << c.big << "/" << c.small;
}

TEST(XocDiaRules, CoinsShowTheBlackOnesFirst) {
    struct Case {
        int count;
        const char* history;  // "" when a history slot keeps its coins
        const char* plate;
    };
    // Outside 0 to 4 the two differ: CoinsOf gives no coins, while PlateCoins shows four red ones.
    const Case cases[] = {
        {0, "BBBB", "BBBB"}, {1, "BBBR", "BBBR"}, {2, "BBRR", "BBRR"}, {3, "BRRR", "BRRR"},
        {4, "RRRR", "RRRR"}, {5, "", "RRRR"},     {-1, "", "RRRR"},
    };
    for (const auto& c : cases) {
        const auto coins = CoinsOf(c.count);
        EXPECT_EQ(coins ? Coins(*coins) : "", c.history) << c.count;
        EXPECT_EQ(Coins(PlateCoins(c.count)), c.plate) << c.count;
    }
}

TEST(XocDiaRules, HistoryDrawsTheLastResultFirstInAtMostFifteenSlots) {
    // Holds 0 to 19, so with fifteen slots 19 down to 5 are drawn and the oldest five drop out.
    std::vector<int> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back(i);
    std::vector<int> lastFifteen;
    for (int i = 19; i >= 5; --i) lastFifteen.push_back(i);
    struct Case {
        std::vector<int> list;
        int slots;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{4, 0, 2}, kHistorySlots, {2, 0, 4}},
        {{}, kHistorySlots, {}},
        {twenty, kHistorySlots, lastFifteen},
        {{1, 9, 3}, kHistorySlots, {3, 9, 1}},  // 9 takes its slot but draws nothing
        {{1, 2}, 0, {}},
        {{1, 2}, -4, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(HistoryOrder(c.list, c.slots), c.order) << c.list.size();
}

TEST(XocDiaRules, ChipValuesAreTheFeeTimesTheFiveFactorsHeldAtThe32BitLimits) {
    struct Case {
        int32_t fee;
        ChipValues chips;
    };
    // The factors are 1, 5, 10, 50 and 100. With a fee of 50,000,000 the fourth would be
    // 2,500,000,000, above the 32-bit maximum, so it is held there.
    const Case cases[] = {
        {100, {100, 500, 1000, 5000, 10000}},
        {200, {200, 1000, 2000, 10000, 20000}},
        {0, {0, 0, 0, 0, 0}},
        {50'000'000, {50'000'000, 250'000'000, 500'000'000, kMax32, kMax32}},
        {kMax32, {kMax32, kMax32, kMax32, kMax32, kMax32}},
        {-100, {-100, -500, -1000, -5000, -10000}},
        {kMin32, {kMin32, kMin32, kMin32, kMin32, kMin32}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChipValuesOf(c.fee), c.chips) << c.fee;
}

TEST(XocDiaRules, ThePoolHandsOutChipOneFirstAndTheHundredAndFirstReusesIt) {
    int cursor = 0;
    std::vector<int> used;
    // Each result is stored as the cursor for the next call, so used[i] is the chip of call i + 1.
    // The default pool wraps after 99 to 0.
    for (int i = 0; i < 101; ++i) used.push_back(cursor = NextChipIndex(cursor));
    EXPECT_EQ(used[0], 1);
    EXPECT_EQ(used[98], 99);
    EXPECT_EQ(used[99], 0);
    EXPECT_EQ(used[100], 1);

    struct Case {
        int cursor;
        int pool;
        int next;
    };
    // A cursor outside the pool starts over at 1. A pool of 0 or less gives 0, where a remainder
    // would divide by zero or make no sense.
    const Case cases[] = {{-5, 100, 1}, {100, 100, 1}, {7, 0, 0}, {7, -1, 0}, {0, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(NextChipIndex(c.cursor, c.pool), c.next) << c.cursor << "/" << c.pool;
}

TEST(XocDiaRules, ReturnsAreReadByDoorAndAShortListNeverReadsPastItsEnd) {
    struct Case {
        std::vector<int64_t> list;
        DoorAmounts doors;
    };
    const Case cases[] = {
        {{0, 500, 0, 0, 0, 0}, {0, 500, 0, 0, 0, 0}},
        {{}, {0, 0, 0, 0, 0, 0}},
        {{300}, {300, 0, 0, 0, 0, 0}},
        {{1, 2, 3}, {1, 2, 3, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) EXPECT_EQ(DoorReturns(c.list), c.doors) << c.list.size();
}

TEST(XocDiaRules, MoneyAfterReturnsAddsEveryAmountAndSaturates) {
    struct Case {
        int64_t money;
        std::vector<int64_t> list;
        int64_t after;
    };
    // Amounts are added in list order and held at the limits after each step. In the last row kMax
    // + kMax stays kMax and adding kMin gives -1; one exact sum would give kMax - 1.
    const Case cases[] = {
        {1000, {0, 500, 0, 0, 0, 0}, 1500},
        {1000, {}, 1000},
        {-1, {100, 200}, 299},            // an empty seat starts at -1
        {0, {1, 1, 1, 1, 1, 1, 10}, 16},  // amounts past the sixth door count too
        {kMax - 10, {5, 100, 0, 0, 0, 0}, kMax},
        {kMin + 10, {-100, 0, 0, 0, 0, 0}, kMin},
        {kMax, {kMax, kMin}, kMin + kMax},  // held at the limit, then lowered
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyAfterReturns(c.money, c.list), c.after) << c.money;
}

TEST(XocDiaRules, DoorTotalsNeverGoBelowZeroOrWrap) {
    struct Case {
        int64_t total;
        int64_t amount;
        int64_t after;
    };
    // The amount is subtracted, so a negative one raises the total: 100 - (-200) = 300. kMin has
    // no positive counterpart in 64 bits, so negating the amount first would overflow.
    const Case cases[] = {
        {1500, 500, 1000}, {500, 500, 0},    {300, 500, 0},    {0, 0, 0},          {kMin, 1, 0},
        {kMin, kMax, 0},   {100, -200, 300}, {kMax, -1, kMax}, {kMax, kMin, kMax}, {-50, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TotalAfterReturn(c.total, c.amount), c.after) << c.total << " - " << c.amount;
    for (const auto& [in, out] :
         std::vector<std::pair<int64_t, int64_t>>{{-1, 0}, {0, 0}, {7, 7}, {kMin, 0}, {kMax, kMax}})
        EXPECT_EQ(StoredTotal(in), out) << in;
}

TEST(XocDiaRules, OnlyGameStatesTwoToFiveSetTheRoundState) {
    struct Case {
        int gameState;
        std::optional<StateXocDia> state;
    };
    // 0, 1, 6 and -2 lie on both sides of the range, so a plain offset without a range check would
    // fail.
    const Case cases[] = {
        {2, __XD_NEW_MATCH__},    {3, __XD_BET__},    {4, __XD_CHOICE_BAN_CUA__},
        {5, __XD_FINISH_MATCH__}, {0, std::nullopt},  {1, std::nullopt},
        {6, std::nullopt},        {-2, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StateOfGameState(c.gameState), c.state) << c.gameState;
}
