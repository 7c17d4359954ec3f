#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "account/LoginErrorStr.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/GameID.h"
#include "platform/net/ParamArray.h"
#include "tests/support/ConnectorFixture.h"
#include "tests/support/GamePeer.h"
#include "tests/support/GameScenario.h"
#include "tests/tools/DemoFiles.h"

#include <nlohmann/json.hpp>

using platform::net::GameEvent;
using platform::net::ParamObject;
using platform::net::ParamType;

namespace {

// The demo game server (tools/demo/scenario.json) answering the client's connection, as
// the login screen and the lobby will talk to it.
class DemoScenarioTest : public testing_support::ConnectorFixture {
  protected:
    void SetUp() override {
        std::string error;
        const auto scenario = test::GameScenario::Parse(Text(), error);
        ASSERT_TRUE(scenario) << error;
        scenario->ApplyTo(peer);
        ConnectorFixture::SetUp();
    }
    virtual std::string Text() { return demo_files::Read(demo_files::kScenario); }
    // The server's user name, or none when the login was refused.
    std::optional<std::string> Login(const std::string& user, const std::string& password) {
        connector.Connect();
        if (!Pump([&] { return connector.IsConnected(); })) {
            ADD_FAILURE() << "no connection";
            return std::nullopt;
        }
        std::optional<std::string> name;
        bool answered = false;
        connector.OnLoginCallback = [&](const GameEvent& e) {
            answered = true;
            if (auto u = e.GetUser("user")) name = u->name;
        };
        connector.OnLoginErrorCallback = [&](const GameEvent& e) {
            answered = true;
            loginError = e.GetText("errorMessage");
        };
        connector.Login(user, password, ParamObject{});
        if (!Pump([&] { return answered; })) ADD_FAILURE() << "no login answer";
        return name;
    }
    std::string loginError;
    // Sends cmd (to the zone, or to the room) and takes its answer from the response queue.
    std::optional<ParamObject> Ask(const std::string& cmd, const std::string& answer,
                                   const ParamObject& params = {},
                                   std::optional<platform::net::RoomHandle> room = {}) {
        connector.SendMessage(cmd, params, room, false);
        std::optional<ParamObject> got;
        Pump([&] {
            return Connector::PollResponse([&](const std::string& c, const ParamObject& p) {
                if (c != answer) return false;
                got = p;
                return true;
            });
        });
        if (!got) ADD_FAILURE() << "no \"" << answer << "\" for " << cmd;
        return got;
    }
};

}  // namespace

TEST_F(DemoScenarioTest, DemoAccountLogsIn) {
    EXPECT_EQ(Login("demo", "demo123"), "demo");
}

// The demo account's password is checked, so a wrong one shows the server's refusal.
TEST_F(DemoScenarioTest, TheDemoAccountWithAWrongPasswordIsRefused) {
    EXPECT_EQ(Login("demo", "demo124"), std::nullopt);
    const auto record = LoginErrorStr::FromErrorMessage(loginError);
    ASSERT_TRUE(record) << loginError;
    EXPECT_FALSE(record->em.empty());
}

TEST_F(DemoScenarioTest, EveryOtherNameLogsInWithAnyPassword) {
    EXPECT_EQ(Login("lan", "anything"), "lan");
}

TEST_F(DemoScenarioTest, QuickLoginWithoutAStoredNameLogsInAsAGuest) {
    const std::optional<std::string> name = Login("", "");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->rfind("guest_", 0), 0u) << *name;
}

// The anonymous step of a registration asks for the new name: a new one is created (and
// logs in, as every other name does), a taken one is refused with the server's reason.
TEST_F(DemoScenarioTest, RegistrationCreatesANewNameAndRefusesATakenOne) {
    const struct {
        const char* name;
        bool created;
    } cases[] = {{"newplayer1", true}, {"demo", false}, {"nguoichoi", false}};
    ASSERT_TRUE(Login("", ""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParamObject request;
        request.PutUtfString("user_name", c.name);
        request.PutUtfString("password", "pass123");
        const std::optional<ParamObject> answer = Ask("lobby.register", "register", request);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->GetType("is_success"), ParamType::Bool);
        EXPECT_EQ(answer->GetBool("is_success"), c.created);
        if (c.created) {
            EXPECT_EQ(answer->GetUtfString("user_name"), c.name);
        } else {
            EXPECT_EQ(answer->GetUtfString("reason"), "Tên tài khoản đã tồn tại!");
        }
    }
}

