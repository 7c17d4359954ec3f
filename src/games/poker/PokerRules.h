#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

// What the Poker table works out without its screen: the wire codes, the hand names, the
// hint's card order, the own turn's play and buttons, the seat places and the amounts
// sent. The server judges every request; these only decide what the client shows or
// sends.

// "bet_option" of "bet_turn".
enum class PokerBetOption : int {
    Check = 0,  // nothing to call
    Call = 1,   // a call is needed
    AllIn = 2,  // only an all-in call or a fold
};

// "play_state" of a restored hand.
enum class PokerPlayState : int {
    Playing = 0,
    Fold = 1,
    AllIn = 2,
};

// "bet_round" of "new_round".
enum class PokerBetRound : int {
    Flop = 1,
    Turn = 2,
    River = 3,
};

// "hand_type" of "card_hint" and "finish_match".
enum class PokerHandType : int {
    HighCard = 0,
    OnePair = 1,
    TwoPair = 2,
    ThreeOfKind = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourOfKind = 7,
    StraightFlush = 8,
    RoyalFlush = 9,
};

// The pre-selected action, idAutoButtonSelect.
enum class PokerAutoAction : int {
    None = -1,
    CallAny = 0,
    Call = 1,  // fired only when the call is twice the table fee
    Check = 2,
    Fold = 3,
};

// "bet_choice" of "game.player_bet" and "player_bet".
inline constexpr int POKER_CHECK = 1;
inline constexpr int POKER_CALL = 2;
inline constexpr int POKER_FOLD = 3;
inline constexpr int POKER_RAISE = 4;

inline constexpr int kPokerSeats = 7;

// The name of a hand type; "" for any other value.
std::string GetStringHandTypePoker(int handType);

// The ids by rank, highest first, ace high, by an exchange sort that never swaps equal
// ranks; the input is left as it is and every id is kept.
std::vector<int> SortDescListCard(const std::vector<int>& highest_card);

// The action buttons of the own turn.
enum class PokerPlayButton { Raise, RaiseMin, Call, Check, Fold };

// The set of action buttons shown at the own turn.
enum class PokerButtonRow {
    None,   // nothing shown
    Check,  // Raise, RaiseMin, Check, Fold
    Call,   // Raise, RaiseMin, Call, Fold
    AllIn,  // Call labelled "ALL IN", Fold
};

// What the own turn does: the row shown, or a bet sent at once (then the pre-select row
// comes back after a check or a call, and stays hidden after a fold).
struct PokerTurnPlay {
    PokerButtonRow row = PokerButtonRow::None;
    int betChoice = 0;  // POKER_CHECK, POKER_CALL or POKER_FOLD; 0 when nothing is sent
    bool preselectRowBack = false;

    friend bool operator==(const PokerTurnPlay&, const PokerTurnPlay&) = default;
};

// The own turn from the pre-selection, the option and the call: a pre-selected call fires
// only when moneyForCall equals twice the table fee (worked out in 64 bits).
PokerTurnPlay DecideBetTurn(PokerAutoAction autoAction, PokerBetOption option, int64_t moneyForCall,
                            int32_t tableFee);

// The amounts a row's labels are made of.
struct PokerTurnAmounts {
    int64_t raiseMin = 0;
    int64_t raiseMax = 0;
    int64_t moneyCall = 0;
    int64_t ownMoney = 0;  // the own seat's stack
};

// One shown button: its place in the bar and the text for its label (none: unchanged).
struct PokerButtonPlace {
    PokerPlayButton button;
    platform::Vector3 position;
    std::optional<std::string> label;

    friend bool operator==(const PokerButtonPlace&, const PokerButtonPlace&) = default;
};

// The shown buttons of a row from the right: the k-th at (348 − 232k, 0, 0), so Raise is
// rightmost and Fold leftmost.
std::vector<PokerButtonPlace> SortPlayButton(PokerButtonRow row, const PokerTurnAmounts& amounts);

// "RAISE " and "CALL " with the short amount, and the all-in label.
std::string RaiseLabel(int64_t amount);
std::string CallLabel(int64_t amount);
inline constexpr const char* kAllInLabel = "ALL IN";

// A seat's pot and the dealer button, by the seat's display slot, from the slot's anchor;
// (0, 0, 0) for a slot outside 0..6.
platform::Vector3 GetPositionPotBet(const platform::Vector3& anchor, int slot);
platform::Vector3 GetPositionDealerIcon(const platform::Vector3& anchor, int slot);

// Twice the table fee, the amount a pre-selected call waits for; never overflows.
int64_t TwiceTableFee(int32_t tableFee);
// The raise board's amount for a slider value, as "bet_money" carries it.
int64_t RaiseBoardAmount(int64_t raiseMin, int64_t raiseMax, float sliderValue);
// "money_join" of "game.player_seat": the smaller of the balance and the table's
// maximum, put into its 32-bit field.
int32_t MoneyJoin(int64_t totalMoney, int64_t moneyJoinMax);
// "bet_money" of "game.player_bet".
int32_t BetMoneyField(int64_t betMoney);
