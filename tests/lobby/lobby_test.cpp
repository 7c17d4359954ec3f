// The lobby through the running client against the loopback peer: the top bar, the game
// tiles, the room list and its rows, table joins, invitations and the richest players.
#include "tests/lobby/LobbyFixture.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/UtilsFunction.h"
#include "minigames/ButtonMiniGamesController.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "tests/support/SamePixels.h"

using namespace lobby_test;
using LC = LobbyController;

namespace {

// Adds the helpers these tests share to the fixture. Most tests enter the lobby, hand it an answer
// or a tap, run the client's clock and then read labels, rows and sent requests. Because the clock
// moves only when a test pumps or advances it, the seconds and frame counts in the tests matter.
class LobbyTest : public LobbyFixture {
  protected:
    // Rows are named after their rooms, so comparing this list with an expected one checks both
    // which rows are there and their order.
    static std::vector<std::string> RowNames(const char* grid) {
        std::vector<std::string> names;
        for (GameObject* row : Rows(grid)) names.push_back(row->name());
        return names;
    }
    // A missing object gives -1, which matches neither the 0 of a closed popup nor the 1 of an
    // open one, so a wrong path cannot pass for a closed popup.
    static float Alpha(const std::string& path) {
        GameObject* o = L(path);
        return o ? UtilsFunction::Instance().GetAlphaByTranfrom(o->transform()) : -1;
    }
    // The title is what ties an invitation to a listed table: with threeRooms shown, title 13
    // finds tlmn_c. The fee is fixed at 5000, whatever the table's own stake is.
    static ParamObject Invite(int gameId, int title, const std::string& from = "Bình") {
        ParamObject invite;
        invite.PutInt("game_id", gameId);
        invite.PutUtfString("user_invite", from);
        invite.PutInt("table_fee", 5000);
        invite.PutInt("title", title);
        return invite;
    }
    // Opens the floating mini-game menu and returns its child.
    GameObject* MenuEntry(const char* path) {
        using Menu = ButtonMiniGamesController;
        GameObject* menu = Menu::Instance().m_ScreenObject.Get();
        auto child = [&](const char* p) -> GameObject* {
            platform::Transform* t =
                menu ? platform::FindChildByPath(menu->transform(), p) : nullptr;
            return t ? t->gameObject() : nullptr;
        };
        // The wait past kMenuTime runs only when the toggle took the tap, and the entry is looked
        // up after it, so the caller gets an entry of the menu as it stands once opened.
        if (testing_support::Click(child(Menu::kToggleButton)))
            client->Advance(Menu::kMenuTime + 0.05);
        return child(path);
    }
    // After the name come the title that invitations refer to, the players seated, the seats and
    // two amounts. The rows differ in nearly every field, so a value taken from a neighbouring row
    // or column shows up in the checks.
    const std::vector<TestRoom> threeRooms{{"tlmn_a", 11, 1, 4, 1000, 10000},
                                           {"tlmn_b", 12, 3, 4, 5000, 50000},
                                           {"tlmn_c", 13, 0, 2, 1500000, 15000000}};
};

}  // namespace

TEST_F(LobbyTest, AfterLoginTheTopBarShowsTheAccountAndTheGameList) {
    EnterLobbyWithInfo();
    EXPECT_EQ(Text(LC::kNickLabel), "Minh Anh");
    EXPECT_EQ(Text(LC::kDiamondLabel), "890");
    EXPECT_EQ(Text(LC::kIdLabel), "ID: 100001");
    EXPECT_TRUE(Shown(LC::kGameList));
    EXPECT_FALSE(Shown(LC::kRoomList));
    EXPECT_EQ(lobby().mLobbyState, __LOBBY_MAIN__);
    EXPECT_TRUE(WaitSent("lobby.get_gift_info")) << "asked for after the account data";
    // The services stay hidden until the server opens them.
    EXPECT_FALSE(Shown(LC::kCardExchangeButton));
    EXPECT_FALSE(Shown(LC::kTopUpButton));
    EXPECT_FALSE(Shown(LC::kTransferButton));
}