TEST_F(DemoScenarioTest, UserInfoAnswersEveryFieldWithItsType) {
    ASSERT_TRUE(Login("demo", "demo123"));
    const std::optional<ParamObject> info = Ask("lobby.user_info", "user_info");
    ASSERT_TRUE(info);
    const std::pair<const char*, ParamType> fields[] = {
        {"is_active", ParamType::Int},
        {"money", ParamType::Long},
        {"diamond", ParamType::Long},
        {"nick_name", ParamType::Text},
        {"avatar", ParamType::Text},
        {"user_id", ParamType::Int},
        {"money_per_speaker_all_server", ParamType::Int},
        {"phone", ParamType::Text},
    };
    for (const auto& [key, type] : fields) EXPECT_EQ(info->GetType(key), type) << key;
    EXPECT_NE(info->GetInt("is_active"), 0) << "an inactive account is sent away";
    EXPECT_GT(info->GetLong("money"), 0);
    EXPECT_FALSE(info->GetUtfString("nick_name").empty());
    EXPECT_GT(info->GetInt("user_id"), 0);
    // Asked again on every return to the lobby: answered every time.
    EXPECT_TRUE(Ask("lobby.user_info", "user_info"));
}

TEST_F(DemoScenarioTest, TopRichAndGiftInfoAnswerTheirLists) {
    ASSERT_TRUE(Login("demo", "demo123"));
    const std::optional<ParamObject> rich = Ask("lobby.top_rich", "top_rich");
    ASSERT_TRUE(rich);
    const auto top = rich->GetParamArray("top");
    ASSERT_NE(top, nullptr);
    ASSERT_GT(top->Size(), 3u) << "rows past the first three places too";
    for (std::size_t i = 0; i < top->Size(); ++i) {
        const auto row = top->GetParamObject(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_FALSE(row->GetUtfString("fb_name").empty()) << i;
        EXPECT_EQ(row->GetType("avatar"), ParamType::Text) << i;
        EXPECT_EQ(row->GetType("money"), ParamType::Long) << i;
    }

    const std::optional<ParamObject> gifts = Ask("lobby.get_gift_info", "get_gift_info");
    ASSERT_TRUE(gifts);
    const auto list = gifts->GetParamArray("info");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Size(), 0u);
    for (std::size_t i = 0; i < list->Size(); ++i) {
        const auto entry = list->GetParamObject(i);
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->GetType("id"), ParamType::Int) << i;
        EXPECT_EQ(entry->GetType("fee"), ParamType::Long) << i;
    }
}

TEST_F(DemoScenarioTest, TheLobbyRoomCanBeJoined) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::optional<std::string> joined;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) {
        if (auto room = e.GetRoom("room")) joined = room->name;
    };
    connector.OnJoinRoomErrorCallback = [&](const GameEvent&) { joined = "<refused>"; };
    connector.JoinRoom("The Lobby", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return joined.has_value(); })) << "no join answer";
    EXPECT_EQ(joined, "The Lobby");
}

