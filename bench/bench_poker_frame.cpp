// One main-loop frame at a Poker table in mid-hand, headless: seven seats with their
// hole cards, a pot in front of each, the total pot, four community cards, the dealer
// button, a turn timer running with the pre-select row shown, and the slot machine's
// panel open over the table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "bench/HeadlessSlot.h"
#include "core/GameID.h"
#include "games/poker/PokerController.h"
#include "minigames/SlotmachineController.h"
#include "tests/table/TableMessages.h"

namespace {

using bench_support::HeadlessLobby;
using platform::net::ParamObject;

constexpr int kOwnSeat = 2;
constexpr int kTurnMillis = 15000;
// The seat whose turn the timer counts.
constexpr int kActing = 5;

void Queue(const std::string& cmd, ParamObject p) {
    Connector::QueueResponse(cmd, std::move(p));
}

ParamObject Bet(int seat, int choice, int64_t money, int64_t total) {
    ParamObject p;
    p.PutInt("player_bet", seat);
    p.PutInt("bet_choice", choice);
    p.PutLong("bet_money", money);
    p.PutLong("player_total_bet_money", total);
    p.PutLong("player_total_money", 900000);
    p.PutLong("player_bet_money", 900000);
    return p;
}

ParamObject Turn(int seat) {
    ParamObject p;
    p.PutInt("bet_turn", seat);
    p.PutInt("bet_option", 1);
    p.PutLong("raise_min", 20000);
    p.PutLong("raise_max", 900000);
    p.PutLong("money_for_call", 10000);
    return p;
}

ParamObject Round(int round, std::vector<int32_t> cards, int64_t total) {
    ParamObject p;
    p.PutInt("bet_round", round);
    p.PutLong("total_bet", total);
    p.PutIntArray("cards", std::move(cards));
    return p;
}

void Frames(HeadlessLobby& lobby, int n) {
    for (int i = 0; i < n; ++i) lobby.Frame();
}

// Opens the table over the lobby and brings it to the turn; false if it did not get there.
bool EnterMidHand(HeadlessLobby& lobby) {
    if (!HeadlessLobby::OpenTable<PokerController>(GameID::__POKER__)) return false;
    auto& table = PokerController::Instance();

    Queue("get_table_info", table_test::TableInfo({{0, "An", "an00"},
                                                   {1, "Bình", "binh02"},
                                                   {3, "Châu", "chau03"},
                                                   {4, "Dũng", "dung04"},
                                                   {5, "Giang", "giang05"},
                                                   {6, "Hà", "ha06"}},
                                                  1));
    ParamObject seated = table_test::OwnSeat(kOwnSeat, 2500000, 1);
    seated.PutLong("money_join", 1000000);
    Queue("player_seat", std::move(seated));
    Queue("new_match", {});
    ParamObject deal;
    deal.PutIntArray("cards", {0, 13});
    Queue("deal_card", std::move(deal));
    ParamObject role;
    role.PutInt("dealer_id", 1);
    role.PutInt("small_id", 3);
    role.PutInt("big_id", 4);
    role.PutInt("small_bet_money", 5000);
    role.PutLong("small_player_total_money", 995000);
    role.PutLong("big_bet_money", 10000);
    role.PutLong("big_player_total_money", 990000);
    role.PutInt("bet_time", kTurnMillis);
    Queue("player_role", std::move(role));
    for (int seat : {5, 6, 0, 1, kOwnSeat, 3}) Queue("player_bet", Bet(seat, 2, 10000, 10000));
    Queue("new_round", Round(1, {20, 33, 46}, 70000));
    Queue("new_round", Round(2, {7}, 70000));
    Frames(lobby, 60);  // one answer a frame; the round's sweep ends
    // Every seat bets on the turn, so that all seven pots stand.
    for (int seat : {3, 4, 5, 6, 0, 1, kOwnSeat}) Queue("player_bet", Bet(seat, 4, 20000, 20000));
    Queue("bet_turn", Turn(kActing));
    Frames(lobby, 120);  // one answer a frame; the flights and chip stacks land

    if (!bench_support::OpenSlotMachine(lobby)) return false;
    Frames(lobby, 25);
    int pots = 0;
    for (int seat = 0; seat < PokerController::MAX_PLAYER; ++seat) {
        PotBetController* pot = table.SeatPot(seat);
        pots += pot && pot->gameObject()->activeInHierarchy();
    }
    int board = 0;
    for (int i = 0; i < PokerController::kCommunityCards; ++i) {
        CardController* card = table.CommunityCard(i);
        board += card && card->IsActivite();
    }
    return pots == PokerController::MAX_PLAYER && board == 4 && table.mTurnTimer.Running();
}

void BM_PokerMidHandFrame(benchmark::State& state) {
    HeadlessLobby lobby;
    if (!lobby.Ready() || !EnterMidHand(lobby)) {
        state.SkipWithError("the table did not reach mid-hand with the slot machine open");
        return;
    }
    auto& table = PokerController::Instance();
    for (auto _ : state) {
        // The timer is part of the frame: a turn that ran out starts again.
        if (!table.mTurnTimer.Running()) {
            state.PauseTiming();
            Queue("bet_turn", Turn(kActing));
            lobby.Frame();
            state.ResumeTiming();
        }
        lobby.Frame();
    }
    SlotmachineController::Instance().Destroy(false);
    table.Destroy();
}

BENCHMARK(BM_PokerMidHandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