TEST_F(LobbyTest, EachTableTileAsksForItsRoomListAndShowsIt) {
    EnterLobbyWithInfo();
    struct Case {
        const char* tile;
        int gameId;
    };
    const Case cases[] = {{"TLMN", 10},  {"TLDL", 2},  {"SAM", 7},
                          {"BA_CAY", 3}, {"POKER", 4}, {"XOC_DIA", 11}};
    // Counts over the whole loop, because the record of sent requests keeps growing: the third
    // tile waits for the third request, and back() is then the one that tile caused.
    size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        // Queued before the tap so the answer is ready when the request arrives. The room is named
        // after the tile, so a row left over from the previous round could not be mistaken for
        // this one.
        peer.QueueAnswer(
            "lobby.get_full_list_table",
            {"get_full_list_table", RoomList({{std::string(c.tile) + "_1"}}, 777000), false});
        TapTile(c.tile);
        EXPECT_EQ(Config::__GAME_ID__, c.gameId);
        EXPECT_TRUE(MaskShown()) << "the wait mask covers the request";
        ASSERT_TRUE(WaitSent("lobby.get_full_list_table", ++asked));
        EXPECT_EQ(Sent("lobby.get_full_list_table").back().Params().GetInt("game_id"), c.gameId);
        ASSERT_TRUE(Pump([&] { return Shown(LC::kRoomList) && !MaskShown(); }));
        // Rows join a little after the list opens, so the grid is read only once the single row
        // has had time to arrive.
        client->Advance(0.1);
        EXPECT_FALSE(Shown(LC::kGameList));
        EXPECT_EQ(Text(LC::kRoomTitle), "Game " + GameID::GetGameName(c.gameId));
        EXPECT_EQ(RowNames(LC::kRoomGrid), std::vector<std::string>{std::string(c.tile) + "_1"});
        EXPECT_EQ(Text(LC::kGoldLabel), "777.000") << "the answer carries the balance";
        Tap(LC::kBackButton);
        EXPECT_TRUE(Shown(LC::kGameList));
        EXPECT_TRUE(Rows(LC::kRoomGrid).empty()) << "the back button clears the rows";
    }
    EXPECT_EQ(Sent("lobby.get_full_list_table").size(), asked) << "back sends nothing";
}

TEST_F(LobbyTest, RoomRowsJoinTheGridOneByOneInTheServersOrder) {
    EnterLobbyWithInfo();
    peer.QueueAnswer("lobby.get_full_list_table",
                     {"get_full_list_table", RoomList(threeRooms), false});
    TapTile("TLMN");
    ASSERT_TRUE(Pump([&] { return Shown(LC::kRoomList); })) << "the room list did not arrive";
    // The scene time at which each row joined, from the answer on.
    const double answered = platform::Time::time();
    // Holds the time at which each row was first seen. The check may find several rows at once, in
    // which case they share one time, so an entry can lie somewhat after the moment the row was
    // due.
    std::vector<double> joined;
    ASSERT_TRUE(Pump([&] {
        while (joined.size() < Rows(LC::kRoomGrid).size()) joined.push_back(platform::Time::time());
        return joined.size() >= 3;
    }));
    for (size_t i = 0; i < joined.size(); ++i) {
        // Row i is due 0.02 s times i after the answer: row 2 at 0.04 s, and it must be seen
        // before 0.08 s. The tiny allowance below absorbs rounding, the 0.04 s above absorbs the
        // length of a frame.
        EXPECT_GE(joined[i] - answered, 0.02 * static_cast<double>(i) - 1e-6) << "row " << i;
        EXPECT_LT(joined[i] - answered, 0.02 * static_cast<double>(i) + 0.04) << "row " << i;
    }
    ASSERT_EQ(RowNames(LC::kRoomGrid), (std::vector<std::string>{"tlmn_a", "tlmn_b", "tlmn_c"}));

    GameObject* second = Rows(LC::kRoomGrid)[1];
    auto text = [&](const char* path) {
        return testing_support::LabelText(
            platform::FindChildByPath(second->transform(), path)->gameObject());
    };
    // Traced from tlmn_b: the position counts from one, so index 1 reads "2"; 5000 and 50000 are
    // shortened to "5K" and "50K"; 3 players on 4 seats give "3/4" and a bar scaled to 0.75.
    EXPECT_EQ(text("0"), "2");
    EXPECT_EQ(text("1"), "5K");
    EXPECT_EQ(text("2"), "50K");
    EXPECT_EQ(text("3"), "3/4");
    EXPECT_FLOAT_EQ(platform::FindChildByPath(second->transform(), "4")->localScale.x, 0.75f);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->localScale, (platform::Vector3{1, 1, 1}));
    // An amount that is not a whole number of millions keeps its fraction: 1500000 reads "1.5M".
    EXPECT_EQ(
        testing_support::LabelText(
            platform::FindChildByPath(Rows(LC::kRoomGrid)[2]->transform(), "1")->gameObject()),
        "1.5M");
}