// Each scripted match belongs to its game's tables: the start deals the Tiến lên hand of
// 13 only when a Tiến lên game's room list (miền Nam or đếm lá) was the last one asked
// for, the Sâm hand of ten only after the Sâm list, Poker's two hole cards only after the
// Poker list, and another game's table gets the start's own answer alone. Hùng's reply to a
// line, 1.5 s later, marks the time by which the deal (0.3 s) would have come.
TEST_F(DemoScenarioTest, TheStartDealsTheScriptedMatchOnlyAtTheTablesOfItsGame) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::optional<platform::net::RoomHandle> table;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
    connector.JoinRoom("Bàn 2", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return table.has_value(); })) << "no join answer";

    for (const auto& [game, dealt] :
         {std::pair{GameID::__TLMN__, std::size_t{13}}, std::pair{GameID::__SAM__, std::size_t{10}},
          std::pair{GameID::__TLDL__, std::size_t{13}},
          std::pair{GameID::__POKER__, std::size_t{2}},
          std::pair{GameID::__BA_CAY__, std::size_t{0}}}) {
        connector.SendMessage("lobby.get_full_list_table", ParamObject().PutInt("game_id", game),
                              std::nullopt, false);
        connector.SendMessage("game.ready", ParamObject().PutInt("seat", 0), table, false);
        connector.SendMessage("game.chat",
                              ParamObject().PutInt("type", 0).PutUtfString("message", "Chào"),
                              table, false);
        std::vector<std::string> seen;
        std::size_t cards = 0;
        bool replied = false;
        ASSERT_TRUE(Pump([&] {
            Connector::PollResponse([&](const std::string& cmd, const ParamObject& p) {
                seen.push_back(cmd);
                if (cmd == "deal_card") cards = p.GetIntArray("cards").size();
                replied = replied || (cmd == "chat" && p.GetUtfString("nick_name") == "Hùng");
                return true;
            });
            return replied;
        })) << "no reply to the line for game "
            << game;
        const auto has = [&](const char* cmd) {
            return std::find(seen.begin(), seen.end(), cmd) != seen.end();
        };
        EXPECT_TRUE(has("ready")) << game;
        EXPECT_EQ(has("deal_card"), dealt > 0) << game;
        EXPECT_EQ(cards, dealt) << game;
    }
}

// The demo's scenario with the Ba Cây table's round run twenty times as fast.
class DemoScenarioFastBaCayTest : public DemoScenarioTest {
  protected:
    std::string Text() override {
        auto doc = nlohmann::json::parse(demo_files::Read(demo_files::kScenario));
        for (auto& loop : doc["loops"])
            if (loop["room"] == "Ba Cây 1")
                for (auto& step : loop["steps"]) step["after"] = step["after"].get<double>() / 20;
        return doc.dump();
    }
};

// The banker's round from the first join: the stake window, the player's stake taken from
// the balance, the deal of three, the own hand shown on request and the settlement paying
// the stake twice back.
TEST_F(DemoScenarioFastBaCayTest, TheBaCayStartDealsThreeCardsAndSettlesTheStake) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::optional<platform::net::RoomHandle> table;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
    connector.JoinRoom("Ba Cây 1", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return table.has_value(); }));
    ASSERT_TRUE(Ask("game.player_seat", "player_seat", ParamObject().PutInt("seat", 0), table));
    const auto next = [&](const std::string& wanted) {
        std::optional<ParamObject> got;
        Pump([&] {
            Connector::PollResponse([&](const std::string& c, const ParamObject& p) {
                if (c == wanted) got = p;
                return true;
            });
            return got.has_value();
        });
        if (!got) ADD_FAILURE() << "no " << wanted;
        return got.value_or(ParamObject{});
    };
    const ParamObject window = next("start_bet_money");
    EXPECT_GT(window.GetInt("bet_time"), 0);
    EXPECT_LT(window.GetLong("bet_min"), window.GetLong("bet_max"));
    const auto taken = Ask("game.bet_master", "bet_master",
                           ParamObject().PutInt("seat", 0).PutInt("bet_money", 5500), table);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetInt("can_bet"), 1);
    EXPECT_EQ(taken->GetInt("seat"), 0);
    EXPECT_EQ(taken->GetLong("bet_money"), 5500);
    const ParamObject deal = next("deal_card");
    const auto cards = deal.GetIntArray("cards");
    ASSERT_EQ(cards.size(), 3u);
    for (int id : cards) EXPECT_TRUE(id >= 0 && id < 52) << id;
    const auto own = Ask("game.show_cards", "show_cards", ParamObject().PutInt("seat", 0), table);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetInt("seat"), 0);
    EXPECT_EQ(own->GetIntArray("cards"), cards);
    const ParamObject end = next("finish_match");
    const auto rows = end.GetParamArray("game_result");
    ASSERT_TRUE(rows);
    bool paid = false;
    for (std::size_t i = 0; i < rows->Size(); ++i) {
        const auto row = rows->GetParamObject(i);
        if (!row || row->GetInt("seat") != 0) continue;
        paid = true;
        EXPECT_EQ(row->GetLong("money_change"), 5500);
        EXPECT_EQ(row->GetLong("total_money"), 5250000 + 5500);
    }
    EXPECT_TRUE(paid) << "no row for the own seat";
}

