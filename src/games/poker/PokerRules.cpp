/*
 * Turns a hand's state into what the Poker client shows or sends, without touching the scene and
 * without keeping state between calls. An own turn starts in DecideBetTurn, which yields either a
 * bet to send at once or a button row; that row goes to SortPlayButton, which gives each button
 * its place and label. Seat places come from one table indexed by display slot, and amounts are
 * handled in 64 bits before they are fitted to a 32-bit field.
 */
#include "games/poker/PokerRules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/FormatMoney.h"
#include "table/AmountSlider.h"

namespace {

// Rank with the ace high: a 2 is 0, a king 11, an ace 12. Any int is a valid id here.
int RankAceHigh(int id) {
    // Ids 0, 13, 26 and 39 leave remainder 0 and are aces. Adding 12 and wrapping moves them to
    // the top: an ace goes 0 to 12, a 2 goes 1 to 0, a king 12 to 11.
    int rank = id % 13;
    // A negative id leaves a negative remainder in C++; it is brought into 0..12 first, so -1
    // becomes 12 and ranks as a king.
    if (rank < 0) rank += 13;
    return (rank + 12) % 13;
}

struct SlotOffsets {
    platform::Vector3 pot;
    platform::Vector3 dealer;
};

// Rows are in display slot order, and the values are added to the slot's anchor. If kPokerSeats
// grows without a new row here, the extra slots are zero-filled and their pot and dealer icon land
// right on the anchor.
constexpr std::array<SlotOffsets, kPokerSeats> kSlotOffsets{{
    {{0, 120, 0}, {0, 160, 0}},
    {{40, 120, 0}, {92, 78, 0}},
    {{120, 0, 0}, {92, 60, 0}},
    {{0, -120, 0}, {98, -120, 0}},
    {{0, -120, 0}, {-92, -120, 0}},
    {{-150, 0, 0}, {-92, 60, 0}},
    {{-40, 120, 0}, {-92, 78, 0}},
}};

bool IsSlot(int slot) {
    return slot >= 0 && slot < kPokerSeats;
}

PokerTurnPlay Show(PokerButtonRow row) {
    return {row, 0, false};
}

// No row accompanies a sent bet. The pre-select row comes back for a check or a call, but not for
// a fold, which ends the player's part in the hand.
PokerTurnPlay Send(int betChoice) {
    return {PokerButtonRow::None, betChoice, betChoice != POKER_FOLD};
}

PokerButtonRow RowOf(PokerBetOption option) {
    switch (option) {
        case PokerBetOption::Check:
            return PokerButtonRow::Check;
        case PokerBetOption::Call:
            return PokerButtonRow::Call;
        case PokerBetOption::AllIn:
            return PokerButtonRow::AllIn;
    }
    // Reached by a value outside the enumerators, which DecideBetTurn takes as an unknown option.
    return PokerButtonRow::None;
}

}  // namespace

std::string GetStringHandTypePoker(int handType) {
    static constexpr std::array<const char*, 10> kNames{
        "High Card", "One Pair",   "Two Pair",     "Three of Kind",  "Straight",
        "Flush",     "Full House", "Four of Kind", "Straight Flush", "Royal Flush",
    };
    if (handType < 0 || handType >= static_cast<int>(kNames.size())) return "";
    return kNames[static_cast<size_t>(handType)];
}

std::vector<int> SortDescListCard(const std::vector<int>& highest_card) {
    std::vector<int> cards = highest_card;
    // Only a strictly lower rank is swapped, yet equal ranks can still change order: ids 4, 17, 12
    // end as 12, 17, 4. Writing i + 1 < size keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (RankAceHigh(cards[i]) < RankAceHigh(cards[j])) std::swap(cards[i], cards[j]);
    return cards;
}

