#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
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
    // The next answer of that command that the server sends on its own; those before it
    // are dropped.
    ParamObject Next(const std::string& wanted) {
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
    }
    // Joins the room and waits for its handle.
    std::optional<platform::net::RoomHandle> Join(const std::string& name) {
        std::optional<platform::net::RoomHandle> table;
        connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
        connector.JoinRoom(name, std::nullopt, false);
        if (!Pump([&] { return table.has_value(); })) ADD_FAILURE() << "no join of " << name;
        return table;
    }
};

// The demo's scenario with the round of the room's loop run twenty times as fast.
std::string FastLoopOf(const std::string& room) {
    auto doc = nlohmann::json::parse(demo_files::Read(demo_files::kScenario));
    for (auto& loop : doc["loops"])
        if (loop["room"] == room)
            for (auto& step : loop["steps"]) step["after"] = step["after"].get<double>() / 20;
    return doc.dump();
}

}  // namespace

// An empty optional never equals a string, so a refused login fails this comparison too.
TEST_F(DemoScenarioTest, DemoAccountLogsIn) {
    EXPECT_EQ(Login("demo", "demo123"), "demo");
}

// The demo account's password is checked, so a wrong one shows the server's refusal.
TEST_F(DemoScenarioTest, TheDemoAccountWithAWrongPasswordIsRefused) {
    EXPECT_EQ(Login("demo", "demo124"), std::nullopt);
    const auto record = LoginErrorStr::FromErrorMessage(loginError);
    // The refusal must parse into a record as the client's own code reads it; that some text came
    // back is not enough.
    ASSERT_TRUE(record) << loginError;
    EXPECT_FALSE(record->em.empty());
}

TEST_F(DemoScenarioTest, EveryOtherNameLogsInWithAnyPassword) {
    EXPECT_EQ(Login("lan", "anything"), "lan");
}

TEST_F(DemoScenarioTest, QuickLoginWithoutAStoredNameLogsInAsAGuest) {
    const std::optional<std::string> name = Login("", "");
    // Stops the test before the name is dereferenced below.
    ASSERT_TRUE(name);
    // Only the beginning is fixed; what follows it is left open.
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
    // Int and Long are separate types, so a number sent as the wrong one fails here even when its
    // value is right.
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
    // More than three means at least four rows.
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
    // With an empty list the loop below would check nothing and the test would pass.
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
    // Holds the room's name or the refusal mark, so either outcome ends the wait and a failed
    // comparison prints which one came.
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
// for, the Sâm hand of ten only after the Sâm list, and another game's table gets the
// start's own answer alone. Hùng's reply to a line, 1.5 s later, marks the time by which the deal
// (0.3 s) would have come.
TEST_F(DemoScenarioTest, TheStartDealsTheScriptedMatchOnlyAtTheTablesOfItsGame) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::optional<platform::net::RoomHandle> table;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
    connector.JoinRoom("Bàn 2", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return table.has_value(); })) << "no join answer";

    for (const auto& [game, dealt] :
         {std::pair{GameID::__TLMN__, std::size_t{13}}, std::pair{GameID::__SAM__, std::size_t{10}},
          std::pair{GameID::__TLDL__, std::size_t{13}},
          std::pair{GameID::__POKER__, std::size_t{0}}}) {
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

class DemoScenarioFastBaCayTest : public DemoScenarioTest {
  protected:
    std::string Text() override { return FastLoopOf("Ba Cây 1"); }
};

// The banker's rounds from the first join: the stake window, the player's stake taken
// from the balance, the deal of three, the own hand shown on request and the settlement,
// whose changes add up to nothing and whose totals are each seat's money and change; the
// next round deals other hands.
TEST_F(DemoScenarioFastBaCayTest, TheBaCayRoundsDealOtherHandsAndSettlementsAddUp) {
    ASSERT_TRUE(Login("demo", "demo123"));
    std::optional<platform::net::RoomHandle> table;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) { table = e.GetRoom("room"); };
    connector.JoinRoom("Ba Cây 1", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return table.has_value(); }));
    const auto info = Ask("game.get_table_info", "get_table_info", ParamObject(), table);
    ASSERT_TRUE(info);
    std::map<int, std::int64_t> money;
    if (const auto players = info->GetParamArray("list_players"))
        for (std::size_t i = 0; i < players->Size(); ++i)
            money[players->GetParamObject(i)->GetInt("seat")] =
                players->GetParamObject(i)->GetLong("money");
    ASSERT_EQ(money.size(), 2u) << "Hùng and Lan";
    ASSERT_TRUE(Ask("game.player_seat", "player_seat", ParamObject().PutInt("seat", 0), table));
    money[0] = 5250000;
    std::vector<std::vector<std::int32_t>> hands;
    for (const std::int64_t stake : {5500, 2000}) {
        SCOPED_TRACE(stake);
        const ParamObject window = Next("start_bet_money");
        EXPECT_GT(window.GetInt("bet_time"), 0);
        EXPECT_LT(window.GetLong("bet_min"), window.GetLong("bet_max"));
        const auto taken = Ask(
            "game.bet_master", "bet_master",
            ParamObject().PutInt("seat", 0).PutInt("bet_money", static_cast<int>(stake)), table);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->GetInt("can_bet"), 1);
        EXPECT_EQ(taken->GetInt("seat"), 0);
        EXPECT_EQ(taken->GetLong("bet_money"), stake);
        const ParamObject deal = Next("deal_card");
        const auto cards = deal.GetIntArray("cards");
        ASSERT_EQ(cards.size(), 3u);
        for (int id : cards) EXPECT_TRUE(id >= 0 && id < 52) << id;
        hands.push_back(cards);
        const auto own =
            Ask("game.show_cards", "show_cards", ParamObject().PutInt("seat", 0), table);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->GetInt("seat"), 0);
        EXPECT_EQ(own->GetIntArray("cards"), cards);
        const ParamObject end = Next("finish_match");
        const auto rows = end.GetParamArray("game_result");
        ASSERT_TRUE(rows);
        std::int64_t sum = 0;
        std::set<int> seats;
        for (std::size_t i = 0; i < rows->Size(); ++i) {
            const auto row = rows->GetParamObject(i);
            ASSERT_TRUE(row);
            const int seat = row->GetInt("seat");
            const std::int64_t change = row->GetLong("money_change");
            seats.insert(seat);
            sum += change;
            EXPECT_EQ(row->GetIntArray("cards").size(), 3u) << seat;
            if (seat == 0) {
                EXPECT_EQ(std::abs(change), stake);
                EXPECT_EQ(row->GetIntArray("cards"), cards);
            }
            money[seat] += change;
            EXPECT_EQ(row->GetLong("total_money"), money[seat]) << seat;
        }
        EXPECT_EQ(seats, (std::set<int>{0, 1, 3}));
        EXPECT_EQ(sum, 0) << "what the banker pays and takes is what the others win and lose";
    }
    EXPECT_NE(hands[0], hands[1]);
}