// Each game lists rooms of its own; a table entered shows the fee and the seats its row in
// the list gave (a full one of four leaves the player watching).
TEST_F(DemoScenarioTest, EachGameListsItsOwnRoomsAndEachTableItsFeeAndSeats) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> listed;  // fee, players
    for (const auto& [game, first] :
         {std::pair{GameID::__TLMN__, "Bàn 1"}, std::pair{GameID::__SAM__, "Sâm 1"},
          std::pair{GameID::__POKER__, "Poker 1"}, std::pair{GameID::__BA_CAY__, "Ba Cây 1"},
          std::pair{GameID::__XOC_DIA__, "Xóc Đĩa 1"}}) {
        const auto list = Ask("lobby.get_full_list_table", "get_full_list_table",
                              ParamObject().PutInt("game_id", game));
        ASSERT_TRUE(list) << game;
        const auto rooms = list->GetParamArray("list_rooms");
        ASSERT_TRUE(rooms && rooms->Size() > 0) << game;
        EXPECT_EQ(rooms->GetParamObject(0)->GetUtfString("room_name"), first) << game;
        for (std::size_t i = 0; i < rooms->Size(); ++i) {
            const auto row = rooms->GetParamObject(i);
            listed[row->GetUtfString("room_name")] = {row->GetInt("table_fee"),
                                                      row->GetInt("number_players")};
        }
    }
    for (const char* name : {"Bàn 1", "Bàn 3", "Sâm 2", "Poker 3", "Xóc Đĩa 2"}) {
        std::optional<platform::net::RoomHandle> table;
        connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
        connector.JoinRoom(name, std::nullopt, false);
        ASSERT_TRUE(Pump([&] { return table.has_value(); })) << name;
        const auto info = Ask("game.get_table_info", "get_table_info", ParamObject(), table);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->GetInt("table_fee"), listed[name].first) << name;
        const auto players = info->GetParamArray("list_players");
        ASSERT_TRUE(players) << name;
        EXPECT_EQ(static_cast<std::int32_t>(players->Size()), listed[name].second) << name;
    }
    EXPECT_EQ(listed["Bàn 3"], (std::pair<std::int32_t, std::int32_t>{10000, 4}));
}

// The speaker's message comes back for the banner, its fee (the user information's
// figure) taken from the balance that the next answers report.
TEST_F(DemoScenarioTest, TheSpeakerIsPaidFromTheBalance) {
    ASSERT_TRUE(Login("demo", "demo123"));
    const auto info = Ask("lobby.user_info", "user_info");
    ASSERT_TRUE(info);
    const auto said = Ask("lobby.speaker_all_server", "speaker_all_server",
                          ParamObject().PutUtfString("message", "Chúc mừng năm mới"));
    ASSERT_TRUE(said);
    EXPECT_TRUE(said->GetBool("success"));
    EXPECT_EQ(said->GetUtfString("message"), "Chúc mừng năm mới");
    const std::int64_t paid = info->GetLong("money") - info->GetInt("money_per_speaker_all_server");
    EXPECT_EQ(said->GetLong("money"), paid);
    const auto after = Ask("lobby.user_info", "user_info");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetLong("money"), paid);
}