TEST_F(LobbyTest, ARoomWithoutSeatsShowsAnEmptyBarAndAnEmptyListStillOpens) {
    EnterLobbyWithInfo();
    OpenRoomList("SAM", {{"sam_broken", 1, 2, 0}});
    ASSERT_EQ(Rows(LC::kRoomGrid).size(), 1u);
    GameObject* row = Rows(LC::kRoomGrid)[0];
    EXPECT_EQ(
        testing_support::LabelText(platform::FindChildByPath(row->transform(), "3")->gameObject()),
        "2/0");
    // The label still prints the raw counts, but the fill cannot be players divided by seats when
    // there are no seats, so the bar must come out as exactly 0.
    EXPECT_FLOAT_EQ(platform::FindChildByPath(row->transform(), "4")->localScale.x, 0.0f);

    Tap(LC::kBackButton);
    OpenRoomList("SAM", {});
    EXPECT_TRUE(Shown(LC::kRoomList));
    EXPECT_TRUE(Rows(LC::kRoomGrid).empty());
    EXPECT_FALSE(MaskShown());
}

TEST_F(LobbyTest, ASecondRoomListDuringTheStaggerReplacesTheFirstWholly) {
    EnterLobbyWithInfo();
    std::vector<TestRoom> many;
    // Eight rows at 0.02 s apart need about 0.14 s to join, which leaves time to deliver a second
    // list while most of the first is still pending.
    for (int i = 0; i < 8; ++i) many.push_back({"old_" + std::to_string(i), i + 1});
    peer.QueueAnswer("lobby.get_full_list_table", {"get_full_list_table", RoomList(many), false});
    TapTile("TLMN");
    ASSERT_TRUE(Pump([&] { return !Rows(LC::kRoomGrid).empty(); }));
    ASSERT_LT(Rows(LC::kRoomGrid).size(), many.size()) << "the old rows are still coming";

    ASSERT_TRUE(Deliver("get_full_list_table", RoomList({{"new_0"}, {"new_1"}})));
    // Longer than the whole stagger of the old list, so an old row that was still scheduled would
    // have turned up among the new ones by now.
    client->Advance(0.5);
    EXPECT_EQ(RowNames(LC::kRoomGrid), (std::vector<std::string>{"new_0", "new_1"}));
}

// Each row is built when it joins, a frame joins a bounded number however long the list
// and however long the frame, and rows beyond the view's reach wait until the list scrolls
// toward them: a list of thousands never stalls the lobby.
TEST_F(LobbyTest, ALongRoomListJoinsABoundedNumberOfRowsAFrameAndTheRestAsItScrolls) {
    EnterLobbyWithInfo();
    std::vector<TestRoom> many;
    for (int i = 0; i < 3000; ++i) many.push_back({"room_" + std::to_string(i), 1});
    peer.QueueAnswer("lobby.get_full_list_table", {"get_full_list_table", RoomList(many), false});
    TapTile("TLMN");
    ASSERT_TRUE(Pump([&] { return !Rows(LC::kRoomGrid).empty(); }));
    const size_t first = Rows(LC::kRoomGrid).size();
    // By time alone a ten second frame would make some 500 rows due at 0.02 s each; the limit per
    // frame has to hold regardless.
    client->driver().Frame(10.0f);
    EXPECT_LE(Rows(LC::kRoomGrid).size(), first + LC::kRowsPerFrame);
    // In 70 s the stagger alone would cover 3500 rows, more than the 3000 in the list. A count
    // that stays under 40 therefore shows that the view's reach stopped the joining, not a lack of
    // time.
    client->Advance(70);
    const size_t reached = Rows(LC::kRoomGrid).size();
    EXPECT_GT(reached, 6u) << "more than the view shows wait below it";
    EXPECT_LT(reached, 40u) << "rows far below the view are not built";

    // Scrolled to the end of what is there, again and again: the rows come as it goes.
    auto* view = lobby().Child(LC::kRoomGrid)->GetComponent<platform::ui::ScrollView>();
    ASSERT_NE(view, nullptr);
    size_t count = reached;
    // Each new row makes the content longer, so the end has to be sought again on every step. Each
    // step must add at least one row, or scrolling would get stuck, and no more than
    // kRowsPerFrame.
    for (int step = 0; step < 30; ++step) {
        view->SetDragAmount(0, 1);
        client->driver().Frame(1.0f);
        const size_t now = Rows(LC::kRoomGrid).size();
        EXPECT_GT(now, count) << "step " << step;
        EXPECT_LE(now, count + LC::kRowsPerFrame) << "step " << step;
        count = now;
    }
    // With count rows built, the last must be number count - 1; a skipped or repeated room would
    // shift the name.
    EXPECT_EQ(Rows(LC::kRoomGrid).back()->name(), "room_" + std::to_string(count - 1));
    // Back at the top nothing more is needed.
    view->SetDragAmount(0, 0);
    client->Advance(2);
    EXPECT_EQ(Rows(LC::kRoomGrid).size(), count);
}

