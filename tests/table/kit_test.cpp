// The table kit as the six tables configure it: each game's room rules in the shared
// answers, its own answers taking precedence (a decline included), the seat request that
// can always be left, and long server lists that never stall a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/SystemDialogController.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/xocdia/XocDiaController.h"
#include "platform/ui/Markup.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

class TableKit : public TableFixture {
  protected:
    // Enters a table of the tile as an onlooker, with Bình seated at 1 (the host).
    void EnterAt(const std::string& tile, TableController& at) {
        if (!loggedIn) EnterLobbyWithInfo();
        loggedIn = true;
        if (lobby().mLobbyState == __LOBBY_CHOICE_ROOM__) {
            client->Advance(0.5);
            Tap(LobbyController::kBackButton);
            client->Advance(0.5);
        }
        Config::__NICK_NAME__ = "Minh Anh";
        OpenRoomList(tile, {{tile + "_a", 1, 1}});
        ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
        ASSERT_TRUE(Pump([&] { return at.Child("") != nullptr; })) << tile << DumpLog();
        ParamObject info = TableInfo({{1, "Bình", "binh02"}}, 1);
        ParamObject own;
        own.PutUtfString("avatar_img", "http://img/own-img.png");
        own.PutUtfString("avatar", "http://img/own.png");
        own.PutLong("money", 4321000);
        info.PutParamObject("player_info", own);
        ASSERT_TRUE(Deliver("get_table_info", info));
    }
    // Taps the seat's anchor and answers both seat requests.
    void SitOn(TableController& at, int seat) {
        ASSERT_TRUE(testing_support::Click(at.Anchor(seat))) << "anchor " << seat;
        ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
        ParamObject seated = With({{"can_seat", 1}, {"seat", seat}, {"host_id", 1}});
        seated.PutLong("total_money", 2500000);
        ASSERT_TRUE(Deliver("player_seat", seated));
        client->Advance(0.5);
    }
    bool loggedIn = false;
    static ParamObject Newcomer(const char* seatKey, int seat, const char* otherKey = nullptr,
                                int otherSeat = 0) {
        ParamObject p = With({{seatKey, seat}, {"host_id", 1}});
        if (otherKey) p.PutInt(otherKey, otherSeat);
        p.PutLong("player_money", 300000);
        p.PutUtfString("name", "Dũng");
        p.PutUtfString("user_id", "dung04");
        return p;
    }
};

