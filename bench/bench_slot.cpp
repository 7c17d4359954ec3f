// One frame with the slot machine spinning over a screen: the reels rolling, their line
// indicators and the hub's frame walk, headless, over the lobby or over a Tiến lên
// table in mid-match.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "bench/HeadlessSlot.h"
#include "bench/HeadlessTienLenTable.h"
#include "core/Config.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"

namespace {

using bench_support::HeadlessLobby;

// Puts the screen that lies under the slot machine in place; false if it did not open.
using Background = std::function<bool(HeadlessLobby&)>;

void BM_SlotSpinningFrame(benchmark::State& state, const Background& under) {
    HeadlessLobby lobby;
    if (!lobby.Ready()) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    if (!under(lobby)) {
        state.SkipWithError("the screen under the slot machine did not open");
        return;
    }
    if (!bench_support::OpenSlotMachine(lobby)) {
        state.SkipWithError("the slot machine did not open");
        return;
    }
    auto& slot = SlotmachineController::Instance();
    LineSlotmachineController* reels = slot.Reels();
    const std::vector<int> top{1, 2, 3, 4, 5}, middle{6, 6, 6, 7, 8}, bottom{9, 10, 11, 0, 1};
    int64_t spins = 0, rollingFrames = 0;
    for (auto _ : state) {
        rollingFrames += bench_support::SlotRolling(reels);
        if (!bench_support::SlotRolling(reels)) {
            ++spins;
            state.PauseTiming();
            slot.Spin1Turn(top, middle, bottom);
            lobby.Frame();
            state.ResumeTiming();
        }
        lobby.Frame();
    }
    // Frames that found the reels turning, of all frames: the spin restarts as they stop.
    state.counters["rolling"] = static_cast<double>(rollingFrames) /
                                static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["spins"] = static_cast<double>(spins);
    slot.Destroy(false);
    Config::__TURN_ON_SLOTMACHINE__ = false;
    bench_support::TienLenMidMatch::Leave();
}

BENCHMARK_CAPTURE(BM_SlotSpinningFrame, OverTheLobby,
                  Background([](HeadlessLobby&) { return true; }))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SlotSpinningFrame, OverATienLenTable,
                  Background(bench_support::TienLenMidMatch::Enter))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
