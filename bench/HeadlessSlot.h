// The slot machine's table information and its reels' state, for the benches that open
// it over the headless lobby.
#pragma once

#include <cstdint>
#include <vector>

#include "minigames/slotmachine/LineSlotmachineController.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace bench_support {

// Three bets with their jackpots and the line factors, as the server sends them.
inline platform::net::ParamObject SlotTableInfo() {
    using platform::net::ParamArray;
    using platform::net::ParamObject;
    ParamObject level;
    level.PutIntArray("bets", {100, 1000, 5000});
    ParamArray jackpots;
    for (int bet : {100, 1000, 5000}) {
        ParamObject j;
        j.PutInt("bet", bet);
        j.PutLong("jackpot", int64_t{bet} * 5000);
        jackpots.AddParamObject(std::move(j));
    }
    level.PutParamArray("arr_jackpot", std::move(jackpots));
    ParamArray levels;
    levels.AddParamObject(std::move(level));
    ParamObject info;
    info.PutIntArray("factor_arr", std::vector<int>(60, 5));
    info.PutParamArray("bets_arr", std::move(levels));
    return info;
}

// Whether any reel still turns.
inline bool SlotRolling(const LineSlotmachineController* reels) {
    for (const auto& reel : reels->mLineSlotmachine)
        if (reel && !reel->CanRoll()) return true;
    return false;
}

}  // namespace bench_support