// A long list scrolled to its end and back, by its bar and by dragging a row: the rows
// near the view are there and take taps, the rows far from it are left out, and every
// frame draws as the list drawn whole with all its rows there.
TEST_F(LobbyTest, ALongRoomListScrolledToItsEndAndBackShowsTheRowsNearTheViewAndDrawsTheSame) {
    EnterLobbyWithInfo();
    constexpr size_t kCount = 150;
    std::vector<TestRoom> many;
    for (size_t i = 0; i < kCount; ++i) many.push_back({"room_" + std::to_string(i), 1});
    peer.QueueAnswer("lobby.get_full_list_table", {"get_full_list_table", RoomList(many), false});
    TapTile("TLMN");
    ASSERT_TRUE(Pump([&] { return !Rows(LC::kRoomGrid).empty(); }));
    GameObject* list = lobby().Child(LC::kRoomGrid);
    auto* view = list->GetComponent<platform::ui::ScrollView>();
    auto* grid = list->GetComponent<platform::ui::Grid>();
    ASSERT_TRUE(view && grid);
    // Builds the full list first, since rows only join as the view nears them. The limit of 400
    // frames makes a list that stops growing fail the check below instead of looping forever.
    for (int i = 0; i < 400 && Rows(LC::kRoomGrid).size() < kCount; ++i) {
        view->SetDragAmount(0, 1);
        client->driver().Frame(1.0f);
    }
    ASSERT_EQ(Rows(LC::kRoomGrid).size(), kCount);
    // The last rows to join lengthened the content after the previous move, so the end is sought
    // once more.
    view->SetDragAmount(0, 1);
    client->Advance(1);

    // Rows out of view stay in the grid but are inactive. Rows() therefore still counts all 150,
    // and the active flag tells which ones are near the view.
    const auto shown = [&] {
        std::vector<int> rows;
        const auto all = Rows(LC::kRoomGrid);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->activeSelf()) rows.push_back(static_cast<int>(i));
        return rows;
    };
    // This renderer lives through the whole test, so whatever it carries from one frame to the
    // next is part of what is compared. The renderer it is measured against is created anew for
    // each comparison.
    auto kept = platform::render::SdlRenderer::CreateOffscreen();
    ASSERT_NE(kept, nullptr);
    // The kept renderer's frame against a whole draw, unculled, of every row.
    const auto drawsTheSame = [&]() -> ::testing::AssertionResult {
        // Has to draw before culling is switched off below; afterwards every row is active and the
        // picture would no longer be that of the culled list.
        kept->Render(client->scene());
        grid->cullOutsideView = false;
        grid->CullToView();
        if (shown().size() != kCount) return ::testing::AssertionFailure() << "rows stay hidden";
        auto whole = platform::render::SdlRenderer::CreateOffscreen();
        whole->SetCulling(false);
        whole->Render(client->scene());
        // Culling comes back on and is applied at once, so that later calls to shown() and taps
        // meet the list as a player would.
        grid->cullOutsideView = true;
        grid->CullToView();
        return testing_support::SamePixels(*kept->canvas(), *whole->canvas());
    };

    EXPECT_TRUE(drawsTheSame()) << "at the end";
    const std::vector<int> atTheEnd = shown();
    ASSERT_FALSE(atTheEnd.empty());
    EXPECT_EQ(atTheEnd.back(), static_cast<int>(kCount) - 1);
    EXPECT_LT(atTheEnd.size(), 40u) << "the rows far above are left out";
    // The first row still exists in the grid but is inactive at this scroll position, so it must
    // refuse the tap.
    EXPECT_FALSE(testing_support::Click(Rows(LC::kRoomGrid)[0]));
    const platform::ui::Slider* bar = view->verticalScrollBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->value(), 1, 1e-3) << "the bar's range spans every row";

    // Back by dragging a row, then by the bar in steps, each frame drawn.
    ASSERT_TRUE(testing_support::Drag(Rows(LC::kRoomGrid)[static_cast<size_t>(atTheEnd.back())],
                                      {0, -300}));
    client->driver().Frame();
    EXPECT_TRUE(drawsTheSame()) << "dragged";
    EXPECT_LT(bar->value(), 0.99f) << "the drag moved the list";
    // Steps of 0.1 in float do not land exactly on zero. The loop therefore runs a little below
    // it, and the clamp turns a slightly negative last value into the very top.
    for (float at = 0.9f; at > -0.05f; at -= 0.1f) {
        view->SetDragAmount(0, std::max(at, 0.0f));
        // Compared before the next frame runs: moving the list must itself bring the right rows
        // in, or one frame would show gaps.
        EXPECT_TRUE(drawsTheSame()) << "drawn straight after the move to " << at;
        client->driver().Frame();
    }
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().front(), 0);
    EXPECT_LT(shown().back(), 40);
    // A row that was hidden while the list stood at its end must work again once it is back. Index
    // 2 gives room_2 and table index 3, since table indexes count from one.
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[2]));
    EXPECT_EQ(lobby().roomName, "room_2");
    EXPECT_EQ(Config::__TABLE_INDEX__, 3);
}

