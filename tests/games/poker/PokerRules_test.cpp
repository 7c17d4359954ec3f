/*
 * Holds the poker table's rules to fixed answers, from hand names and card order to bet turns,
 * button rows, positions and amounts. Most tests walk a local table of inputs and expected results
 * and put the row's input into the message, so a failing row can be found. Shows and Sends build
 * the expected outcome of a bet turn, and Describe puts the actual one into words. The tests share
 * no state.
 */
#include "games/poker/PokerRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::Vector3;
using Auto = PokerAutoAction;
using Option = PokerBetOption;
using Row = PokerButtonRow;
using Button = PokerPlayButton;

// The player still has to decide: the bet choice stays 0 and no row comes back. Shows(Row::None)
// is the outcome that offers nothing.
PokerTurnPlay Shows(Row row) {
    return {row, 0, false};
}
// The preselection answers for the player, so no button row shows. The last field follows from the
// choice, true for POKER_CHECK and POKER_CALL and false for POKER_FOLD, so table rows need not
// state it.
PokerTurnPlay Sends(int choice) {
    return {Row::None, choice, choice != POKER_FOLD};
}

// Used in failure messages, since googletest prints a struct without a printer as raw bytes.
std::string Describe(const PokerTurnPlay& p) {
    return "row " + std::to_string(static_cast<int>(p.row)) + " choice " +
           std::to_string(p.betChoice) + (p.preselectRowBack ? " row back" : "");
}

}  // namespace

TEST(PokerRules, HandNamesAndEmptyOutsideTheTypes) {
    const struct {
        int type;
        const char* name;
    } cases[] = {
        {0, "High Card"},
        {1, "One Pair"},
        {2, "Two Pair"},
        {3, "Three of Kind"},
        {4, "Straight"},
        {5, "Flush"},
        {6, "Full House"},
        {7, "Four of Kind"},
        {8, "Straight Flush"},
        {9, "Royal Flush"},
        {10, ""},
        {-1, ""},
        {std::numeric_limits<int>::min(), ""},
        {std::numeric_limits<int>::max(), ""},
    };
    // EXPECT_EQ compares two char pointers by address, so this check relies on the function
    // returning a string type. 10 and -1 are the first values past either end of the names.
    for (const auto& c : cases) EXPECT_EQ(GetStringHandTypePoker(c.type), c.name) << c.type;
    EXPECT_EQ(GetStringHandTypePoker(static_cast<int>(PokerHandType::FullHouse)), "Full House");
}

TEST(PokerRules, SortDescListCardPutsTheHighestRankFirstAceHigh) {
    // Ids 13 apart share a rank: 12 and 25 are kings, 0 and 13 aces. In {1, 14, 0} the ace trades
    // places with the first 2, which gives {0, 14, 1}; a stable sort would give {0, 1, 14} and
    // fail.
    const struct {
        std::vector<int> in;
        std::vector<int> out;
    } cases[] = {
        {{1, 0}, {0, 1}},      // a 2 and an ace: the ace first
        {{12, 25}, {12, 25}},  // two kings: equal ranks stay
        {{25, 12}, {25, 12}},
        {{5, 0}, {0, 5}},
        {{1, 13, 12, 11}, {13, 12, 11, 1}},  // ace, king, queen, 2
        // Equal ranks are never swapped with each other, but a swap that brings a higher
        // rank forward can pass one: 2, 2, ace gives the ace and the 2s reversed.
        {{1, 14, 0}, {0, 14, 1}},
        {{}, {}},
        {{7}, {7}},
        // Ids from the server are kept whatever they are; extremes never overflow.
        {{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1, 52},
         {52, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}},
    };
    for (const auto& c : cases) {
        // The const argument rules out sorting the caller's list in place; the second check
        // confirms its old order.
        const std::vector<int> input = c.in;
        EXPECT_EQ(SortDescListCard(input), c.out);
        EXPECT_EQ(input, c.in);
    }
}

