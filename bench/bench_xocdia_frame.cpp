// One main-loop frame at a Xóc Đĩa table during betting, headless: all eleven seats taken
// and the hundred chips of the pool in flight.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "core/GameID.h"
#include "games/xocdia/XocDiaController.h"
#include "tests/table/TableMessages.h"

namespace {

using bench_support::HeadlessLobby;
using platform::net::ParamObject;
namespace rules = xocdia_rules;

constexpr int kOwnSeat = 0;
// A chip flies for 100 of these frames: with one bet taken a frame, the whole pool is in
// the air. The work of a frame does not depend on its length.
constexpr double kFrame = rules::TIME_FLY_CHIP / rules::MAX_CHIP_BET;

ParamObject BetOf(int n) {
    const rules::DoorInfo& door = rules::kDoors[static_cast<size_t>(n % rules::kDoorCount)];
    ParamObject bet;
    bet.PutBool("is_success", true);
    bet.PutInt("seat", 1 + n % (rules::MAX_PLAYER - 1));
    bet.PutLong("money_bet", 5000);
    for (const rules::DoorInfo& d : rules::kDoors) bet.PutLong(d.totalKey, 5000LL * (n + 1));
    bet.PutInt("type", door.type);
    bet.PutInt("cua", door.cua);
    bet.PutLong("money_remain", 1000000 - n);
    return bet;
}

void QueueBets() {
    for (int n = 0; n < rules::MAX_CHIP_BET; ++n) Connector::QueueResponse("player_bet", BetOf(n));
}

// The pool's chips that are shown: the template's copies under the board.
int ChipsInFlight() {
    auto* screen = XocDiaController::Instance().m_ScreenObject.Get();
    if (screen == nullptr) return 0;
    platform::Transform* board =
        platform::FindChildByPath(screen->transform(), XocDiaController::kBoard);
    platform::Transform* chip =
        platform::FindChildByPath(screen->transform(), XocDiaController::kChipTemplate);
    if (board == nullptr || chip == nullptr) return 0;
    int shown = 0;
    for (int i = 0; i < board->childCount(); ++i) {
        platform::Transform* child = board->GetChild(i);
        if (child != chip && child->gameObject()->name() == chip->gameObject()->name() &&
            child->gameObject()->activeInHierarchy())
            ++shown;
    }
    return shown;
}

// Opens the table over the lobby: ten players and the own seat, betting open, and the
// pool's chips flying; false if it did not get there.
bool Enter(HeadlessLobby& lobby) {
    if (!HeadlessLobby::OpenTable<XocDiaController>(GameID::__XOC_DIA__)) return false;
    std::vector<table_test::TestPlayer> players;
    for (int seat = 1; seat < rules::MAX_PLAYER; ++seat)
        players.push_back({seat, "Khách " + std::to_string(seat), "guest" + std::to_string(seat)});
    Connector::QueueResponse("get_table_info", table_test::TableInfo(players, 1));
    Connector::QueueResponse("player_seat", table_test::OwnSeat(kOwnSeat, 2500000, 1));
    ParamObject bet;
    bet.PutInt("time", 15000);
    Connector::QueueResponse("begin_bet", std::move(bet));
    for (int i = 0; i < 60; ++i) lobby.Frame();
    QueueBets();
    for (int i = 0; i < rules::MAX_CHIP_BET; ++i) lobby.Frame(kFrame);
    return ChipsInFlight() >= rules::MAX_CHIP_BET - 1;
}

void BM_XocDiaBettingFrame(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready() || !Enter(lobby)) {
        state.SkipWithError("the table did not reach betting with the pool in flight");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        if (++frames % rules::MAX_CHIP_BET == 0) {
            state.PauseTiming();
            QueueBets();
            state.ResumeTiming();
        }
        lobby.Frame(kFrame);
    }
    state.counters["chips_in_flight"] = ChipsInFlight();
    XocDiaController::Instance().Destroy();
}

BENCHMARK(BM_XocDiaBettingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
