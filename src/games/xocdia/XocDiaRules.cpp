/*
 * Turns the numbers of the server's answers into doors, marks, coins, chip values and totals for
 * the table to show. The functions keep no state and depend only on their arguments and the kDoors
 * table, whose order must match the door indexes because DoorAt and DoorWins index it directly.
 * Input out of range gives an empty optional, a default or a clamped value.
 */
#include "games/xocdia/XocDiaRules.h"

#include <algorithm>
#include <limits>

#include "core/SaturatedMath.h"

namespace xocdia_rules {

namespace {

// Multiplied in 64 bits, then clamped: a fee of 50000000 times 100 gives 2147483647 instead of
// wrapping.
int32_t Times(int32_t fee, int32_t factor) {
    return static_cast<int32_t>(std::clamp<int64_t>(MulSaturated(fee, factor),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// A cast would not do: 2, 3 and 4 map to enum values one lower, but 5 maps to 5.
std::optional<StateXocDia> StateOfGameState(int gameState) {
    switch (gameState) {
        case 2:
            return __XD_NEW_MATCH__;
        case 3:
            return __XD_BET__;
        case 4:
            return __XD_CHOICE_BAN_CUA__;
        case 5:
            return __XD_FINISH_MATCH__;
        default:
            return std::nullopt;
    }
}

std::optional<XocDiaDoor> DoorAt(int index) {
    // Checked while still signed, as a negative index would become a huge size_t.
    if (index < 0 || index >= kDoorCount) return std::nullopt;
    return kDoors[static_cast<size_t>(index)].door;
}

std::optional<XocDiaDoor> DoorOf(int type, int cua) {
    for (const DoorInfo& d : kDoors)
        if (d.type == type && d.cua == cua) return d.door;
    return std::nullopt;
}

bool IsRedCoinCount(int count) {
    return count >= 0 && count <= kCoinCount;
}

bool DoorWins(XocDiaDoor door, RedCoinCount count) {
    // Both checks come first: the default case indexes kDoors by door, and the parity test relies
    // on a count that is not negative.
    if (!IsRedCoinCount(count) || !DoorAt(door)) return false;
    switch (door) {
        case DOOR_CHAN:
            return count % 2 == 0;
        case DOOR_LE:
            return count % 2 == 1;
        default:
            return kDoors[door].cua == count;
    }
}

std::array<bool, kDoorCount> WinMarks(int bigResult, int smallResult) {
    std::array<bool, kDoorCount> marks{};
    // The two results are read separately and not compared, so exactly one of the big doors is
    // marked whatever smallResult says.
    marks[bigResult == 1 ? DOOR_LE : DOOR_CHAN] = true;
    // The small doors are the type 0 pairs, one per count but 2.
    if (const auto door = DoorOf(0, smallResult)) marks[*door] = true;
    return marks;
}

std::optional<CoinSprites> CoinsOf(RedCoinCount count) {
    if (!IsRedCoinCount(count)) return std::nullopt;
    CoinSprites coins{};
    // A count of 1 makes coins 0 to 2 black and coin 3 red.
    for (int k = 0; k < kCoinCount; ++k)
        coins[static_cast<size_t>(k)] = k < kCoinCount - count ? kBlackCoin : kRedCoin;
    return coins;
}

CoinSprites PlateCoins(int smallResult) {
    return CoinsOf(smallResult).value_or(CoinSprites{kRedCoin, kRedCoin, kRedCoin, kRedCoin});
}

std::vector<int> HistoryOrder(const std::vector<int>& listHistory, int slots) {
    // Negative slots become 0 before the unsigned conversion. The list 0, 4, 2, 3 with 3 slots
    // gives 3, 2, 4.
    const size_t shown = std::min(listHistory.size(), static_cast<size_t>(std::max(slots, 0)));
    return std::vector<int>(listHistory.rbegin(),
                            listHistory.rbegin() + static_cast<std::ptrdiff_t>(shown));
}

ChipValues ChipValuesOf(int32_t tableFee) {
    return {Times(tableFee, 1), Times(tableFee, 5), Times(tableFee, 10), Times(tableFee, 50),
            Times(tableFee, 100)};
}

int NextChipIndex(int cursor, int poolSize) {
    if (poolSize <= 0) return 0;
    // In a pool of 100, cursor 99 wraps to 0, and cursor -1 counts as 0 and gives 1.
    if (cursor < 0 || cursor >= poolSize) cursor = 0;
    return cursor + 1 == poolSize ? 0 : cursor + 1;
}

DoorAmounts DoorReturns(const std::vector<int64_t>& listMoneyReturn) {
    DoorAmounts amounts{};
    const size_t n = std::min(listMoneyReturn.size(), amounts.size());
    std::copy_n(listMoneyReturn.begin(), n, amounts.begin());
    return amounts;
}

int64_t MoneyAfterReturns(int64_t money, const std::vector<int64_t>& listMoneyReturn) {
    for (int64_t amount : listMoneyReturn) money = AddSaturated(money, amount);
    return money;
}

int64_t TotalAfterReturn(int64_t total, int64_t amount) {
    int64_t left = 0;
    // A negative amount can only overflow upwards, so it gives the maximum; a positive one only
    // downwards, so it gives 0.
    if (__builtin_sub_overflow(total, amount, &left))
        return amount < 0 ? std::numeric_limits<int64_t>::max() : 0;
    // Returning 500 from a total of 300 leaves -200, stored as 0.
    return StoredTotal(left);
}

int64_t StoredTotal(int64_t total) {
    return std::max<int64_t>(total, 0);
}

}  // namespace xocdia_rules
