// The lobby's room list with nothing moving, 30 rows beside 1,000: an unchanged frame and
// a whole frame drawn offscreen with SDL (1280 x 720, the software renderer). Only a few
// rows show in the list's clip; the rest lie outside it. And the frames in which a list of
// 1,000 rows arrives, each drawn: the median and the worst.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>

#include "bench/HeadlessLobby.h"
#include "core/Config.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/ScrollView.h"

namespace {

platform::net::ParamObject Rooms(int count) {
    platform::net::ParamArray list;
    for (int i = 0; i < count; ++i) {
        platform::net::ParamObject room;
        room.PutInt("max_player", 4);
        room.PutInt("min_join_money", 10000);
        room.PutInt("number_players", i % 5);
        room.PutBool("is_lock", false);
        room.PutInt("table_fee", 1000 * (1 + i % 7));
        room.PutInt("type", 0);
        room.PutInt("title", 1);
        room.PutUtfString("room_name", "room_" + std::to_string(i));
        list.AddParamObject(std::move(room));
    }
    platform::net::ParamObject answer;
    answer.PutLong("money", 5000000);
    answer.PutIntArray("list_table_fee", {1000, 5000});
    answer.PutParamArray("list_rooms", std::move(list));
    return answer;
}

// Microseconds of this thread's processor time: a frame's worst is not the machine's
// other work.
double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The lobby showing a room list; Show answers with a list of the given length and lets
// its rows join (as far as the view reaches) and their tweens end.
struct RoomLobby : bench_support::HeadlessLobby {
    int rows = -1;

    RoomLobby() {
        for (int i = 0; i < 60; ++i) Frame();
    }
    int GridRows() {
        auto* grid = LobbyController::Instance().Child(LobbyController::kRoomGrid);
        return grid ? grid->transform()->childCount() : -1;
    }
    void Answer(int count) {
        Config::__GAME_ID__ = 8;
        LobbyController::Instance().UpdateResponse("get_full_list_table", Rooms(count));
    }
    // The same answer made once: what the client does with it, not its making, is timed.
    void AnswerAgain(const platform::net::ParamObject& answer) {
        Config::__GAME_ID__ = 8;
        LobbyController::Instance().UpdateResponse("get_full_list_table", answer);
    }
    bool Show(int count) {
        if (rows == count) return true;
        Answer(count);
        for (int i = 0; i < 10000 && GridRows() < std::min(count, 30); ++i) Frame(0.1);
        for (int i = 0; i < 120; ++i) Frame();
        rows = count;
        return GridRows() > 0;
    }
};

RoomLobby& TheLobby() {
    static RoomLobby lobby;
    return lobby;
}

// Whole: everything is drawn each frame; else the frame is drawn again unchanged.
void RoomListSdlOffscreen(benchmark::State& state, bool whole) {
    RoomLobby& lobby = TheLobby();
    if (!lobby.Ready() || !lobby.Show(static_cast<int>(state.range(0))))
        return state.SkipWithError("the room list did not build");
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    renderer->Render(*lobby.scene);
    for (auto _ : state) {
        if (whole) renderer->Invalidate();
        renderer->Render(*lobby.scene);
    }
}
// One frame of the lobby, drawn, while a list of 1,000 rows arrives, from the frame that
// takes the answer on; once rows stopped joining for a while the list comes again.
void BM_RoomListArrivingFrame(benchmark::State& state) {
    RoomLobby& lobby = TheLobby();
    if (!lobby.Ready() || !lobby.Show(30)) return state.SkipWithError("no room list");
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    lobby.rows = -1;
    const platform::net::ParamObject answer = Rooms(1000);
    // Once through before timing: the renderer's first frames draw everything.
    lobby.AnswerAgain(answer);
    for (int i = 0; i < 130; ++i) {
        lobby.Frame();
        renderer->Render(*lobby.scene);
    }
    double worst = 0;
    int quiet = 1000;
    for (auto _ : state) {
        const int before = lobby.GridRows();
        const double start = ThreadMicros();
        if (quiet > 120) {
            lobby.AnswerAgain(answer);  // the answer's frame
            quiet = 0;
        }
        lobby.Frame();
        renderer->Render(*lobby.scene);
        worst = std::max(worst, ThreadMicros() - start);
        quiet = lobby.GridRows() == before ? quiet + 1 : 0;
    }
    state.counters["worst_us"] = worst;  // processor time of the costliest frame
}
BENCHMARK(BM_RoomListArrivingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RoomListSdlWhole(benchmark::State& state) {
    RoomListSdlOffscreen(state, true);
}
void BM_RoomListSdlUnchanged(benchmark::State& state) {
    RoomListSdlOffscreen(state, false);
}

// The list scrolled to its last row, so every row has been built: what is left when the
// rows above the view are walked over.
void BM_RoomListSdlUnchangedAtTheEnd(benchmark::State& state) {
    RoomLobby& lobby = TheLobby();
    const int count = static_cast<int>(state.range(0));
    if (!lobby.Ready() || !lobby.Show(count)) return state.SkipWithError("no room list");
    auto* grid = LobbyController::Instance().Child(LobbyController::kRoomGrid);
    auto* view = grid ? grid->GetComponent<platform::ui::ScrollView>() : nullptr;
    if (view == nullptr) return state.SkipWithError("no scroll view");
    for (int i = 0; i < 10000 && lobby.GridRows() < count; ++i) {
        view->SetDragAmount(0, 1);
        lobby.Frame();
    }
    view->SetDragAmount(0, 1);
    for (int i = 0; i < 120; ++i) lobby.Frame();
    lobby.rows = -1;  // the next bench starts from the top
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    if (!renderer) return state.SkipWithError("no offscreen renderer");
    renderer->Render(*lobby.scene);
    for (auto _ : state) renderer->Render(*lobby.scene);
    state.counters["rows"] = lobby.GridRows();
}
BENCHMARK(BM_RoomListSdlUnchangedAtTheEnd)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_RoomListSdlUnchanged)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoomListSdlWhole)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