TEST(PokerRules, BetTurnFromPreselectionOptionAndCall) {
    // An option outside the three named in the rows. The preselection decides its outcome: no row
    // for None, the all-in row for Call and Check, a call for CallAny.
    const Option other = static_cast<Option>(7);
    const struct {
        Auto autoAction;
        Option option;
        // Auto::Call goes through when the option is Call and the call is exactly twice the fee:
        // with a fee of 100, 200 is sent, while 199 and 400 show the row. -1,294,967,296 is what
        // 3,000,000,000 wraps to in 32 bits, and it must not match.
        int64_t call;
        int32_t fee;
        PokerTurnPlay play;
    } cases[] = {
        {Auto::None, Option::Check, 0, 100, Shows(Row::Check)},
        {Auto::None, Option::Call, 200, 100, Shows(Row::Call)},
        {Auto::None, Option::AllIn, 900, 100, Shows(Row::AllIn)},
        {Auto::None, other, 200, 100, Shows(Row::None)},
        {Auto::CallAny, Option::Check, 0, 100, Sends(POKER_CHECK)},
        {Auto::CallAny, Option::Call, 700, 100, Sends(POKER_CALL)},
        {Auto::CallAny, Option::AllIn, 900, 100, Sends(POKER_CALL)},
        {Auto::CallAny, other, 900, 100, Sends(POKER_CALL)},
        {Auto::Call, Option::Check, 0, 100, Shows(Row::Check)},
        {Auto::Call, Option::Call, 200, 100, Sends(POKER_CALL)},
        {Auto::Call, Option::Call, 199, 100, Shows(Row::Call)},
        {Auto::Call, Option::Call, 400, 100, Shows(Row::Call)},
        {Auto::Call, Option::AllIn, 200, 100, Shows(Row::AllIn)},
        {Auto::Call, other, 200, 100, Shows(Row::AllIn)},
        // Twice a fee above 1,073,741,823 leaves 32 bits: worked out wide, it still matches.
        {Auto::Call, Option::Call, 3'000'000'000, 1'500'000'000, Sends(POKER_CALL)},
        {Auto::Call, Option::Call, -1'294'967'296, 1'500'000'000, Shows(Row::Call)},
        {Auto::Check, Option::Check, 0, 100, Sends(POKER_CHECK)},
        {Auto::Check, Option::Call, 200, 100, Shows(Row::Call)},
        {Auto::Check, Option::AllIn, 200, 100, Shows(Row::AllIn)},
        {Auto::Check, other, 200, 100, Shows(Row::AllIn)},
        {Auto::Fold, Option::Check, 0, 100, Sends(POKER_FOLD)},
        {Auto::Fold, Option::Call, 200, 100, Sends(POKER_FOLD)},
        {Auto::Fold, Option::AllIn, 200, 100, Sends(POKER_FOLD)},
        {Auto::Fold, other, 200, 100, Sends(POKER_FOLD)},
        {static_cast<Auto>(4), Option::Check, 0, 100, Shows(Row::None)},
        {static_cast<Auto>(-2), Option::Call, 200, 100, Shows(Row::None)},
    };
    for (const auto& c : cases) {
        const PokerTurnPlay play = DecideBetTurn(c.autoAction, c.option, c.call, c.fee);
        EXPECT_EQ(play, c.play) << "auto " << static_cast<int>(c.autoAction) << " option "
                                << static_cast<int>(c.option) << " call " << c.call << ": got "
                                << Describe(play);
    }
    // A fold hides the pre-select row; a check or a call brings it back.
    EXPECT_FALSE(DecideBetTurn(Auto::Fold, Option::Call, 0, 0).preselectRowBack);
    EXPECT_TRUE(DecideBetTurn(Auto::CallAny, Option::Call, 0, 0).preselectRowBack);
}

