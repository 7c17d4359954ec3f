// Drawing the lobby: collecting its draw list, and one whole frame drawn offscreen with
// SDL (1280 x 720, the software renderer), the screen built once and shared.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/HeadlessLobby.h"
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "lobby/LobbyController.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataFolder.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/UiComponents.h"

namespace {

// The lobby with its opening tweens ended, built once for every bench here.
struct Lobby : bench_support::HeadlessLobby {
    Lobby() {
        for (int i = 0; i < 60; ++i) Frame();
    }
    bool built() const { return Ready(); }
    void Step() { Frame(); }
};

Lobby& TheLobby() {
    static Lobby lobby;
    return lobby;
}

void BM_LobbyDrawList(benchmark::State& state) {
    Lobby& lobby = TheLobby();
    if (!lobby.built()) return state.SkipWithError("the lobby screen did not build");
    size_t items = 0;
    for (auto _ : state) {
        auto list = platform::render::DrawList::Collect(*lobby.scene);
        items = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_LobbyDrawList)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of the running lobby, drawn offscreen: the scene moves on between frames
// outside the timing. Whole: everything is drawn each time (as before only the changed
// part was); else only what changed is drawn again.
void LobbySdlOffscreen(benchmark::State& state, bool whole) {
    Lobby& lobby = TheLobby();
    if (!lobby.built()) return state.SkipWithError("the lobby screen did not build");
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    renderer->Render(*lobby.scene);
    double redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lobby.Step();
        if (whole) renderer->Invalidate();
        state.ResumeTiming();
        renderer->Render(*lobby.scene);
        redrawn += static_cast<double>(renderer->redrawn().width * renderer->redrawn().height);
    }
    state.counters["redrawn_px"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
void BM_LobbySdlOffscreenWhole(benchmark::State& state) {
    LobbySdlOffscreen(state, true);
}
void BM_LobbySdlOffscreenChanges(benchmark::State& state) {
    LobbySdlOffscreen(state, false);
}
BENCHMARK(BM_LobbySdlOffscreenWhole)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LobbySdlOffscreenChanges)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
