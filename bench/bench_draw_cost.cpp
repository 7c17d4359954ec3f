// What the SDL back end pays to draw screens that move (1280 x 720 offscreen, the
// software renderer): the Tài Xỉu bowl shaking over the lobby, the slot machine spinning,
// the notice scrolling (alone and with the slot machine), a 13-card deal at a Tiến lên
// table, and the whole table drawn again. The scene moves on between frames outside the
// timing; redrawn_px is what a frame drew again, the sum of its areas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "bench/HeadlessSlot.h"
#include "bench/HeadlessTienLenTable.h"
#include "core/Config.h"
#include "lobby/NotifyServerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "platform/net/ParamArray.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

using bench_support::HeadlessLobby;
using bench_support::TienLenMidMatch;
using platform::net::ParamObject;
using platform::render::SdlRenderer;

double Pixels(const SdlRenderer& r) {
    double sum = 0;
    for (const auto& area : r.redrawnAreas()) sum += static_cast<double>(area.width * area.height);
    return sum;
}

// Frames of a moving screen: `step` moves the scene on (untimed), then one frame is drawn.
template <class Step>
void DrawFrames(benchmark::State& state, HeadlessLobby& lobby, Step step) {
    auto renderer = SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    for (int i = 0; i < 30; ++i) {  // what the first frames keep is kept
        step();
        renderer->Render(*lobby.scene);
    }
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        renderer->Render(*lobby.scene);
        state.PauseTiming();
        pixels += Pixels(*renderer);
        state.ResumeTiming();
    }
    state.counters["redrawn_px"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

// --- the Tài Xỉu bowl ---

void BM_TaiXiuShakingSdl(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready()) return state.SkipWithError("the lobby did not open");
    auto& tx = MiniTaiXiuController::Instance();
    tx.Init(platform::net::RoomHandle{});
    for (int i = 0; i < 60; ++i) lobby.Frame();
    if (!tx.IsPanelOpen()) return state.SkipWithError("the Tài Xỉu panel did not open");
    platform::Transform* panel = tx.m_ScreenObject->transform();
    platform::Transform* shaking = platform::FindChildByPath(panel, MiniTaiXiuController::kShaking);
    if (shaking == nullptr) return state.SkipWithError("no bowl");
    DrawFrames(state, lobby, [&] {
        if (!shaking->gameObject()->activeSelf()) tx.bowlAction();
        lobby.Frame();
    });
    tx.Destroy(false);
}
BENCHMARK(BM_TaiXiuShakingSdl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// --- the slot machine and the notice ---

// The slot machine spinning and/or the notice scrolling, over the lobby.
void SlotAndNotice(benchmark::State& state, bool slotOn, bool notice) {
    HeadlessLobby lobby;
    if (!lobby.Ready()) return state.SkipWithError("the lobby did not open");
    for (int i = 0; i < 60; ++i) lobby.Frame();
    if (notice) {
        NotifyServerController::addNotify(
            "[FFD54F]Chúc mừng[-] người chơi Minh Anh vừa thắng hũ 12.500.000 ở Mini Poker!",
            1000000);
        for (int i = 0; i < 120; ++i) lobby.Frame();
    }
    auto& slot = SlotmachineController::Instance();
    LineSlotmachineController* reels = nullptr;
    if (slotOn) {
        if (!bench_support::OpenSlotMachine(lobby))
            return state.SkipWithError("the slot machine did not open");
        reels = slot.Reels();
        // Dropped from the screen far from the notice strip.
        slot.m_ScreenObject->transform()->localPosition = {300, 150, 0};
    }
    const std::vector<int> top{1, 2, 3, 4, 5}, middle{6, 6, 6, 7, 8}, bottom{9, 10, 11, 0, 1};
    DrawFrames(state, lobby, [&] {
        if (reels && !bench_support::SlotRolling(reels)) {
            slot.Spin1Turn(top, middle, bottom);
            lobby.Frame();
        }
        lobby.Frame();
    });
    if (slotOn) {
        slot.Destroy(false);
        Config::__TURN_ON_SLOTMACHINE__ = false;
    }
    NotifyServerController::mListNotify.clear();
}
void BM_SlotSpinningSdl(benchmark::State& state) {
    SlotAndNotice(state, true, false);
}
void BM_NoticeScrollingSdl(benchmark::State& state) {
    SlotAndNotice(state, false, true);
}
void BM_NoticeAndSlotSdl(benchmark::State& state) {
    SlotAndNotice(state, true, true);
}
BENCHMARK(BM_SlotSpinningSdl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NoticeScrollingSdl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NoticeAndSlotSdl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// --- a Tiến lên table ---

// The table in mid-match over the lobby, and a renderer that has drawn it once.
struct TableScreen {
    HeadlessLobby lobby;
    std::unique_ptr<SdlRenderer> renderer;

    bool Open(benchmark::State& state) {
        if (!lobby.Ready() || !TienLenMidMatch::Enter(lobby)) {
            state.SkipWithError("the table did not reach mid-match");
            return false;
        }
        renderer = SdlRenderer::CreateOffscreen();
        if (!renderer) {
            state.SkipWithError("no offscreen renderer");
            return false;
        }
        renderer->Render(*lobby.scene);
        return true;
    }
    ~TableScreen() { TienLenMidMatch::Leave(); }
};

// The whole table in mid-match drawn again each frame.
void BM_TienLenWholeSdl(benchmark::State& state) {
    TableScreen table;
    if (!table.Open(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        if (!TienLenMidMatch::TimerRunning()) {
            TienLenMidMatch::RestartTurn();
            table.lobby.Frame();
        }
        table.lobby.Frame();
        table.renderer->Invalidate();
        state.ResumeTiming();
        table.renderer->Render(*table.lobby.scene);
    }
}
BENCHMARK(BM_TienLenWholeSdl)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One frame of a 13-card deal, dealt again once it has landed; worst_us is the slowest
// frame seen.
void BM_TienLenDealSdl(benchmark::State& state) {
    TableScreen table;
    if (!table.Open(state)) return;
    constexpr int kDealFrames = 100;
    auto deal = [&] {
        ParamObject cards;
        cards.PutIntArray("cards", {5, 18, 31, 44, 6, 19, 32, 45, 7, 20, 33, 46, 8});
        cards.PutInt("time_wait", TienLenMidMatch::kTurnMillis);
        cards.PutInt("fight_turn", 1);
        Connector::QueueResponse("deal_card", std::move(cards));
    };
    int frame = 0;
    double worst = 0;
    for (auto _ : state) {
        if (frame++ % kDealFrames == 0) deal();
        table.lobby.Frame();
        const auto start = std::chrono::steady_clock::now();
        table.renderer->Render(*table.lobby.scene);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        worst = std::max(worst, took.count() * 1e6);
    }
    state.counters["worst_us"] = worst;
    state.counters["hand"] = static_cast<double>(TLMNController::Instance().mCardsOnHand.size());
}
BENCHMARK(BM_TienLenDealSdl)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