TEST(PokerRules, SortPlayButtonShowsTheRowFromTheRightWithItsLabels) {
    // Places are 232 apart and mirror around 0, x0 at the far right. A shorter row is not centred:
    // the all-in row's two buttons take 348 and 116.
    const Vector3 x0{348, 0, 0}, x1{116, 0, 0}, x2{-116, 0, 0}, x3{-348, 0, 0};
    const struct {
        const char* name;
        Row row;
        // The minimum raise reads ALL IN when it equals both the maximum and the own stack. With
        // 5000, 5000 and a stack of 5001 it stays RAISE 5K.
        PokerTurnAmounts amounts;  // raise min, raise max, call, own stack
        std::vector<PokerButtonPlace> places;
    } cases[] = {
        {"check row",
         Row::Check,
         {2000, 10000, 0, 50000},
         {{Button::Raise, x0, std::nullopt},
          {Button::RaiseMin, x1, "RAISE 2K"},
          {Button::Check, x2, std::nullopt},
          {Button::Fold, x3, std::nullopt}}},
        {"call row",
         Row::Call,
         {1500, 10000, 1200, 50000},
         {{Button::Raise, x0, std::nullopt},
          {Button::RaiseMin, x1, "RAISE 1.5K"},
          {Button::Call, x2, "CALL 1.2K"},
          {Button::Fold, x3, std::nullopt}}},
        {"call row, the minimum raise is the whole stack",
         Row::Call,
         {5000, 5000, 1000, 5000},
         {{Button::Raise, x0, std::nullopt},
          {Button::RaiseMin, x1, "ALL IN"},
          {Button::Call, x2, "CALL 1K"},
          {Button::Fold, x3, std::nullopt}}},
        {"call row, min equals max but below the stack",
         Row::Call,
         {5000, 5000, 1000, 5001},
         {{Button::Raise, x0, std::nullopt},
          {Button::RaiseMin, x1, "RAISE 5K"},
          {Button::Call, x2, "CALL 1K"},
          {Button::Fold, x3, std::nullopt}}},
        {"call row, min below max",
         Row::Call,
         {4000, 5000, 1000, 100},
         {{Button::Raise, x0, std::nullopt},
          {Button::RaiseMin, x1, "RAISE 4K"},
          {Button::Call, x2, "CALL 1K"},
          {Button::Fold, x3, std::nullopt}}},
        {"all-in row",
         Row::AllIn,
         {0, 0, 900, 900},
         {{Button::Call, x0, "ALL IN"}, {Button::Fold, x1, std::nullopt}}},
        {"nothing", Row::None, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SortPlayButton(c.row, c.amounts), c.places) << c.name;
}

TEST(PokerRules, RaiseAndCallLabelsCarryTheShortAmount) {
    EXPECT_EQ(RaiseLabel(6000), "RAISE 6K");
    EXPECT_EQ(RaiseLabel(999), "RAISE 999");
    EXPECT_EQ(CallLabel(12'345'678), "CALL 12.3M");
    // Amounts stay 64-bit in the label.
    EXPECT_EQ(CallLabel(5'000'000'000), "CALL 5B");
    EXPECT_STREQ(kAllInLabel, "ALL IN");
}

TEST(PokerRules, PotAndDealerButtonSitOffTheSlotsAnchor) {
    // The anchor is away from the origin, so a result that ignores it shows up. Slot 0 puts the
    // pot at y -200 + 120 = -80 and the dealer button at -200 + 160 = -40.
    const Vector3 anchor{-300, -200, 0};
    const struct {
        int slot;
        Vector3 pot;
        Vector3 dealer;
    } cases[] = {
        {0, {-300, -80, 0}, {-300, -40, 0}},
        {1, {-260, -80, 0}, {-208, -122, 0}},
        {2, {-180, -200, 0}, {-208, -140, 0}},
        {3, {-300, -320, 0}, {-202, -320, 0}},
        {4, {-300, -320, 0}, {-392, -320, 0}},
        {5, {-450, -200, 0}, {-392, -140, 0}},
        {6, {-340, -80, 0}, {-392, -122, 0}},
        // No slot: the origin, whatever the anchor.
        {7, {}, {}},
        {-1, {}, {}},
        {std::numeric_limits<int>::min(), {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPositionPotBet(anchor, c.slot), c.pot) << c.slot;
        EXPECT_EQ(GetPositionDealerIcon(anchor, c.slot), c.dealer) << c.slot;
    }
}

TEST(PokerRules, AmountsFitTheirFieldsWithoutOverflow) {
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(TwiceTableFee(100), 200);
    EXPECT_EQ(TwiceTableFee(kMax32), 4'294'967'294);
    EXPECT_EQ(TwiceTableFee(std::numeric_limits<int32_t>::min()), -4'294'967'296);

    // The value picks a point between min and max: 2000 + 8000 * 0.5 = 6000. Outside 0 to 1 the
    // nearest end counts, so -3 gives min and 7 gives max. In the last row max - min exceeds
    // int64_t, so a plain 64-bit subtraction would overflow.
    const struct {
        int64_t min, max;
        float value;
        int64_t amount;
    } raises[] = {
        {2000, 10000, 0.5f, 6000},
        {2000, 10000, 1.0f, 10000},
        {1000, 5000, 0.5f, 3000},
        {1000, 5000, -3.0f, 1000},
        {1000, 5000, 7.0f, 5000},
        // "bet_money" is 32-bit: a larger raise offers at most its largest value.
        {1000, 5'000'000'000, 1.0f, kMax32},
        {-kMax64 - 1, kMax64, 1.0f, kMax32},
    };
    for (const auto& r : raises)
        EXPECT_EQ(RaiseBoardAmount(r.min, r.max, r.value), r.amount) << r.min << ".." << r.max;

    // The smaller of total and joinMax, then held at the 32-bit limit: 5,000,000,000 against
    // 4,000,000,000 leaves the latter, which becomes kMax32.
    const struct {
        int64_t total, joinMax;
        int32_t join;
    } joins[] = {
        {500, 2000, 500},
        {5000, 2000, 2000},
        {5'000'000'000, 4'000'000'000, kMax32},
        {-5, 2000, -5},
    };
    for (const auto& j : joins) EXPECT_EQ(MoneyJoin(j.total, j.joinMax), j.join) << j.total;

    EXPECT_EQ(BetMoneyField(10000), 10000);
    // kMax32 is widened before 1 is added, because the sum would overflow in 32 bits.
    EXPECT_EQ(BetMoneyField(int64_t{kMax32} + 1), kMax32);
    EXPECT_EQ(BetMoneyField(-kMax64), std::numeric_limits<int32_t>::min());
}