PokerTurnPlay DecideBetTurn(PokerAutoAction autoAction, PokerBetOption option, int64_t moneyForCall,
                            int32_t tableFee) {
    const PokerButtonRow offered = RowOf(option);
    // An option the server may add later: the pre-selections that wait for a plain call
    // or check fall back to the all-in row.
    const PokerButtonRow orAllIn =
        offered == PokerButtonRow::None ? PokerButtonRow::AllIn : offered;
    switch (autoAction) {
        case PokerAutoAction::None:
            // Without a pre-selection an unknown option shows no buttons, whereas a waiting Call
            // or Check falls back to the all-in row.
            return Show(offered);
        case PokerAutoAction::CallAny:
            // Takes the free check when there is one; otherwise it calls at any amount, an all-in
            // call included.
            return Send(option == PokerBetOption::Check ? POKER_CHECK : POKER_CALL);
        case PokerAutoAction::Call:
            // With a fee of 1000 the call fires at exactly 2000; at 4000, after a raise, the
            // player gets the buttons instead.
            if (option == PokerBetOption::Call && moneyForCall == TwiceTableFee(tableFee))
                return Send(POKER_CALL);
            return Show(orAllIn);
        case PokerAutoAction::Check:
            if (option == PokerBetOption::Check) return Send(POKER_CHECK);
            return Show(orAllIn);
        case PokerAutoAction::Fold:
            // Folds even when a check would cost nothing.
            return Send(POKER_FOLD);
    }
    return Show(PokerButtonRow::None);
}

std::vector<PokerButtonPlace> SortPlayButton(PokerButtonRow row, const PokerTurnAmounts& amounts) {
    std::vector<std::pair<PokerPlayButton, std::optional<std::string>>> shown;
    switch (row) {
        case PokerButtonRow::None:
            break;
        case PokerButtonRow::Check:
            shown = {{PokerPlayButton::Raise, std::nullopt},
                     {PokerPlayButton::RaiseMin, RaiseLabel(amounts.raiseMin)},
                     {PokerPlayButton::Check, std::nullopt},
                     {PokerPlayButton::Fold, std::nullopt}};
            break;
        case PokerButtonRow::Call: {
            // The smallest raise is the whole stack when it leaves no choice of amount and covers
            // the player's money: 5000 to 5000 with a stack of 5000 reads as all-in, with a stack
            // of 6000 as a plain raise.
            const bool allIn =
                amounts.raiseMin == amounts.raiseMax && amounts.raiseMin >= amounts.ownMoney;
            shown = {
                {PokerPlayButton::Raise, std::nullopt},
                {PokerPlayButton::RaiseMin, allIn ? kAllInLabel : RaiseLabel(amounts.raiseMin)},
                {PokerPlayButton::Call, CallLabel(amounts.moneyCall)},
                {PokerPlayButton::Fold, std::nullopt}};
            break;
        }
        case PokerButtonRow::AllIn:
            shown = {{PokerPlayButton::Call, kAllInLabel}, {PokerPlayButton::Fold, std::nullopt}};
            break;
    }
    std::vector<PokerButtonPlace> places;
    // Four buttons land at x = 348, 116, -116 and -348; the two of the all-in row take 348 and
    // 116.
    for (size_t k = 0; k < shown.size(); ++k)
        places.push_back({shown[k].first,
                          {348.0f - 232.0f * static_cast<float>(k), 0, 0},
                          std::move(shown[k].second)});
    return places;
}

std::string RaiseLabel(int64_t amount) {
    return "RAISE " + FormatMoney::Instance().formatShorter(amount);
}

std::string CallLabel(int64_t amount) {
    return "CALL " + FormatMoney::Instance().formatShorter(amount);
}

platform::Vector3 GetPositionPotBet(const platform::Vector3& anchor, int slot) {
    // Checked before the cast, which would turn a negative slot into a huge index.
    if (!IsSlot(slot)) return {};
    return anchor + kSlotOffsets[static_cast<size_t>(slot)].pot;
}

platform::Vector3 GetPositionDealerIcon(const platform::Vector3& anchor, int slot) {
    if (!IsSlot(slot)) return {};
    return anchor + kSlotOffsets[static_cast<size_t>(slot)].dealer;
}

int64_t TwiceTableFee(int32_t tableFee) {
    // Widened before doubling: a fee of 2000000000 gives 4000000000, which 32 bits cannot hold.
    return 2 * static_cast<int64_t>(tableFee);
}

int64_t RaiseBoardAmount(int64_t raiseMin, int64_t raiseMax, float sliderValue) {
    return SliderAmount(raiseMin, raiseMax, sliderValue, kInt32Field);
}

int32_t MoneyJoin(int64_t totalMoney, int64_t moneyJoinMax) {
    // The smaller value is picked in 64 bits and only then narrowed, so a huge balance does not
    // disturb a table maximum that fits the field.
    return ToInt32Field(std::min(totalMoney, moneyJoinMax));
}

int32_t BetMoneyField(int64_t betMoney) {
    return ToInt32Field(betMoney);
}