TEST_F(LobbyTest, TappingARowJoinsThatTableAndOpensIt) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", threeRooms);
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[1]));
    EXPECT_EQ(lobby().roomName, "tlmn_b");
    EXPECT_EQ(Config::__MAX_PLAYER__, 4);
    EXPECT_EQ(Config::__TABLE_INDEX__, 2);
    EXPECT_TRUE(MaskShown());
    // A table opening is recognised by the lobby screen being gone; a refused join would leave it
    // in place.
    ASSERT_TRUE(Pump([&] { return LobbyScreen() == nullptr; })) << "the table did not open";
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"tlmn_b"}) << "the lobby room is left";
}

// A mini game's entry and a row tapped in one frame: the first tap's join goes ahead and
// the second starts none, so no join result is taken for the other's.
TEST_F(LobbyTest, AMiniGameThenARowInOneFrameOpensTheMiniGameAndKeepsTheLobby) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", threeRooms);
    ASSERT_TRUE(testing_support::Click(MenuEntry("0.0.0")));
    // The second tap of the frame, which the mask raised by the first cannot catch.
    lobby().JoinGameOnclick(Rows(LC::kRoomGrid)[1]);
    ASSERT_TRUE(Pump([&] { return Config::__TURN_ON_TAI_XIU__ && !MaskShown(); }))
        << "the mini game did not open";
    // Gives a late join result the chance to do harm before the lobby and the rooms are checked.
    client->Frames(5);
    EXPECT_TRUE(LobbyScreen()) << "the lobby was torn down as for a table";
    // A mini game's room is joined in addition to the lobby's, whereas a table replaces it. The
    // name of the tapped row must not appear here.
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"The Lobby", "Room Minigame Tai Xiu"}));
}

TEST_F(LobbyTest, ARowThenAMiniGameInOneFrameOpensTheTableAlone) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", threeRooms);
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[1]));
    // The second tap of the frame, which the mask raised by the first cannot catch.
    ButtonMiniGamesController::Instance().BtTaiXiuOnClick(nullptr);
    ASSERT_TRUE(Pump([&] { return LobbyScreen() == nullptr; })) << "no table opened";
    client->Frames(5);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(Config::__TURN_ON_TAI_XIU__) << "the table's room opened the mini game";
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"tlmn_b"});
}

TEST_F(LobbyTest, AFailedJoinOnlyTakesTheMaskAway) {
    EnterLobbyWithInfo();
    // The refusal is set up before the tap and carries a text, so the empty toast checked at the
    // end means the text was held back, not that there was none.
    peer.RefuseRoom("tlmn_a", "Bàn đã đầy", 20);
    OpenRoomList("TLMN", threeRooms);
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[0]));
    ASSERT_TRUE(MaskShown());
    ASSERT_TRUE(Pump([&] { return !MaskShown(); }));
    EXPECT_TRUE(LobbyScreen());
    EXPECT_EQ(Rows(LC::kRoomGrid).size(), 3u) << "the list stays as it was";
    EXPECT_EQ(ToastText(), "") << "the error is not shown";
}

