// The slot machine's panel opened over whatever screen the headless lobby shows, as the
// slot and table benches open it.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "platform/net/ParamArray.h"

namespace bench_support {

// The panel's table information: three bet levels with their jackpots.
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

// Opens the panel and answers its table information; false if it did not open.
inline bool OpenSlotMachine(HeadlessLobby& lobby) {
    auto& slot = SlotmachineController::Instance();
    slot.Init(platform::net::RoomHandle{});
    Config::__TURN_ON_SLOTMACHINE__ = true;
    Connector::QueueResponse("slotmachine_get_table_info", SlotTableInfo());
    for (int i = 0; i < 5; ++i) lobby.Frame();
    return slot.Reels() != nullptr && slot.canBet;
}

// Whether any reel still turns.
inline bool SlotRolling(const LineSlotmachineController* reels) {
    for (const auto& reel : reels->mLineSlotmachine)
        if (reel && !reel->CanRoll()) return true;
    return false;
}

}  // namespace bench_support
