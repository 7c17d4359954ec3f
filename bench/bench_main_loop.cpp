// Main-loop frames in the lobby, its screen built and polling: with stale items in the
// response queue, and the frame in which a room list arrives while the rest of the screen
// moves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/HeadlessLobby.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "lobby/LobbyController.h"
#include "lobby/NotifyServerController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/WheelRotation.h"
#include "minigames/WheelSpinController.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataFolder.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Device.h"
#include "platform/ui/UiComponents.h"

namespace {

using platform::net::ParamObject;

using bench_support::HeadlessLobby;

void BM_LobbyFrameWithStaleQueue(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready()) {
        state.SkipWithError("the lobby screen did not build");
        return;
    }
    for (int64_t i = 0; i < state.range(0); ++i) {
        ParamObject p;
        p.PutUtfString("message", "xin chào");
        p.PutUtfString("nick_name", "An");
        p.PutUtfString("user_name", "an01");
        Connector::QueueResponse("public_message", std::move(p));
    }
    for (auto _ : state) lobby.Frame();
    state.counters["queued"] = static_cast<double>(Connector::ExtReponse().size());
}
BENCHMARK(BM_LobbyFrameWithStaleQueue)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One answer taken by a controller that accepts it, queued behind N items of a command
// that controller never takes.
void BM_AnswerBehindStaleItems(benchmark::State& state) {
    Connector::ClearResponsesForTest();
    for (int64_t i = 0; i < state.range(0); ++i) Connector::QueueResponse("public_message");
    const ResponseFilter takes{"update_money_now", "update_diamond_now"};
    int64_t taken = 0;
    for (auto _ : state) {
        Connector::QueueResponse("update_money_now");
        taken += Connector::PollResponse(takes, [](const auto&, const auto&) { return true; });
    }
    if (taken != state.iterations()) state.SkipWithError("an answer was not taken");
    Connector::ClearResponsesForTest();
}
BENCHMARK(BM_AnswerBehindStaleItems)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

ParamObject RoomList(int rooms) {
    platform::net::ParamArray list;
    for (int i = 0; i < rooms; ++i) {
        ParamObject room;
        room.PutInt("max_player", 4);
        room.PutInt("min_join_money", 10000 * (i + 1));
        room.PutInt("number_players", i % 5);
        room.PutBool("is_lock", false);
        room.PutInt("table_fee", 1000 * (i + 1));
        room.PutInt("type", 0);
        room.PutInt("title", 1);
        room.PutUtfString("room_name", "Phòng " + std::to_string(i + 1));
        list.AddParamObject(std::move(room));
    }
    ParamObject answer;
    answer.PutLong("money", 5000000);
    answer.PutIntArray("list_table_fee", {1000, 5000});
    answer.PutParamArray("list_rooms", std::move(list));
    return answer;
}

bool WheelSpinning() {
    platform::GameObject* panel = WheelSpinController::Instance().m_ScreenObject.Get();
    auto* rotation = panel ? panel->GetComponent<WheelRotation>() : nullptr;
    return rotation && rotation->wheelState == WheelStates::Spinning;
}

// Keeps the banner scrolling and the wheel turning; answers go through the queue as the
// server's would.
void KeepMoving() {
    if (NotifyServerController::Instance && !NotifyServerController::Instance->notifyEnable &&
        NotifyServerController::mListNotify.empty())
        NotifyServerController::addNotify(
            "[ffff00ff]Xin chúc mừng[-] Minh Anh vừa thắng 1.000.000 trong Tài Xỉu", 1000);
    if (!WheelSpinning()) {
        ParamObject spin;
        spin.PutBool("success", true);
        spin.PutInt("item_id", 3);
        spin.PutLong("money", 5000000);
        spin.PutInt("number_spin", 9);
        Connector::QueueResponse("spine_wheel_play", std::move(spin));
    }
}

// The frame that takes a list of 30 rooms (its rows instantiated, the earlier rows
// cleared) with the notice banner scrolling, the mini-game menu open and the prize wheel
// spinning. Between timed frames the rows join the grid and the rest moves on. An empty
// list gives what the moving screen alone costs.
void BM_RoomRowsArriveFrame(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready()) {
        state.SkipWithError("the lobby screen did not build");
        return;
    }
    Config::__MONEY__ = 5000000;
    auto& lobbyScreen = LobbyController::Instance();
    lobbyScreen.mLobbyState = __LOBBY_CHOICE_ROOM__;
    ButtonMiniGamesController::Instance().Init();
    ButtonMiniGamesController::Instance().BtMiniGamesOnClick(nullptr);
    ParamObject info;
    info.PutIntArray("list_item", {50000, 1500, 2000000, 999, 100000, 5000, 20000, 12345678});
    info.PutLong("number_spin", 1000);
    Connector::QueueResponse("get_wheel_spin_info", std::move(info));
    for (int i = 0; i < 30; ++i) lobby.Frame();  // the menu opens, the wheel shows
    KeepMoving();
    lobby.Frame();
    if (!WheelSpinning() || !ButtonMiniGamesController::Instance().isShowGame) {
        state.SkipWithError("the wheel or the menu did not start");
        return;
    }
    const ParamObject rooms = RoomList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Connector::QueueResponse("get_full_list_table", rooms);
        state.ResumeTiming();
        lobby.Frame();
        state.PauseTiming();
        for (int i = 0; i < 7; ++i) lobby.Frame(0.1);  // the rows join
        KeepMoving();
        lobby.Frame();
        state.ResumeTiming();
    }
    platform::Transform* grid =
        lobbyScreen.m_Transf
            ? platform::FindChildByPath(lobbyScreen.m_Transf.Get(), LobbyController::kRoomGrid)
            : nullptr;
    state.counters["rows"] = grid ? grid->childCount() : 0;
}
BENCHMARK(BM_RoomRowsArriveFrame)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