class DemoScenarioFastXocDiaTest : public DemoScenarioTest {
  protected:
    // Logged in, at "Xóc Đĩa 1" picked from its game's list, seated at the seat.
    std::optional<platform::net::RoomHandle> SitAtTheLoopTable(int seat) {
        if (!Login("demo", "demo123")) return std::nullopt;
        Ask("lobby.get_full_list_table", "get_full_list_table",
            ParamObject().PutInt("game_id", GameID::__XOC_DIA__));
        const auto table = Join("Xóc Đĩa 1");
        const auto info = Ask("game.get_table_info", "get_table_info", ParamObject(), table);
        if (!info) return std::nullopt;
        const auto players = info->GetParamArray("list_players");
        EXPECT_TRUE(players && players->Size() == 5);
        EXPECT_EQ(Next("update_history").GetIntArray("list_history").size(), 8u);
        // the table has no host, and sitting down keeps it so
        EXPECT_EQ(Next("register_host").GetInt("host_id"), -1);
        if (!Ask("game.player_seat", "player_seat", ParamObject().PutInt("seat", seat), table))
            return std::nullopt;
        EXPECT_EQ(Next("register_host").GetInt("host_id"), -1);
        return table;
    }
    // The answer to the own request among the scripted players' bets.
    ParamObject Bet(int type, int cua, std::int64_t money, int seat,
                    std::optional<platform::net::RoomHandle> table) {
        connector.SendMessage(
            "game.bet",
            ParamObject().PutInt("type", type).PutInt("cua", cua).PutLong("money", money), table,
            false);
        for (int n = 0; n < 20; ++n) {
            ParamObject bet = Next("player_bet");
            if (!bet.GetBool("is_success") || bet.GetInt("seat") == seat) return bet;
        }
        ADD_FAILURE() << "no answer to the bet";
        return {};
    }
    // The result's entry of the seat, and the sum of every entry's change.
    static std::pair<ParamObject, std::int64_t> EntryOf(const ParamObject& result, int seat) {
        ParamObject own;
        std::int64_t sum = 0;
        const auto rows = result.GetParamArray("list_players_result");
        for (std::size_t i = 0; rows && i < rows->Size(); ++i) {
            const auto row = rows->GetParamObject(i);
            if (!row) continue;
            sum += row->GetLong("money_change");
            if (row->GetInt("seat") == seat) own = *row;
        }
        return {own, sum};
    }
    std::string Text() override { return FastLoopOf("Xóc Đĩa 1"); }
};