float Distance(platform::Vector3 a, platform::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where the newcomer's seat is read, which sounds the room plays, the own avatar's key and
// where the own widget stands, as each game says; the own widget never covers a "Ngồi".
TEST_F(TableKit, EachTableSaysItsRoomRules) {
    struct Case {
        const char* tile;
        TableController* table;
        const char* seatKey;
        bool sounds;
        const char* avatar;
        bool corner;
    };
    const Case cases[] = {
        {"TLMN", &TLMNController::Instance(), "seat_player", true, "http://img/own-img.png", true},
        {"SAM", &SamController::Instance(), "player_seat", true, "http://img/own-img.png", true},
        {"POKER", &PokerController::Instance(), "player_seat", true, "http://img/own-img.png",
         false},
        {"BA_CAY", &BaCayController::Instance(), "player_seat", true, "http://img/own-img.png",
         false},
        {"XOC_DIA", &XocDiaController::Instance(), "player_seat", false, "http://img/own.png",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        TableController& t = *c.table;
        EnterAt(c.tile, t);
        EXPECT_EQ(Config::__AVATAR_LINK__, c.avatar);

        ClearSounds();
        const char* otherKey =
            std::string(c.seatKey) == "seat_player" ? "player_seat" : "seat_player";
        ASSERT_TRUE(Deliver("new_player", Newcomer(c.seatKey, 2, otherKey, 3)));
        ASSERT_TRUE(t.Seat(2));
        EXPECT_FALSE(t.Seat(3)) << "the seat under the other key is not this game's";
        EXPECT_EQ(t.Seat(2)->GetNickName(), "Dũng");
        ASSERT_TRUE(Deliver("update_host", With({{"host_id", 2}})));
        EXPECT_EQ(Played("update_host"), c.sounds ? 2 : 0);

        SitOn(t, 3);
        ASSERT_TRUE(t.Seat(3));
        const platform::Vector3 own = t.Seat(3)->transform()->localPosition;
        const platform::Vector3 expected =
            c.corner ? platform::Vector3{-510, -245, 0} : t.mUserPos[0];
        EXPECT_NEAR(Distance(own, expected), 0, 0.5f);
        for (int seat = 0; seat < t.SeatCount(); ++seat) {
            GameObject* anchor = t.Anchor(seat);
            if (anchor == nullptr || !anchor->activeInHierarchy()) continue;
            EXPECT_GT(Distance(own, anchor->transform()->localPosition), 60)
                << "the own seat covers the free seat " << seat;
        }

        peer.QueueAnswer("lobby.get_full_list_table",
                         {"get_full_list_table", lobby_test::RoomList({{"x"}}), false});
        ClearSounds();
        ASSERT_TRUE(Deliver("player_leave", With({{"seat", 3}, {"reason", 1}})));
        ASSERT_TRUE(Pump([&] { return InLobby() && !MaskShown(); }));
        EXPECT_EQ(Played("update_host"), c.sounds ? 1 : 0) << "the own leave to the lobby";
    }
}

// The seat state of the table information reaches the widget (Ba Cây's and Xóc Đĩa's
// players taking part in the running match); the others get 0.
TEST_F(TableKit, TheTableInformationGivesEachSeatItsState) {
    EnterAt("BA_CAY", BaCayController::Instance());
    ParamObject info = TableInfo({{1, "Bình", "binh02"}, {4, "Châu", "chau03"}}, 1);
    ParamArray players;
    for (int seat : {1, 4}) {
        ParamObject p = PlayerObject({seat, "P", "p" + std::to_string(seat)});
        p.PutInt("state", seat == 4 ? 1 : 0);
        players.AddParamObject(p);
    }
    info.PutParamArray("list_players", players);
    ASSERT_TRUE(Deliver("table_info", info));
    auto& t = BaCayController::Instance();
    ASSERT_TRUE(t.Seat(1) && t.Seat(4));
    EXPECT_EQ(t.Seat(4)->GetState(), 1);
    EXPECT_EQ(t.Seat(1)->GetState(), 0);
    ParamObject newcomer = Newcomer("player_seat", 2);
    newcomer.PutInt("player_state", 1);
    ASSERT_TRUE(Deliver("new_player", newcomer));
    ASSERT_TRUE(t.Seat(2));
    EXPECT_EQ(t.Seat(2)->GetState(), 0);
}

// A game whose own answer of a shared command declines it, and which notes every seat
// widget made with the entry it came from.
class KitTestTable : public TableScreen<KitTestTable> {
  public:
    static const ResponseTable<KitTestTable>& Answers() {
        static const ResponseTable<KitTestTable> table{{
            {"update_host", &KitTestTable::DeclineHost},
        }};
        return table;
    }
    int declined = 0;
    struct Made {
        int seat;
        SeatEntry from;
        int64_t stake;
        bool widgetThere;
    };
    std::vector<Made> made;

  protected:
    void OnSeatCreated(int seat, PlayerController& widget, SeatEntry from,
                       const ParamObject& entry) override {
        made.push_back({seat, from, entry.GetLong("money_join"), Seat(seat) == &widget});
    }

  private:
    friend class CreateInstance<KitTestTable>;
    KitTestTable() : TableScreen("KitTestTable", Layout{4, 0, 1, 15}) {}
    bool DeclineHost(const ParamObject&) {
        ++declined;
        return false;
    }
};

TEST(TableKitAnswers, AGameAnswerThatDeclinesLeavesTheSharedOneUnrun) {
    auto& t = KitTestTable::Instance();
    t.UpdateHostID(-1);
    EXPECT_FALSE(t.UpdateResponse("update_host", [] {
        ParamObject p;
        p.PutInt("host_id", 2);
        return p;
    }()));
    EXPECT_EQ(t.declined, 1);
    EXPECT_EQ(t.mHostID, -1) << "the room's host change did not run";
    // A command the game does not list still reaches the room's answer.
    EXPECT_TRUE(t.UpdateResponse("update_state", {}));
    EXPECT_FALSE(t.UpdateResponse("no_such_answer", {}));
}

// The hook after each seat widget hears of every one, with the entry it was made from:
// the list entry, the own seat's answer (with Poker's stake), the newcomer's answer.
TEST_F(TableKit, EverySeatWidgetMadeReachesTheGameWithItsEntry) {
    EnterAt("TLMN", TLMNController::Instance());
    auto& t = KitTestTable::Instance();
    t.made.clear();
    t.Init(*TLMNController::Instance().mRoom);
    ASSERT_TRUE(t.Child(""));
    ParamObject info = TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1);
    EXPECT_TRUE(t.UpdateResponse("table_info", info));
    ASSERT_TRUE(testing_support::Click(t.Anchor(2)));
    EXPECT_TRUE(t.UpdateResponse("choose_seat", With({{"can_seat", 1}})));
    ParamObject seated = With({{"can_seat", 1}, {"seat", 2}, {"host_id", 1}});
    seated.PutLong("money_join", 200000);
    EXPECT_TRUE(t.UpdateResponse("player_seat", seated));
    EXPECT_TRUE(t.UpdateResponse("new_player", Newcomer("seat_player", 0)));
    using E = TC::SeatEntry;
    ASSERT_EQ(t.made.size(), 4u);
    const std::pair<int, E> expected[] = {
        {1, E::TableInfo}, {3, E::TableInfo}, {2, E::OwnSeat}, {0, E::NewPlayer}};
    for (size_t i = 0; i < t.made.size(); ++i) {
        EXPECT_EQ(t.made[i].seat, expected[i].first) << i;
        EXPECT_EQ(t.made[i].from, expected[i].second) << i;
        EXPECT_TRUE(t.made[i].widgetThere) << i;
    }
    EXPECT_EQ(t.made[2].stake, 200000);
    t.Destroy();
}

// The seat request may never be answered: the back button then leaves the table.
TEST_F(TableKit, ABackPressWithTheSeatRequestUnansweredLeavesTheTable) {
    for (const bool chooseAnswered : {false, true}) {
        SCOPED_TRACE(chooseAnswered ? "player_seat unanswered" : "choose_seat unanswered");
        EnterAt("TLMN", TLMNController::Instance());
        TTap("2.0.2");
        ASSERT_TRUE(WaitSent("game.choose_seat", chooseAnswered ? 2 : 1));
        if (chooseAnswered) {
            ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
            ASSERT_TRUE(WaitSent("game.player_seat"));
        }
        EXPECT_EQ(table().mMySeat, 2) << "recorded at the tap";
        EXPECT_FALSE(table().IsSeated());
        peer.QueueAnswer("lobby.get_full_list_table",
                         {"get_full_list_table", lobby_test::RoomList({{"x"}}), false});
        TTap(TC::kBackButton);
        EXPECT_TRUE(Sent("game.stand_up").empty());
        ASSERT_TRUE(WaitSent("game.leave_room", chooseAnswered ? 2 : 1));
        EXPECT_FALSE(TableScreen()) << "the lobby comes at once";
        EXPECT_TRUE(InLobby());
        ASSERT_TRUE(Pump([&] { return !MaskShown(); }));
    }
}

// Another player seated at the seat still being asked for is not the own seat: no emotion
// button, no own name plate, and their leave keeps the player at the table.
TEST_F(TableKit, ANewcomerAtTheTappedSeatIsAnotherPlayer) {
    EnterAt("TLMN", TLMNController::Instance());
    TTap("2.0.2");
    ASSERT_TRUE(WaitSent("game.choose_seat"));
    ASSERT_TRUE(Deliver("new_player", Newcomer("seat_player", 2)));
    ASSERT_TRUE(table().Seat(2));
    EXPECT_FALSE(SeatPart(2, "7.1")->activeSelf()) << "no own emotion button for them";
    EXPECT_EQ(SeatPart(2, "0")->transform()->localPosition.x, 0);
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 2}, {"reason", 1}})));
    EXPECT_TRUE(TableScreen()) << "their leave is not ours";
    ParamObject refused = With({{"can_seat", 0}});
    refused.PutUtfString("des", "Ghế đã có người");
    ASSERT_TRUE(Deliver("choose_seat", refused));
    EXPECT_EQ(table().mMySeat, -1);
}

