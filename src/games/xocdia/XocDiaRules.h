#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The Xóc Đĩa round state, as "game_state" and the round's answers set it.
enum StateXocDia {
    __XD_INIT__ = 0,
    __XD_NEW_MATCH__ = 1,
    __XD_BET__ = 2,
    __XD_CHOICE_BAN_CUA__ = 3,
    __XD_CHOICE_CAI__ = 4,  // reserved: no answer sets it
    __XD_FINISH_MATCH__ = 5,
};

// The six doors by door index: the position of each door's amount in "list_money_return".
enum XocDiaDoor { DOOR_CHAN = 0, DOOR_LE = 1, DOOR_0 = 2, DOOR_1 = 3, DOOR_3 = 4, DOOR_4 = 5 };

// The number of red faces among the four coins, 0 to 4 ("small_result", "list_history").
using RedCoinCount = int;

namespace xocdia_rules {

inline constexpr int MAX_PLAYER = 11;
inline constexpr int MAX_CHIP_BET = 100;
inline constexpr float TIME_FLY_CHIP = 0.2f;
inline constexpr int kDoorCount = 6;
inline constexpr int kChipCount = 5;
inline constexpr int kCoinCount = 4;
inline constexpr int kHistorySlots = 15;

inline constexpr const char* kBlackCoin = "black-elip-to";
inline constexpr const char* kRedCoin = "red-elip-to";

struct DoorInfo {
    XocDiaDoor door;
    const char* button;     // child of the table screen
    int type;               // "type" sent on a click
    int cua;                // "cua" sent on a click; a small door's red count
    const char* totalKey;   // the key of the door's total in the answers
    const char* saleToast;  // shown when the host sells the door
};

// In door index order. The small doors' buttons do not follow their indexes.
inline constexpr std::array<DoorInfo, kDoorCount> kDoors{{
    {DOOR_CHAN, "6.2.0.0", 1, 0, "money_big_even", "Bán cửa Chẵn"},
    {DOOR_LE, "6.2.0.1", 1, 1, "money_big_odd", "Bán cửa Lẻ"},
    {DOOR_0, "6.2.0.2", 0, 0, "money_small_0", "Bán cửa tiểu 4 đen"},
    {DOOR_1, "6.2.0.5", 0, 1, "money_small_1", "Bán cửa tiểu 3 đen"},
    {DOOR_3, "6.2.0.4", 0, 3, "money_small_3", "Bán cửa tiểu 3 đỏ"},
    {DOOR_4, "6.2.0.3", 0, 4, "money_small_4", "Bán cửa tiểu 4 đỏ"},
}};

using DoorAmounts = std::array<int64_t, kDoorCount>;
using ChipValues = std::array<int32_t, kChipCount>;
using CoinSprites = std::array<const char*, kCoinCount>;

// The round state that a table information's "game_state" names (2 to 5); none for the
// values that leave the state as it is.
std::optional<StateXocDia> StateOfGameState(int gameState);

// The door that a server's door index names; none outside 0 to 5.
std::optional<XocDiaDoor> DoorAt(int index);

// The door that ("type", "cua") names; none for a pair that names no door.
std::optional<XocDiaDoor> DoorOf(int type, int cua);

bool IsRedCoinCount(int count);

// Whether a red count wins the door: even or odd by its parity, a small door by its own
// count (2 wins no small door). A count outside 0 to 4 wins nothing.
bool DoorWins(XocDiaDoor door, RedCoinCount count);

// The doors whose win marks a result shows: odd when "big_result" is 1, else even; and
// the small door of "small_result" when it is 0, 1, 3 or 4.
std::array<bool, kDoorCount> WinMarks(int bigResult, int smallResult);

// The four coins of a red count, black first; none outside 0 to 4 (a history slot then
// keeps its coins).
std::optional<CoinSprites> CoinsOf(RedCoinCount count);

// The plate's coins laid under the closed bowl: those of the count, all red for a value
// outside 0 to 4.
CoinSprites PlateCoins(int smallResult);

// The value each history slot draws, slot 0 first: the list from its last element back,
// at most `slots` of them. A value outside 0 to 4 still takes its slot.
std::vector<int> HistoryOrder(const std::vector<int>& listHistory, int slots = kHistorySlots);

// The chip values at a table fee: fee times 1, 5, 10, 50 and 100, held at the 32-bit
// limits.
ChipValues ChipValuesOf(int32_t tableFee);

// The pool cursor after one more chip is taken: 1, 2, ..., size - 1, 0, 1, ... A cursor
// outside the pool counts as 0; an empty pool gives 0.
int NextChipIndex(int cursor, int poolSize = MAX_CHIP_BET);

// A "list_money_return" read by door index: a shorter list leaves the missing doors at 0.
DoorAmounts DoorReturns(const std::vector<int64_t>& listMoneyReturn);

// The money after every amount of the list, beyond the sixth door too, held at the 64-bit
// limits.
int64_t MoneyAfterReturns(int64_t money, const std::vector<int64_t>& listMoneyReturn);

// A door's total after an amount was returned from it: never below 0.
int64_t TotalAfterReturn(int64_t total, int64_t amount);

// A total as the answers carry it: a negative value reads 0.
int64_t StoredTotal(int64_t total);

}  // namespace xocdia_rules