// A guest's round: bets on odd and even counted into the door totals over the scripted
// players' bets, Hùng's sale of even returning Lan Phương's bet, and a result of three red
// that pays odd twice back, returns the bet on the sold door and balances to nothing.
TEST_F(DemoScenarioFastXocDiaTest, ARoundTakesBetsOnTwoDoorsAndPaysOddAndTheSoldDoorBack) {
    const auto table = SitAtTheLoopTable(0);
    ASSERT_TRUE(table);
    EXPECT_EQ(Next("begin_bet").GetInt("time"), 15000);
    const ParamObject odd = Bet(1, 1, 5000, 0, table);
    ASSERT_TRUE(odd.GetBool("is_success")) << odd.GetUtfString("reason");
    EXPECT_EQ(odd.GetLong("money_big_odd"), 10000 + 5000);
    EXPECT_EQ(odd.GetLong("money_remain"), 5250000 - 5000);
    const ParamObject even = Bet(1, 0, 1000, 0, table);
    EXPECT_EQ(even.GetLong("money_big_even"), 15000 + 1000);
    EXPECT_EQ(even.GetLong("money_big_odd"), 10000 + 5000);
    EXPECT_EQ(even.GetLong("money_remain"), 5250000 - 6000);
    EXPECT_EQ(Next("ban_cua").GetInt("host_id"), 1);
    const ParamObject back = Next("dat_lai");
    EXPECT_EQ(back.GetInt("seat"), 3);
    EXPECT_EQ(back.GetLong("money_big_even"), 5000 + 1000);
    const ParamObject result = Next("finish_match");
    EXPECT_EQ(result.GetInt("small_result"), 3);
    EXPECT_EQ(result.GetInt("big_result"), 1);
    const auto [own, sum] = EntryOf(result, 0);
    EXPECT_EQ(own.GetLongArray("list_money_return"),
              (std::vector<std::int64_t>{1000, 0, 0, 0, 0, 0}));
    EXPECT_EQ(own.GetLong("money_change"), 5000);
    EXPECT_EQ(own.GetLong("money"), 5250000 - 6000 + 1000 + 10000);
    EXPECT_EQ(sum, 0);
    // The next round starts from the paid balance.
    Next("begin_bet");
    EXPECT_EQ(Bet(0, 4, 1000, 0, table).GetLong("money_remain"), 5255000 - 1000);
}

// Signed up, the player hosts: a second sign-up is refused, the sale phase names the own
// seat and the result pays the host what the others lose and returns the host's own bet;
// cancelled, the next sale is Hùng's again.
TEST_F(DemoScenarioFastXocDiaTest, ThePlayerSignsUpAsHostHostsARoundAndCancels) {
    const auto table = SitAtTheLoopTable(4);
    ASSERT_TRUE(table);
    const ParamObject seat = ParamObject().PutInt("seat", 4);
    const auto signedUp = Ask("game.player_register_host", "player_register_host", seat, table);
    ASSERT_TRUE(signedUp);
    EXPECT_TRUE(signedUp->GetBool("is_success"));
    EXPECT_EQ(Next("update_host").GetInt("host_id"), 4);
    const auto again = Ask("game.player_register_host", "player_register_host", seat, table);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->GetBool("is_success"));
    EXPECT_FALSE(again->GetUtfString("message").empty());
    Next("begin_bet");
    // (a round hosted before this one may have paid the host already)
    const std::int64_t left = Bet(1, 1, 1000, 4, table).GetLong("money_remain");
    EXPECT_EQ((left + 1000 - 5250000) % 3000, 0) << left;
    EXPECT_EQ(Next("ban_cua").GetInt("host_id"), 4);
    const ParamObject result = Next("finish_match");
    EXPECT_EQ(result.GetInt("host_id"), 4);
    const auto [own, sum] = EntryOf(result, 4);
    EXPECT_EQ(own.GetLongArray("list_money_return"),
              (std::vector<std::int64_t>{0, 1000, 0, 0, 0, 0}));
    EXPECT_EQ(own.GetLong("money_change"), 3000);
    EXPECT_EQ(own.GetLong("money"), left + 1000 + 3000);
    EXPECT_EQ(sum, 0);

    const auto cancelled = Ask("game.player_cancel_host", "player_cancel_host", seat, table);
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelled->GetBool("is_success"));
    EXPECT_EQ(Next("update_host").GetInt("host_id"), -1);
    const auto twice = Ask("game.player_cancel_host", "player_cancel_host", seat, table);
    ASSERT_TRUE(twice);
    EXPECT_FALSE(twice->GetBool("is_success"));
    EXPECT_EQ(Next("ban_cua").GetInt("host_id"), 1);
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