// Closing a mini game's panel sends its leave, which takes the player out of the room,
// so its timed rounds (and their settlements) stop reaching him.
TEST_F(DemoScenarioTest, EachMiniGamesLeaveTakesThePlayerOutOfItsRoom) {
    ASSERT_TRUE(Login("demo", "demo123"));
    const int session = static_cast<int>(peer.AcceptedSessions());
    for (const auto& [name, leave] :
         {std::pair{"Room Minigame Tai Xiu", "minigame_taixiu.minigame_taixiu_leave_room"},
          std::pair{"Bau Cua 1", "baucua.baucua_leave_room"}}) {
        const std::string room = name;
        std::optional<platform::net::RoomHandle> joined;
        connector.OnJoinRoomCallback = [&](const GameEvent& e) { joined = e.GetRoom("room"); };
        connector.JoinRoom(room, std::nullopt, false);
        ASSERT_TRUE(Pump([&] { return joined.has_value(); })) << room;
        const auto in = [&] {
            const auto rooms = peer.RoomsOf(session);
            return std::find(rooms.begin(), rooms.end(), room) != rooms.end();
        };
        ASSERT_TRUE(in()) << room;
        connector.SendMessage(leave, ParamObject{}, joined, false);
        EXPECT_TRUE(Pump([&] { return !in(); })) << room << " still reaches the player";
    }
}

// The demo's Poker hands, their timed steps played ten times as fast.
class DemoScenarioFastPokerTest : public DemoScenarioTest {
  protected:
    std::string Text() override {
        auto doc = nlohmann::json::parse(demo_files::Read(demo_files::kScenario));
        for (auto& [cmd, answers] : doc["answers"].items())
            for (auto& answer : answers)
                if (answer.contains("delay") &&
                    (cmd == "game.player_bet" ||
                     answer.value("whenLast", nlohmann::json::object())
                             .dump()
                             .find("\"game_id\":4") != std::string::npos))
                    answer["delay"] = answer["delay"].get<double>() / 10;
        return doc.dump();
    }
    // Seated at "Poker 1" with the whole balance as the stake, the table's host.
    void SetUp() override {
        DemoScenarioTest::SetUp();
        ASSERT_TRUE(Login("demo", "demo123"));
        ASSERT_TRUE(Ask("lobby.get_full_list_table", "get_full_list_table",
                        ParamObject().PutInt("game_id", GameID::__POKER__)));
        connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
        connector.JoinRoom("Poker 1", std::nullopt, false);
        ASSERT_TRUE(Pump([&] { return table.has_value(); }));
        const auto offer =
            Ask("game.choose_seat", "choose_seat", ParamObject().PutInt("seat", kSeat), table);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->GetLong("total_money"), kBalance);
        EXPECT_GE(offer->GetLong("money_join_max"), kBalance);
        const auto seated =
            Ask("game.player_seat", "player_seat",
                ParamObject().PutInt("seat", kSeat).PutInt("money_join", kBalance), table);
        ASSERT_TRUE(seated);
        EXPECT_EQ(seated->GetLong("money_join"), kBalance);
        EXPECT_EQ(Until("new_match").at("update_host").GetInt("host_id"), kSeat);
    }
    // The answers up to the next wanted one, by command (the last of each kept), with the
    // wanted one's under its own name; a failure when it does not come.
    std::map<std::string, ParamObject> Until(const std::string& wanted) {
        std::map<std::string, ParamObject> got;
        const bool came = Pump([&] {
            bool done = false;
            Connector::PollResponse([&](const std::string& c, const ParamObject& p) {
                if (done) return false;
                got[c] = p;
                done = c == wanted;
                return true;
            });
            return done;
        });
        if (!came) ADD_FAILURE() << "no " << wanted;
        return got;
    }
    // The own turn that comes next.
    ParamObject OwnTurn() {
        for (int i = 0; i < 4; ++i) {
            const auto got = Until("bet_turn");
            if (got.contains("bet_turn") && got.at("bet_turn").GetInt("bet_turn") == kSeat)
                return got.at("bet_turn");
        }
        ADD_FAILURE() << "no own turn";
        return {};
    }
    void Bet(int choice, int money = 0) {
        connector.SendMessage("game.player_bet",
                              ParamObject().PutInt("bet_choice", choice).PutInt("bet_money", money),
                              table, false);
    }
    void Start() {
        connector.SendMessage("game.ready", ParamObject().PutInt("seat", kSeat), table, false);
    }

    static constexpr int kSeat = 0;
    static constexpr std::int64_t kBalance = 5250000;
    std::optional<platform::net::RoomHandle> table;
};

