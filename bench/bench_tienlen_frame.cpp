// One main-loop frame at a Tiến lên miền Nam table in mid-match, headless.
#include <benchmark/benchmark.h>

#include "bench/HeadlessTienLenTable.h"

namespace {

using bench_support::HeadlessLobby;
using bench_support::TienLenMidMatch;

void BM_TienLenMidMatchFrame(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready() || !TienLenMidMatch::Enter(lobby)) {
        state.SkipWithError("the table did not reach mid-match");
        return;
    }
    for (auto _ : state) {
        // The timer is part of the frame: a turn that ran out starts again untimed.
        if (!TienLenMidMatch::TimerRunning()) {
            state.PauseTiming();
            TienLenMidMatch::RestartTurn();
            lobby.Frame();
            state.ResumeTiming();
        }
        lobby.Frame();
    }
    TienLenMidMatch::Leave();
}

BENCHMARK(BM_TienLenMidMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