TEST_F(LobbyTest, TilesOfGamesNotPlayedHereSayComingSoon) {
    EnterLobbyWithInfo();
    // ChooseGame goes by the object's name, so a bare object called LIENG stands for the tile
    // without any part of the screen.
    GameObject* lieng = platform::GameObject::Create("LIENG");
    lobby().ChooseGame(lieng);
    EXPECT_EQ(Config::__GAME_ID__, GameID::__LIENG__);
    EXPECT_EQ(ToastText(), "Comming soon!");
    EXPECT_FALSE(MaskShown());

    // An unknown tile repeats the request of the game chosen before, when it is played.
    Config::__GAME_ID__ = GameID::__POKER__;
    // Neither this name nor the null after it selects a game, so the id stays at poker and each
    // call sends one request, which makes two.
    lobby().ChooseGame(platform::GameObject::Create("SOMETHING_NEW"));
    lobby().ChooseGame(nullptr);
    ASSERT_TRUE(WaitSent("lobby.get_full_list_table", 2));
    EXPECT_EQ(Sent("lobby.get_full_list_table")[1].Params().GetInt("game_id"), GameID::__POKER__);
}

TEST_F(LobbyTest, TheWheelTileAsksOnceUntilTheWheelIsClosed) {
    EnterLobbyWithInfo();
    ASSERT_FALSE(Config::__TURN_ON_MINI_VQMM__);
    TapTile("VQMM");
    // The first tap sets the flag, and the second finds it set and sends nothing. The extra frames
    // further down would let a second request show itself before they are counted.
    TapTile("VQMM");
    EXPECT_TRUE(Config::__TURN_ON_MINI_VQMM__);
    ASSERT_TRUE(WaitSent("lobby.get_wheel_spin_info"));
    client->Frames(5);
    EXPECT_EQ(Sent("lobby.get_wheel_spin_info").size(), 1u);
    EXPECT_TRUE(Sent("lobby.get_wheel_spin_info")[0].Params().IsEmpty());
}

TEST_F(LobbyTest, AnInvitationToAListedTableOpensThePopupAndOkJoinsIt) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", threeRooms);
    ASSERT_FLOAT_EQ(Alpha(LC::kInvitePopup), 0) << "the popup starts closed";
    ASSERT_TRUE(Deliver("game_invite", Invite(GameID::__TLMN__, 13)));
    // The 5K comes from the invitation's fee of 5000; the listed table with title 13 has a stake
    // of 1.5M, so the text is not built from the row.
    EXPECT_EQ(Text(LC::kInviteLabel), "[b][210FFFFF][Bình][-][/b] mời bạn vào chơi game " +
                                          GameID::GetGameName(GameID::__TLMN__) +
                                          " bàn 5K. Nhấn xác nhận để vào chơi!");
    // The popup fades in, so its alpha is read only after the fade has had time to end.
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kInvitePopup), 1);

    Tap(LC::kInviteOk);
    // Title 13 leads to the third room, and the seats and table index are taken from that row: 2
    // seats and index 3.
    EXPECT_EQ(lobby().roomName, "tlmn_c");
    EXPECT_EQ(Config::__MAX_PLAYER__, 2);
    EXPECT_EQ(Config::__TABLE_INDEX__, 3) << "as tapping the third row would";
    ASSERT_TRUE(Pump([&] { return LobbyScreen() == nullptr; }));
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"tlmn_c"});
}

TEST_F(LobbyTest, ADeclinedInvitationJoinsNothing) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", threeRooms);
    ASSERT_TRUE(Deliver("game_invite", Invite(GameID::__TLMN__, 11)));
    client->Advance(0.3);
    ASSERT_FLOAT_EQ(Alpha(LC::kInvitePopup), 1);
    Tap("4.2.2");  // the popup's close button
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kInvitePopup), 0);
    EXPECT_FALSE(testing_support::Click(L(LC::kInviteOk))) << "a closed popup takes no touches";
    client->Frames(5);
    // Still only in the lobby's room, so neither closing the popup nor the tap on its hidden OK
    // button started a join.
    EXPECT_TRUE(peer.RoomsOf(1) == std::vector<std::string>{"The Lobby"});
}

TEST_F(LobbyTest, InvitationsThatNameNoListedTableShowNothing) {
    EnterLobbyWithInfo();
    // Kept to show that none of the three invitations got as far as writing its text, not merely
    // that the popup stayed invisible.
    const std::string before = Text(LC::kInviteLabel);
    // While the game list is shown.
    ASSERT_TRUE(Deliver("game_invite", Invite(GameID::__TLMN__, 11)));
    OpenRoomList("TLMN", threeRooms);
    // Another game, a table that is not listed.
    ASSERT_TRUE(Deliver("game_invite", Invite(GameID::__SAM__, 11)));
    // Title 99 is none of 11, 12 and 13. The invitation just before it carries the listed title
    // 11, so only its game id can rule it out.
    ASSERT_TRUE(Deliver("game_invite", Invite(GameID::__TLMN__, 99)));
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kInvitePopup), 0);
    EXPECT_EQ(lobby().roomInviteData, nullptr);
    EXPECT_EQ(Text(LC::kInviteLabel), before);
    lobby().OkInviteOnClick(nullptr);  // nothing chosen: OK does nothing
    client->Frames(3);
    EXPECT_TRUE(LobbyScreen());
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"The Lobby"});
}