// A hand to the showdown: the blinds, the own call of the big blind, a check, a raise that
// Hùng calls, the board opened round by round with the pot swept to its total, and the
// own flush winning the pot into the balance.
TEST_F(DemoScenarioFastPokerTest, AHandGoesFromTheBlindsToTheShowdown) {
    Start();
    auto got = Until("player_role");
    EXPECT_EQ(got["deal_card"].GetIntArray("cards"), (std::vector<std::int32_t>{26, 38}));
    const ParamObject& role = got["player_role"];
    EXPECT_EQ(role.GetInt("dealer_id"), kSeat);
    EXPECT_EQ(role.GetInt("small_bet_money"), 1000);
    EXPECT_EQ(role.GetLong("big_bet_money"), 2000);
    ParamObject turn = OwnTurn();
    EXPECT_EQ(turn.GetInt("bet_option"), 1);
    EXPECT_EQ(turn.GetLong("money_for_call"), 2000);
    EXPECT_EQ(turn.GetLong("raise_min"), 4000);
    EXPECT_EQ(turn.GetLong("raise_max"), 10000);

    const struct {
        int choice, money;
        std::int64_t stack, total;  // after the bet; the pot at the next round
        std::size_t board;
    } hand[] = {{2, 0, kBalance - 2000, 6000, 3},
                {1, 0, kBalance - 2000, 6000, 1},
                {4, 10000, kBalance - 12000, 26000, 1}};
    for (const auto& step : hand) {
        SCOPED_TRACE(step.choice);
        Bet(step.choice, step.money);
        got = Until("new_round");
        ASSERT_TRUE(got.contains("player_bet"));
        EXPECT_EQ(got["new_round"].GetLong("total_bet"), step.total);
        EXPECT_EQ(got["new_round"].GetIntArray("cards").size(), step.board);
        turn = OwnTurn();
        EXPECT_EQ(turn.GetInt("bet_option"), 0);
        // The stake is the whole balance: each bet is taken from it at once.
        EXPECT_EQ(Ask("lobby.user_info", "user_info")->GetLong("money"), step.stack);
    }
    Bet(1);
    got = Until("finish_match");
    const auto rows = got["finish_match"].GetParamArray("game_result");
    ASSERT_TRUE(rows);
    std::int64_t won = 0;
    for (std::size_t i = 0; i < rows->Size(); ++i) {
        const auto row = rows->GetParamObject(i);
        if (row->GetInt("seat") != kSeat) continue;
        won = row->GetLong("money_win");
        EXPECT_EQ(row->GetInt("hand_type"), 5);
        EXPECT_EQ(row->GetLong("update_total_money"), kBalance - 12000 + 26000);
    }
    EXPECT_EQ(won, 26000);
    Until("new_match");
    EXPECT_EQ(Ask("lobby.user_info", "user_info")->GetLong("money"), kBalance + 14000);
}

// Hands loop, and each ends by "finish_by_fold" once the player is out: a fold before the
// flop gives Lan Phương the blinds, one after it gives Hùng the pot, and a turn left to
// run out is folded by the server.
TEST_F(DemoScenarioFastPokerTest, AFoldOrATurnLeftToRunOutEndsTheHandByFold) {
    const struct {
        const char* what;
        bool callFirst, fold;
        int winner;
        std::int32_t pot;
        std::int64_t balance;
    } cases[] = {{"a fold before the flop", false, true, 3, 3000, kBalance},
                 {"a fold after the call", true, true, 1, 6000, kBalance - 2000},
                 {"a turn run out", false, false, 3, 3000, kBalance - 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        OwnTurn();
        if (c.callFirst) {
            Bet(2);
            OwnTurn();
        }
        if (c.fold) Bet(3);
        const auto got = Until("finish_by_fold");
        ASSERT_TRUE(got.contains("player_bet"));
        const ParamObject& end = got.at("finish_by_fold");
        EXPECT_EQ(end.GetInt("seat"), c.winner);
        EXPECT_EQ(end.GetInt("total_bet"), c.pot);
        EXPECT_EQ(end.GetLong("money_finish"), c.pot);
        Until("new_match");
        EXPECT_EQ(Ask("lobby.user_info", "user_info")->GetLong("money"), c.balance);
    }
}