// A long invitation list joins its board a row a frame; a result of many entries shows one
// row a seat, the seat's last entry, numbered by its place in the list.
TEST_F(TableKit, LongListsReachTheirBoardsARowAFrameAndOneRowASeat) {
    EnterAt("TLMN", TLMNController::Instance());
    ParamArray invites;
    for (int i = 0; i < 500; ++i) {
        ParamObject e;
        e.PutUtfString("name", "u" + std::to_string(i));
        e.PutUtfString("user_nick", "Nick " + std::to_string(i));
        e.PutLong("money", 1000 * i);
        invites.AddParamObject(e);
    }
    ParamObject list;
    list.PutParamArray("list_invite", invites);
    ASSERT_TRUE(Deliver("get_list_invite", list));
    const auto rows = [] { return T(TC::kInviteGrid)->transform()->childCount(); };
    const int first = rows();
    EXPECT_LE(first, 4) << "not the whole list in the frame it came";
    client->Frames(10);
    EXPECT_EQ(rows(), first + 10);
    client->Frames(500);
    ASSERT_EQ(rows(), 500);
    EXPECT_EQ(T(TC::kInviteGrid)->transform()->GetChild(499)->GetChild(2)->gameObject()->name(),
              "u499");
    // A new list starts over.
    ASSERT_TRUE(Deliver("get_list_invite", ParamObject{}));
    client->Frames(3);
    EXPECT_EQ(rows(), 0);

    ParamArray results;
    for (int i = 0; i < 3000; ++i) results.AddParamObject(ResultEntry(i % 2 ? 1 : 7, -1000, 3, 5));
    ParamObject last = ResultEntry(1, 25000, 0, 25000);
    last.PutInt("rank", 1);
    results.AddParamObject(last);
    ParamObject finish;
    finish.PutParamArray("game_result", results);
    ASSERT_TRUE(Deliver("finish_match", finish));
    GameObject* grid = T(TC::kResultGrid);
    ASSERT_EQ(grid->transform()->childCount(), 1) << "one row for the one seated seat";
    GameObject* row = grid->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(testing_support::LabelText(ScreenBase::ChildOf(row, "1")), "3001");
    EXPECT_EQ(testing_support::LabelText(ScreenBase::ChildOf(row, "3")), "25K");
    EXPECT_EQ(SeatPart(1, "5.1")->transform()->childCount(), 3) << "one money change";
}