TEST_F(LobbyTest, BackOnTheGameListLogsOutWithoutAutomaticLogin) {
    EnterLobbyWithInfo();
    // Switched on so that the back button has something to clear. If it stayed on, the returning
    // login screen could log the player straight back in, and a second login would be counted.
    Config::__IS_AUTO_LOGIN__ = true;
    Tap(LC::kBackButton);
    EXPECT_FALSE(Config::__IS_AUTO_LOGIN__);
    EXPECT_NE(client->hub()->m_GameState, __LOBBY__);
    EXPECT_EQ(LobbyScreen(), nullptr);
    ASSERT_TRUE(Pump([&] { return Screen() != nullptr; })) << "the login screen did not come back";
    EXPECT_EQ(Logins().size(), 1u) << "no automatic login";
}

TEST_F(LobbyTest, RefreshAsksAgainWithoutTheMask) {
    EnterLobbyWithInfo();
    OpenRoomList("BA_CAY", threeRooms);
    Tap(LC::kRefreshButton);
    EXPECT_FALSE(MaskShown());
    // The first request came from opening the list, so the refresh is the second, and it must
    // repeat the game chosen then.
    ASSERT_TRUE(WaitSent("lobby.get_full_list_table", 2));
    EXPECT_EQ(Sent("lobby.get_full_list_table")[1].Params().GetInt("game_id"), GameID::__BA_CAY__);
}

TEST_F(LobbyTest, TheRichestPlayersAreRankedAndJoinOneByOne) {
    EnterLobbyWithInfo();
    ParamArray top;
    const char* names[] = {"An", "Bảo", "Chi", "Dũng", "Em"};
    for (int i = 0; i < 5; ++i) {
        ParamObject p;
        p.PutUtfString("fb_name", names[i]);
        p.PutUtfString("avatar", "");
        // The amounts are too large for 32 bits, so a narrowing anywhere between the answer and
        // the label would change the text. They fall by one per player, which keeps the order
        // plain.
        p.PutLong("money", 9876543210LL - i);
        top.AddParamObject(std::move(p));
    }
    ParamObject answer;
    answer.PutParamArray("top", std::move(top));
    ASSERT_TRUE(Deliver("top_rich", answer));
    client->Frame();
    EXPECT_LT(Rows(LC::kRichGrid).size(), 5u) << "rows come one by one";
    client->Advance(0.2);
    const auto rows = Rows(LC::kRichGrid);
    ASSERT_EQ(rows.size(), 5u);
    auto at = [](GameObject* row, const char* path) {
        return platform::FindChildByPath(row->transform(), path)->gameObject();
    };
    // The first three places use the child "0.0" with an ordinal, the others "0.1" with a plain
    // number: index 2 shows "3rd" and index 3 shows "4". Exactly one of the two is active in a
    // row.
    const char* places[] = {"1st", "2nd", "3rd"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(testing_support::LabelText(at(rows[i], "2")), names[i]);
        EXPECT_EQ(at(rows[i], "0.0")->activeSelf(), i < 3);
        EXPECT_EQ(at(rows[i], "0.1")->activeSelf(), i >= 3);
        EXPECT_EQ(testing_support::LabelText(at(rows[i], i < 3 ? "0.0" : "0.1")),
                  i < 3 ? std::string(places[i]) : std::to_string(i + 1));
    }
    EXPECT_EQ(testing_support::LabelText(at(rows[0], "3")), "9 876 543 210");

    // A new answer replaces the rows, also while the rows of the one before are coming.
    ASSERT_TRUE(Deliver("top_rich", answer));
    // Fewer than five rows right after the same answer means the old ones were dropped at once and
    // the new ones are still on their way, which is the state the next answer has to interrupt.
    ASSERT_LT(Rows(LC::kRichGrid).size(), 5u);
    ParamArray two;
    for (const char* name : {"Giang", "Hà"}) {
        ParamObject p;
        // No avatar is given here, so a row also has to be built when that field is absent.
        p.PutUtfString("fb_name", name).PutLong("money", 1);
        two.AddParamObject(std::move(p));
    }
    ParamObject second;
    second.PutParamArray("top", std::move(two));
    ASSERT_TRUE(Deliver("top_rich", second));
    client->Advance(0.2);
    ASSERT_EQ(Rows(LC::kRichGrid).size(), 2u);
    EXPECT_EQ(testing_support::LabelText(at(Rows(LC::kRichGrid)[1], "2")), "Hà");

    // An answer without the "top" array counts as an empty list and clears the rows.
    ASSERT_TRUE(Deliver("top_rich", ParamObject{}));
    client->Advance(0.1);
    EXPECT_TRUE(Rows(LC::kRichGrid).empty());
}

