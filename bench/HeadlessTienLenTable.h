// A Tiến lên miền Nam table in mid-match over the headless lobby: four seats, the own
// 13 cards in hand, a play on the table, a turn timer running and 100 lines of chat.
// The table benches share it; its answers come through the connector's queue.
#pragma once

#include <string>
#include <vector>

#include "bench/HeadlessLobby.h"
#include "core/Config.h"
#include "core/GameID.h"
#include "games/tienlen/TLMNController.h"
#include "platform/net/ParamArray.h"
#include "tests/table/TableMessages.h"

namespace bench_support {

class TienLenMidMatch {
    using ParamObject = platform::net::ParamObject;

  public:
    static constexpr int kOwnSeat = 2;
    static constexpr int kTurnMillis = 20000;

    // Opens the table over the lobby and brings it to mid-match; false if it did not open.
    static bool Enter(HeadlessLobby& lobby) {
        if (!HeadlessLobby::OpenTable<TLMNController>(GameID::__TLMN__)) return false;
        auto& table = TLMNController::Instance();

        Connector::QueueResponse(
            "get_table_info",
            table_test::TableInfo({{0, "An", "an00"}, {1, "Bình", "binh02"}, {3, "Châu", "chau03"}},
                                  1));
        Connector::QueueResponse("player_seat", table_test::OwnSeat(kOwnSeat, 2500000, 1));
        ParamObject deal;
        deal.PutIntArray("cards", {0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3});
        deal.PutInt("time_wait", kTurnMillis);
        deal.PutInt("fight_turn", 1);
        Connector::QueueResponse("deal_card", std::move(deal));
        lobby.Frame();
        for (int i = 0; i < 120; ++i) lobby.Frame();  // the deal's flights land

        ParamObject fight;
        fight.PutInt("can_fight", 1);
        fight.PutInt("player_fight", 1);
        fight.PutIntArray("cards", {4, 17});
        Connector::QueueResponse("fight", std::move(fight));
        for (int line = 0; line < 100; ++line) {
            ParamObject chat;
            chat.PutInt("type", 0);
            const bool own = line % 3 == 0;
            chat.PutUtfString("user_name", own ? "alice01" : "binh02");
            chat.PutUtfString("nick_name", own ? "Minh Anh" : "Bình");
            chat.PutUtfString("message", "Ván này căng quá, dòng " + std::to_string(line));
            Connector::QueueResponse("chat", std::move(chat));
        }
        RestartTurn();
        for (int i = 0; i < 60; ++i) lobby.Frame();  // the play lands
        return table.mCardsOnHand.size() == 13 && !table.mCardsFight.empty() && TimerRunning();
    }

    // Closes the table if it is open; the lobby's scene stays.
    static void Leave() {
        auto& table = TLMNController::Instance();
        if (table.m_ScreenObject.Get() != nullptr) table.Destroy();
    }
    static bool TimerRunning() { return TLMNController::Instance().mTurnTimer.Running(); }
    // The own turn starts again with a full timer.
    static void RestartTurn() {
        ParamObject turn;
        turn.PutInt("fight_turn", kOwnSeat);
        turn.PutInt("can_skip", 1);
        Connector::QueueResponse("fight_turn", std::move(turn));
    }
};

}  // namespace bench_support