// A toast and a nick label lay out at most their cap of a long server text, unchanged up
// to there; the seat keeps the whole nick.
TEST_F(TableKit, ALongServerTextIsLaidOutOnlyAsFarAsItsPlaceShows) {
    EnterAt("TLMN", TLMNController::Instance());
    std::string text = "Không rời bàn được: ";
    while (text.size() < 200000) text += "ván đang chơi ";
    ParamObject refusal;
    refusal.PutUtfString("message", text);
    ASSERT_TRUE(Deliver("not_leave_room", refusal));
    const std::string shown = ToastText();
    EXPECT_EQ(platform::ui::Utf8Length(shown), SystemDialogController::kMaxToastCharacters);
    EXPECT_EQ(text.compare(0, shown.size(), shown), 0) << "the server's own words";

    ParamObject newcomer = Newcomer("seat_player", 2);
    newcomer.PutUtfString("name", text);
    ASSERT_TRUE(Deliver("new_player", newcomer));
    ASSERT_TRUE(table().Seat(2));
    EXPECT_EQ(table().Seat(2)->GetNickName(), text);
    const std::string label = SeatText(2, "0.0");
    EXPECT_EQ(platform::ui::Utf8Length(label), PlayerController::kMaxNickShown);
    EXPECT_EQ(text.compare(0, label.size(), label), 0);
}

}  // namespace