TEST_F(LobbyTest, TheLobbyTakesOneAnswerAFrameOldestFirstAndOnlyInTheLobby) {
    EnterLobbyWithInfo();
    // The lobby takes one item a frame, so anything left over from entering it would shift the
    // frames counted below.
    client->Frames(5);
    // The queued updates carry no amounts; the labels are filled from these values, which
    // therefore have to be set first.
    Config::__MONEY__ = 42;
    Config::__DIAMOND__ = 7;
    // The oldest item is one that no screen takes. It must not hold up the gold update behind it,
    // which is still handled in the first frame.
    Connector::QueueResponse("public_message");
    Connector::QueueResponse("update_money_now");
    Connector::QueueResponse("update_diamond_now");
    client->Frame();
    EXPECT_EQ(Text(LC::kGoldLabel), "42");
    EXPECT_NE(Text(LC::kDiamondLabel), "7") << "one item a frame";
    client->Frame();
    EXPECT_EQ(Text(LC::kDiamondLabel), "7");
    EXPECT_EQ(Queued("public_message"), 1) << "what no screen takes stays";

    // The login screen's loop does not offer the lobby's answers.
    Tap(LC::kBackButton);
    ASSERT_TRUE(Pump([&] { return Screen() != nullptr; }));
    Connector::QueueResponse("update_money_now");
    client->Frames(3);
    EXPECT_EQ(Queued("update_money_now"), 1);
}

TEST_F(LobbyTest, TheMainLoopOffersTheQueueToTheScreenOfItsState) {
    // On the login screen only the login controller polls.
    OpenLogin(false);
    ParamObject refused;
    refused.PutBool("is_success", false).PutUtfString("reason", "Tên đăng nhập đã tồn tại");
    // Queued ahead of the register answer on purpose: an item meant for another screen must be
    // passed over without blocking the one behind it.
    Connector::QueueResponse("update_money_now");
    Connector::QueueResponse("register", refused);
    client->Frames(3);
    EXPECT_EQ(Queued("register"), 0);
    EXPECT_EQ(ToastText(), "Tên đăng nhập đã tồn tại");
    EXPECT_EQ(Queued("update_money_now"), 1) << "the lobby's answer waits";
    // The waiting money update would otherwise be taken by the lobby later and blur the counts of
    // the same command below.
    Connector::ClearResponsesForTest();

    // In the lobby the lobby polls, and what the connection hands over at the end of a
    // frame is taken in the next one.
    const ParamObject info = UserInfo();
    // Prepared before the login button is pressed, because the lobby asks for the account data
    // once it is entered.
    peer.QueueAnswer("lobby.user_info", {"user_info", info, false});
    peer.AddAccount("alice01", "secret1");
    TypeInto("0.0", "alice01");
    TypeInto("0.1", "secret1");
    Press("0.4");
    // Waiting for the account's balance to appear makes sure that this answer has been handled and
    // cannot overwrite the "5" expected later.
    ASSERT_TRUE(Pump([&] { return InLobby() && Text(LC::kGoldLabel) == "1.234.567"; }));
    Config::__MONEY__ = 5;
    peer.PushExtensionResponse("update_money_now", ParamObject{});
    // Pushed through the peer, the update arrives after the lobby has polled in that frame, so the
    // pump stops with it still queued. The single frame that follows must take it.
    ASSERT_TRUE(Pump([&] { return Queued("update_money_now") == 1; }));
    client->Frame();
    EXPECT_EQ(Queued("update_money_now"), 0);
    EXPECT_EQ(Text(LC::kGoldLabel), "5");
    Connector::QueueResponse("register", refused);
    client->Frames(3);
    EXPECT_EQ(Queued("register"), 1) << "the login screen is gone";

    // At a table the lobby's answers wait.
    client->hub()->m_GameState = __GAME_PLAY__;
    // No table is joined here: setting the state and destroying the lobby is enough, as it is the
    // state that decides which screen is offered the queue.
    lobby().Destroy();
    Connector::QueueResponse("update_diamond_now");
    client->Frames(3);
    EXPECT_EQ(Queued("update_diamond_now"), 1);
}
