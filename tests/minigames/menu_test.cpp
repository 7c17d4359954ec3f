// The mini-game menu through the running client against the loopback peer: the floating
// button and its fan, the open requests, the answers that name the rooms, the room joins
// beside the lobby, the lobby's tiles, and the depth order of the mini-game panels.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/Config.h"
#include "core/GameID.h"
#include "core/SceneObjectManager.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MiniGames.h"
#include "minigames/MiniPokerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/MinigamesPanelController.h"
#include "minigames/SlotmachineController.h"
#include "platform/net/Protocol.h"
#include "platform/ui/Input.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiInput.h"

using namespace lobby_test;
using platform::Vector3;
using platform::net::protocol::MessageKind;
using Menu = ButtonMiniGamesController;

namespace {

// One of the three games that ask the server for their room.
struct AskedGame {
    // Used as the trace text of a failing loop, not compared with anything.
    const char* name;
    const char* entry;  // the menu entry
    const char* tile;   // the lobby tile
    // Sent to the zone without parameters. The answer is the command whose room_name says which
    // room to join.
    const char* request;
    const char* answer;
    // Lets a test press the entry a second time after the first press has folded the menu and the
    // entry can no longer be touched.
    void (Menu::*open)(GameObject*);
    // Points at the process-wide flag of the game, which is clear before the answer, set when it
    // is taken and cleared again if the join fails.
    bool* flag;
    platform::net::RoomHandle* room;  // where its controller keeps the joined room
};

// The initializer calls Instance() on three controllers before the first test runs, and the stored
// addresses stay valid because the controllers are not recreated between tests. The order of the
// rows matters too: the poll test compares the menu's answer table with it.
const AskedGame kAskedGames[] = {
    {"Mini Poker", "0.0.1", "MINI_POKER", "lobby.play_minipoker", "play_minipoker",
     &Menu::BtMiniPokerOnClick, &Config::__TURN_ON_MINI_POKER__,
     &MiniPokerController::Instance().mRoom},
    {"slot machine", "0.0.2", "SLOT", "lobby.play_slotmachine", "play_slotmachine",
     &Menu::BtSlotmachineOnClick, &Config::__TURN_ON_SLOTMACHINE__,
     &SlotmachineController::Instance().m_Room},
    {"Bầu Cua", "0.0.3", "BAU_CUA", "lobby.play_baucua", "play_baucua", &Menu::BtBauCuaOnClick,
     &Config::__TURN_ON_MINI_BAU_CUA__, &MiniGameBauCuaController::Instance().mRoom},
};

ParamObject RoomAnswer(const std::string& roomName) {
    ParamObject answer;
    answer.PutUtfString("room_name", roomName);
    return answer;
}

// Runs the whole client, so a press travels from the touch through the menu to the peer and the
// result comes back the same way. Tests wait for it with Pump instead of counting frames, except
// where they check that nothing happens.
class MenuTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Controllers live for the whole process; tests may share one outside ctest.
        MiniTaiXiuController::Instance().mRoom = {};
        MiniPokerController::Instance().mRoom = {};
        SlotmachineController::Instance().m_Room = {};
        MiniGameBauCuaController::Instance().mRoom = {};
    }

    static Menu& menu() { return Menu::Instance(); }
    static GameObject* MenuObject() { return menu().m_ScreenObject.Get(); }
    // Null both when the menu is not built and when the path leads nowhere, so PressMenu can
    // report a failed touch instead of crashing.
    static GameObject* M(const std::string& path) {
        GameObject* root = MenuObject();
        if (!root) return nullptr;
        platform::Transform* t = platform::FindChildByPath(root->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    static GameObject* Fan() { return M(Menu::kMenu); }
    static Vector3 FanScale() { return Fan()->transform()->localScale; }
    // The turn is about z, the axis out of the screen: 0 when the fan is open and 180 when it is
    // closed.
    static float FanTurn() { return Fan()->transform()->localEulerAngles.z; }
    // Counts scale and rotation tweens alike through their common base. Destroyed ones are left
    // out, since they can still be in the component list.
    static int TweensOnFan() {
        int n = 0;
        for (const auto& c : Fan()->AllComponents())
            n += dynamic_cast<platform::ui::Tweener*>(c.get()) != nullptr && !c->IsDestroyed();
        return n;
    }

    // Touches the entry as a player would, so it fails when the fan is closed or something lies
    // over the entry. The failure ends this helper; the calling test goes on.
    void PressMenu(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(M(path))) << "menu child " << path << " not touchable";
    }
    // Opens the menu and waits until the fan stands open.
    void OpenMenu() {
        PressMenu(Menu::kToggleButton);
        // The extra 0.05 s makes sure that the last step of the tween was applied, so the scale
        // can be compared exactly.
        client->Advance(Menu::kMenuTime + 0.05);
        ASSERT_EQ(FanScale(), (Vector3{1, 1, 1}));
    }

    // An open game's panel lies over the lobby and the menu, as it does for the player: it
    // is dragged off the screen before the next touch of what lies below it.
    static void DragOpenPanelsAside() {
        // Panels are direct children of this root and are recognised by the names in the table of
        // mini games. Without a root the inner loop does not run. The 1400 units exceed the width
        // of the screen, so a panel ends outside wherever it stood.
        platform::Transform* ui = SceneObjectManager::Instance().UIPanelTransform();
        for (const MiniGameEntry& game : MiniGames())
            for (int i = 0; ui && i < ui->childCount(); ++i)
                if (GameObject* panel = ui->GetChild(i)->gameObject(); panel->name() == game.panel)
                    testing_support::Drag(panel, {1400, 0});
    }

    // Includes the join of the lobby itself, so tests remember the count before a press and
    // compare with that.
    std::vector<test::PeerRequest> Joins() const { return peer.Requests(MessageKind::JoinRoom); }
    static std::string JoinName(const test::PeerRequest& r) {
        return r.payload.GetUtfString(platform::net::protocol::key::kName);
    }
    // Asks the peer for its list of rooms, which shows what really was joined and not what the
    // client believes.
    bool InRoom(const std::string& name) const {
        const auto rooms = peer.RoomsOf(1);
        return std::find(rooms.begin(), rooms.end(), name) != rooms.end();
    }
    // Every join of a mini game keeps the client where it was.
    void ExpectJoinStays(const test::PeerRequest& join) {
        // An ordinary join could take the client out of the room it is in. With this value it
        // stays in the lobby and in the rooms of the other games.
        EXPECT_EQ(join.payload.GetInt(platform::net::protocol::key::kLeave),
                  platform::net::protocol::kLeaveNoRoom)
            << JoinName(join);
        // The key itself must be missing; an empty password would not do.
        EXPECT_FALSE(join.payload.ContainsKey(platform::net::protocol::key::kPassword));
    }
};

}  // namespace

// ---- The menu and its animation ----

TEST_F(MenuTest, AfterLoginTheMenuStandsClosedAboveTheLobbyAndTakesNoTouchMeantForIt) {
    EnterLobbyWithInfo();
    ASSERT_NE(MenuObject(), nullptr) << "the menu is built after the login";
    EXPECT_EQ(MenuObject()->transform()->parent(),
              SceneObjectManager::Instance().UIPanelTransform());
    EXPECT_FALSE(menu().isShowGame);
    EXPECT_EQ(FanScale(), (Vector3{0, 0, 0}));
    // The menu has to fit between two groups of panels, and both limits are exclusive: 61 to 69
    // would pass.
    const int depth = platform::ui::Panel::Of(MenuObject())->depth;
    EXPECT_GT(depth, 60) << "above the lobby's boards and the notice banner";
    EXPECT_LT(depth, 70) << "below the win popup, the wait mask, the dialog and the toast";

    // Nothing of the closed fan is touchable anywhere on the screen.
    for (float x = -636; x <= 636; x += 12) {
        for (float y = -356; y <= 356; y += 12) {
            const platform::ui::TouchArea* hit = platform::ui::Input::HitTest({x, y});
            if (hit == nullptr) continue;
            // Climbs from the area that was hit to the root, because the areas sit on the entries
            // deep inside the fan and not on the fan itself.
            for (platform::Transform* t = hit->transform(); t != nullptr; t = t->parent())
                ASSERT_NE(t->gameObject(), Fan())
                    << "the closed fan takes a touch at " << x << ", " << y;
        }
    }
    // Every tile and the bottom buttons of the lobby still take their own touches.
    for (const char* tile : {"TLMN", "TLDL", "SAM", "BA_CAY", "POKER", "XOC_DIA", "TAI_XIU",
                             "BAU_CUA", "MINI_POKER", "SLOT", "VQMM"}) {
        // The centre of each tile must give back that very tile, so an area of the menu lying over
        // it would be noticed.
        const auto* area = Tile(tile)->GetComponent<platform::ui::TouchArea>();
        EXPECT_EQ(platform::ui::Input::HitTest(area->WorldCenter()), area) << tile;
    }
    for (const char* button : {LobbyController::kSettingButton, LobbyController::kDksdButton,
                               LobbyController::kBackButton}) {
        const auto* area = L(button)->GetComponent<platform::ui::TouchArea>();
        EXPECT_EQ(platform::ui::Input::HitTest(area->WorldCenter()), area) << button;
    }
}

TEST_F(MenuTest, TheButtonOpensAndClosesTheFanAndASecondPressTurnsItBackFromWhereItStands) {
    EnterLobbyWithInfo();
    PressMenu(Menu::kToggleButton);
    EXPECT_TRUE(menu().isShowGame);
    // Half of the 0.2 s. The bounds lie around a scale of 0.5 and a turn of 90 degrees and leave
    // room for the length of a frame.
    client->Advance(0.1);
    EXPECT_GT(FanScale().x, 0.3f);
    EXPECT_LT(FanScale().x, 0.7f);
    EXPECT_GT(FanTurn(), 50.0f);
    EXPECT_LT(FanTurn(), 130.0f);
    // Adds up to 0.22 s, just beyond the end, so the final values are compared without tolerance.
    client->Advance(0.12);
    EXPECT_EQ(FanScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(FanTurn(), 0.0f);
    EXPECT_EQ(TweensOnFan(), 0) << "the tweens remove themselves";
    // Open, every entry is touchable.
    for (int i = 0; i < Menu::kEntryCount; ++i) {
        const std::string entry = "0.0." + std::to_string(i);
        const auto* area = M(entry)->GetComponent<platform::ui::TouchArea>();
        EXPECT_EQ(platform::ui::Input::HitTest(area->WorldCenter()), area) << entry;
    }

    PressMenu(Menu::kToggleButton);
    EXPECT_FALSE(menu().isShowGame);
    client->Advance(0.1);
    // Kept to prove that the next animation starts here. Starting from fully closed would make the
    // fan jump.
    const Vector3 half = FanScale();
    const float halfTurn = FanTurn();
    EXPECT_GT(half.x, 0.3f);
    EXPECT_LT(half.x, 0.7f);
    // Pressed again half way: one tween of each kind, from where the fan stands.
    PressMenu(Menu::kToggleButton);
    EXPECT_TRUE(menu().isShowGame);
    // One scale and one rotation tween. A third would mean that the closing animation was left
    // running and pulls the fan the other way.
    EXPECT_EQ(TweensOnFan(), 2);
    auto* scale = Fan()->GetComponent<platform::ui::TweenScale>();
    auto* turn = Fan()->GetComponent<platform::ui::TweenRotation>();
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(turn, nullptr);
    // The scale and the turn must both begin at the values read a moment ago, while the targets
    // and the duration are those of an ordinary opening.
    EXPECT_EQ(scale->from, half);
    EXPECT_EQ(scale->to, (Vector3{1, 1, 1}));
    EXPECT_FLOAT_EQ(turn->from.z, halfTurn);
    EXPECT_EQ(turn->to, (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(scale->duration, 0.2f);
    EXPECT_FLOAT_EQ(turn->duration, 0.2f);
    // One frame moves the fan a small part of the way: from at most 0.7 it has to stay below 0.8,
    // and it must not fall below where it stood.
    client->Frame();
    EXPECT_GE(FanScale().x, half.x) << "no jump back to closed";
    EXPECT_LT(FanScale().x, 0.8f) << "no jump to open";
    client->Advance(0.22);
    EXPECT_EQ(FanScale(), (Vector3{1, 1, 1}));

    PressMenu(Menu::kToggleButton);
    client->Advance(0.22);
    EXPECT_EQ(FanScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(FanTurn(), 180.0f) << "a half turn about the axis out of the screen";
    EXPECT_EQ(TweensOnFan(), 0);
}

TEST_F(MenuTest, ComingSoonEntriesToastForThreeSecondsAndLeaveTheMenuOpen) {
    EnterLobbyWithInfo();
    OpenMenu();
    for (const char* entry : {"0.0.4", "0.0.5", "0.0.6", "0.0.7"}) {
        SCOPED_TRACE(entry);
        // All four entries show the same text, so a toast left from the entry before would satisfy
        // the check.
        ClearToast();
        PressMenu(entry);
        ExpectToast("Comming soon!", 3);
        EXPECT_TRUE(menu().isShowGame);
        client->Frame();
        EXPECT_EQ(FanScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(TweensOnFan(), 0);
    }
    EXPECT_EQ(Joins().size(), 1u) << "only the lobby room was joined";
}

// ---- Opening the games ----

TEST_F(MenuTest, TaiXiuJoinsItsRoomBesideTheLobbyWithTheMaskAtOnce) {
    EnterLobbyWithInfo();
    OpenMenu();
    // This game asks the server for nothing first. Its room name is fixed, and the join goes out
    // with the press.
    const size_t joinsBefore = Joins().size();
    PressMenu("0.0.0");
    EXPECT_FALSE(menu().isShowGame) << "the menu folds away";
    EXPECT_TRUE(Config::__TURN_ON_TAI_XIU__) << "set at the press";
    EXPECT_TRUE(MaskShown()) << "the mask at once";
    ASSERT_TRUE(Pump([&] { return Joins().size() > joinsBefore; })) << "no join sent";
    EXPECT_EQ(JoinName(Joins().back()), "Room Minigame Tai Xiu");
    ExpectJoinStays(Joins().back());
    // The mask is taken away by the result of the join, so its end is the sign that the success
    // was handled.
    ASSERT_TRUE(Pump([&] { return !MaskShown(); })) << "the join's success did not arrive";
    // The exact list also fixes the order and shows that the lobby was not left.
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"The Lobby", "Room Minigame Tai Xiu"}));
    EXPECT_EQ(MiniTaiXiuController::Instance().mRoom.name, "Room Minigame Tai Xiu");
    EXPECT_TRUE(Config::__TURN_ON_TAI_XIU__);
    // Enough for the fold that began with the press, which takes 0.2 s.
    client->Advance(0.25);
    EXPECT_EQ(FanScale(), (Vector3{0, 0, 0}));

    // Open: the entry and the tile only fold the menu. The player moves the panel off
    // the tile first.
    ASSERT_TRUE(MiniTaiXiuController::Instance().IsPanelOpen());
    // Setting the position directly leaves the panel open and out of the way. Closing it would
    // clear the very condition that this part tests.
    MiniTaiXiuController::Instance().m_ScreenObject->transform()->localPosition = {0, 1000, 0};
    OpenMenu();
    PressMenu("0.0.0");
    TapTile("TAI_XIU");
    client->Frames(5);
    EXPECT_FALSE(menu().isShowGame);
    EXPECT_FALSE(MaskShown());
    // One more than before the first press, so neither the entry nor the tile sent a second join.
    EXPECT_EQ(Joins().size(), joinsBefore + 1) << "nothing is joined again";
}

// The lobby's own join can still be unanswered when a game is opened; its success then
// comes through the menu's slots and must not open the game in the lobby's room.
TEST_F(MenuTest, TheSuccessOfAJoinTheMenuNeverAskedForOpensNoGame) {
    EnterLobbyWithInfo();
    // The peer keeps silent, so the join stays pending and the test decides which results arrive
    // and in which order.
    peer.SetAnswerJoins(false);
    menu().BtTaiXiuOnClick(nullptr);
    ASSERT_TRUE(menu().HasPendingJoin());
    // A success for another room. The menu has to compare the room's name with the join it asked
    // for; taking the first success to come would give the game the lobby's room.
    platform::net::GameEvent lobbyJoined(platform::net::EventKind::RoomJoin);
    lobbyJoined.Set("room", platform::net::RoomHandle{1, "The Lobby"});
    Connector::Instance().OnJoinRoomCallback(lobbyJoined);
    EXPECT_FALSE(MiniTaiXiuController::Instance().IsPanelOpen());
    EXPECT_TRUE(menu().HasPendingJoin()) << "the game's own join still waits";
    EXPECT_TRUE(MaskShown());

    platform::net::GameEvent joined(platform::net::EventKind::RoomJoin);
    // The name matches this time, so the pending join is settled, the panel opens and the mask
    // goes.
    joined.Set("room", platform::net::RoomHandle{7, "Room Minigame Tai Xiu"});
    Connector::Instance().OnJoinRoomCallback(joined);
    EXPECT_TRUE(MiniTaiXiuController::Instance().IsPanelOpen());
    EXPECT_EQ(MiniTaiXiuController::Instance().mRoom.name, "Room Minigame Tai Xiu");
    EXPECT_FALSE(MaskShown());
    // The panel was opened by a hand-made event and not by a real join, so the test puts the panel
    // and the flag back itself.
    MiniTaiXiuController::Instance().Destroy(false);
    Config::__TURN_ON_TAI_XIU__ = false;
}

TEST_F(MenuTest, AFailedTaiXiuJoinClearsTheFlagAndTheMaskSoTheNextPressTriesAgain) {
    EnterLobbyWithInfo();
    // The refusal stays in force for later joins as well, which the second attempt below depends
    // on.
    peer.RefuseRoom("Room Minigame Tai Xiu", "Phòng đầy", 3);
    const size_t joinsBefore = Joins().size();
    ClearToast();
    DragOpenPanelsAside();
    TapTile("TAI_XIU");
    EXPECT_TRUE(Config::__TURN_ON_TAI_XIU__);
    EXPECT_TRUE(MaskShown());
    // The flag is set by the press, so its clearing shows that the refusal has been handled. The
    // mask and the room are checked after that.
    ASSERT_TRUE(Pump([&] { return !Config::__TURN_ON_TAI_XIU__; })) << "the refusal did not arrive";
    EXPECT_FALSE(MaskShown());
    ExpectNoToast();
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"The Lobby"});
    EXPECT_EQ(MiniTaiXiuController::Instance().mRoom.name, "");

    TapTile("TAI_XIU");
    // Two joins since the start: a flag left set by the first failure would make the tile believe
    // that the game is open and send nothing.
    ASSERT_TRUE(Pump([&] { return Joins().size() == joinsBefore + 2; })) << "not tried again";
    EXPECT_TRUE(Pump([&] { return !Config::__TURN_ON_TAI_XIU__ && !MaskShown(); }));
}

TEST_F(MenuTest, AskedGamesSendTheirRequestAndJoinTheRoomTheirFirstAnswerNames) {
    EnterLobbyWithInfo();
    for (const auto& g : kAskedGames) {
        SCOPED_TRACE(g.name);
        OpenMenu();
        PressMenu(g.entry);
        EXPECT_FALSE(menu().isShowGame);
        EXPECT_FALSE(*g.flag) << "clear until the answer";
        EXPECT_FALSE(MaskShown()) << "no mask before the answer";
        // A second press before the answer asks again.
        (menu().*g.open)(nullptr);
        ASSERT_TRUE(WaitSent(g.request, 2));
        for (const auto& sent : Sent(g.request)) {
            EXPECT_FALSE(sent.Room().has_value()) << "to the zone";
            EXPECT_TRUE(sent.Params().Keys().empty());
        }
        EXPECT_FALSE(*g.flag);
        EXPECT_FALSE(MaskShown());

        // Built from the answer's command, so each game gets a different room and a mix-up between
        // the controllers would show.
        const std::string room = std::string(g.answer) + "_room_7";
        const size_t joinsBefore = Joins().size();
        // Handed straight to the menu: the loopback join can be answered within the frame
        // that takes the answer, and the mask would be gone before a frame ends.
        ASSERT_TRUE(menu().UpdateResponse(g.answer, RoomAnswer(room)));
        EXPECT_TRUE(*g.flag);
        EXPECT_TRUE(MaskShown()) << "the mask covers the join";
        // Waits for both ends: the peer lists the room, and the client has handled the result and
        // dropped the mask.
        ASSERT_TRUE(Pump([&] { return InRoom(room) && !MaskShown(); })) << "not joined";
        ASSERT_EQ(Joins().size(), joinsBefore + 1);
        EXPECT_EQ(JoinName(Joins().back()), room);
        ExpectJoinStays(Joins().back());
        EXPECT_EQ(g.room->name, room);
        EXPECT_TRUE(InRoom("The Lobby"));

        // The answer to the second request is taken and changes nothing.
        ASSERT_TRUE(Deliver(g.answer, RoomAnswer("another_room")));
        // A wrong join would go out within these frames, before the counts are compared.
        client->Frames(5);
        EXPECT_EQ(Joins().size(), joinsBefore + 1);
        EXPECT_EQ(g.room->name, room);
        EXPECT_FALSE(MaskShown());
        EXPECT_TRUE(*g.flag);

        // Open: the entry only folds the menu.
        const size_t asked = Sent(g.request).size();
        // The panel opened by the join covers the menu, and the press has to reach the button
        // below it.
        DragOpenPanelsAside();
        OpenMenu();
        PressMenu(g.entry);
        client->Frames(5);
        EXPECT_FALSE(menu().isShowGame);
        EXPECT_EQ(Sent(g.request).size(), asked);
        // Its panel goes as the hub removes it (flag and room kept): the next game's
        // entry lies under it.
        MiniGameOfTile(g.tile)->destroy();
    }
    // The menu writes the room name to the log when it takes the answer for Bầu Cua, here the name
    // built above for the third row.
    EXPECT_TRUE(LogHolds("_______BAU CUA ROOM NAME: play_baucua_room_7"));
}

TEST_F(MenuTest, TheLobbyTilesOpenTheGamesAsTheEntriesDoAndLeaveAClosedMenuClosed) {
    EnterLobbyWithInfo();
    for (const auto& g : kAskedGames) {
        SCOPED_TRACE(g.tile);
        DragOpenPanelsAside();
        TapTile(g.tile);
        EXPECT_FALSE(menu().isShowGame);
        ASSERT_TRUE(WaitSent(g.request));
        // Opening a game folds the menu, also when it was never opened. Two frames would be enough
        // for a wrongly started animation to show some of the fan.
        client->Frames(2);
        EXPECT_EQ(FanScale(), (Vector3{0, 0, 0})) << "the closing of a closed menu shows nothing";
        const std::string room = std::string(g.tile) + "_room";
        // Sent by the peer this time, so the answer passes through the connection and the queue
        // before the menu takes it.
        peer.PushExtensionResponse(g.answer, RoomAnswer(room));
        ASSERT_TRUE(Pump([&] { return InRoom(room) && !MaskShown(); })) << "not joined";
        EXPECT_TRUE(*g.flag);
        EXPECT_EQ(g.room->name, room);
        // The next game's tile lies under this one's panel.
        MiniGameOfTile(g.tile)->destroy();
    }
    DragOpenPanelsAside();
    TapTile("TAI_XIU");
    EXPECT_TRUE(Config::__TURN_ON_TAI_XIU__);
    ASSERT_TRUE(Pump([&] { return InRoom("Room Minigame Tai Xiu") && !MaskShown(); }));
    // The tiles of the three asked games and of Tài Xỉu add four rooms to the lobby, and none of
    // the joins replaced an earlier room.
    EXPECT_EQ(peer.RoomsOf(1).size(), 5u) << "the lobby and the four games' rooms";
}

TEST_F(MenuTest, AFailedJoinOfAnAskedGameClearsItsFlagAndTheMask) {
    EnterLobbyWithInfo();
    // The room is refused by its name, so the request and its answer still succeed and the failure
    // comes at the join.
    peer.RefuseRoom("bc_full", "full", 3);
    OpenMenu();
    PressMenu("0.0.3");
    ASSERT_TRUE(WaitSent("lobby.play_baucua"));
    // Taken before the answer is pushed, because the join follows as soon as the menu handles it.
    const size_t joinsBefore = Joins().size();
    peer.PushExtensionResponse("play_baucua", RoomAnswer("bc_full"));
    // The refusal can come within the frame that takes the answer: wait for the join itself.
    ASSERT_TRUE(Pump([&] { return Joins().size() > joinsBefore; })) << "no join sent";
    EXPECT_EQ(JoinName(Joins().back()), "bc_full");
    // The flag alone would not be enough here: it is also clear before the answer. The join seen
    // above rules that moment out.
    ASSERT_TRUE(Pump([&] { return !Config::__TURN_ON_MINI_BAU_CUA__ && !MaskShown(); }));
    EXPECT_FALSE(InRoom("bc_full"));
    EXPECT_EQ(MiniGameBauCuaController::Instance().mRoom.name, "");
}

// Two joins pending at once share the connection's one pair of join slots: each result
// still reaches the game that asked for it.
TEST_F(MenuTest, AnAnswerArrivingWhileTheTaiXiuJoinIsPendingOpensBothGamesInTheirOwnRooms) {
    EnterLobbyWithInfo();
    menu().BtTaiXiuOnClick(nullptr);
    // The answer is taken in the next frame, before the Tài Xỉu join's result comes in.
    Connector::QueueResponse("play_minipoker", RoomAnswer("mp_room"));
    ASSERT_TRUE(Pump([&] { return InRoom("Room Minigame Tai Xiu") && InRoom("mp_room"); }));
    // The peer lists a room before the client has handled the result, so the controller's own room
    // is awaited separately.
    ASSERT_TRUE(Pump([&] { return MiniPokerController::Instance().mRoom.name == "mp_room"; }));
    EXPECT_EQ(MiniTaiXiuController::Instance().mRoom.name, "Room Minigame Tai Xiu");
    EXPECT_TRUE(Config::__TURN_ON_TAI_XIU__);
    EXPECT_TRUE(Config::__TURN_ON_MINI_POKER__);
    EXPECT_FALSE(MaskShown());
}

// ---- The poll ----

TEST_F(MenuTest, TheMenuTakesOneOfItsAnswersAFrameInTheLobbyAndAtATableAndDeclinesOthers) {
    EnterLobbyWithInfo();
    for (const bool atTable : {false, true}) {
        SCOPED_TRACE(atTable ? "at a table" : "in the lobby");
        // Clears what the first round opened, so that the flags start clear again and the same
        // three answers can be taken a second time.
        client->hub()->ExitAllMinigames();
        if (atTable) {
            // Both the game id and the play state are set, which makes the hub run the frame as it
            // does at a table.
            Config::__GAME_ID__ = GameID::__POKER__;
            client->hub()->m_GameState = __GAME_PLAY__;
        }
        // Gives each round its own room names. Otherwise the rooms of the first round would
        // already meet the wait of the second.
        const std::string tag = atTable ? "t" : "l";
        // Stands at the head of the queue and is never taken. The menu has to look past it, or the
        // answers behind would be stuck.
        Connector::QueueResponse("not_for_the_menu");
        Connector::QueueResponse("play_slotmachine", RoomAnswer("slot_" + tag));
        // Slot machine, Mini Poker, Bầu Cua is not the order of the menu's table, so the checks
        // show that the order of arrival decides.
        Connector::QueueResponse("play_minipoker", RoomAnswer("mp_" + tag));
        Connector::QueueResponse("play_baucua", RoomAnswer("bc_" + tag));
        client->Frame();
        EXPECT_TRUE(Config::__TURN_ON_SLOTMACHINE__) << "the oldest it takes first";
        EXPECT_FALSE(Config::__TURN_ON_MINI_POKER__);
        EXPECT_FALSE(Config::__TURN_ON_MINI_BAU_CUA__);
        client->Frame();
        EXPECT_TRUE(Config::__TURN_ON_MINI_POKER__);
        EXPECT_FALSE(Config::__TURN_ON_MINI_BAU_CUA__);
        client->Frame();
        EXPECT_TRUE(Config::__TURN_ON_MINI_BAU_CUA__);
        // Three joins were pending together. Each controller must end with the room from its own
        // answer, whatever order the results came in.
        ASSERT_TRUE(Pump([&] {
            return SlotmachineController::Instance().m_Room.name == "slot_" + tag &&
                   MiniPokerController::Instance().mRoom.name == "mp_" + tag &&
                   MiniGameBauCuaController::Instance().mRoom.name == "bc_" + tag && !MaskShown();
        })) << "each game got its own room";
        // One such item per round, and the one from the first round is still there in the second.
        EXPECT_EQ(Queued("not_for_the_menu"), atTable ? 2 : 1) << "declined items stay";
    }
    // Commands of other takers and an empty one. The refusal has to be reported as false, because
    // the item then stays in the queue for someone else.
    for (const char* other : {"play_taixiu", "user_info", "minipoker_update_jackpot", ""})
        EXPECT_FALSE(menu().UpdateResponse(other, ParamObject{})) << other;
    // The menu's table holds exactly the answers of the asked games, each of them tried above.
    std::vector<std::string_view> answers;
    for (const auto& g : kAskedGames) answers.emplace_back(g.answer);
    // Compares the order too, so a new asked game needs its row at the same place in both tables.
    EXPECT_EQ(Menu::Answers().Commands(), answers);
}

TEST_F(MenuTest, TheMenuAndTheLobbyEachTakeOneItemInTheSameFrame) {
    EnterLobbyWithInfo();
    Connector::QueueResponse("update_money_now");
    Connector::QueueResponse("play_minipoker", RoomAnswer("mp_room"));
    Connector::QueueResponse("update_money_now");
    // One frame, two takers: the menu takes its answer and the lobby one of the two money updates.
    // If they shared a single turn, one of the two kinds would be left whole.
    client->Frame();
    EXPECT_TRUE(Config::__TURN_ON_MINI_POKER__);
    EXPECT_EQ(Queued("update_money_now"), 1) << "the lobby took one";
    EXPECT_EQ(Queued("play_minipoker"), 0);
}

TEST_F(MenuTest, AfterTheReturnToTheLoginScreenTheMenuIsGoneAndItsUpdateDoesNothing) {
    EnterLobbyWithInfo();
    // Set by hand to show that the return to the login clears it. A flag left behind would make
    // the game count as open after the next login.
    Config::__TURN_ON_MINI_POKER__ = true;
    client->hub()->BackToLogin();
    EXPECT_EQ(MenuObject(), nullptr);
    EXPECT_FALSE(Config::__TURN_ON_MINI_POKER__);
    Connector::QueueResponse("play_minipoker", RoomAnswer("mp_room"));
    // Called directly, to show that the controller itself does nothing without its menu object.
    // The answer has to stay queued, because taking it would join a room with no one logged in.
    menu().Update(1.0f / 60);
    EXPECT_EQ(Queued("play_minipoker"), 1);
    EXPECT_FALSE(Config::__TURN_ON_MINI_POKER__);
    // The state the flag has now does not matter, just that the press leaves it alone.
    const bool shown = menu().isShowGame;
    menu().BtMiniGamesOnClick(nullptr);
    EXPECT_EQ(menu().isShowGame, shown) << "no menu, no toggle";
}

// ---- Depth order of the panels ----

namespace {

// Needs no client or peer: the panels are bare objects, and the frame driver runs their start and
// passes the touches on.
class PanelOrderTest : public ::testing::Test {
  protected:
    // The depth plan asks these flags which games are open, so with all four set each game appears
    // in it.
    void SetUp() override {
        Config::__TURN_ON_SLOTMACHINE__ = Config::__TURN_ON_TAI_XIU__ = true;
        Config::__TURN_ON_MINI_POKER__ = Config::__TURN_ON_MINI_BAU_CUA__ = true;
    }
    // The flags are global, and tests that run later in the same process expect every game to be
    // closed.
    void TearDown() override {
        Config::__TURN_ON_SLOTMACHINE__ = Config::__TURN_ON_TAI_XIU__ = false;
        Config::__TURN_ON_MINI_POKER__ = Config::__TURN_ON_MINI_BAU_CUA__ = false;
    }
    // A panel root as the games' templates carry it: named after the panel, touchable.
    MinigamesPanelController* Panel(const std::string& name, platform::Vector3 at = {}) {
        GameObject* object = GameObject::Create(name);
        object->transform()->localPosition = at;
        object->AddComponent<platform::ui::TouchArea>()->size = {300, 200};
        auto* panel = object->AddComponent<MinigamesPanelController>();
        // This and the selection below get values that the start does not use. The later checks
        // for 215 and -1 therefore prove that it ran.
        panel->depthOrder = 0;  // the start sets it
        panel->gameSelected = 7;
        return panel;
    }
    using PD = MinigamesPanelController::PanelDepth;
    testing_support::FrameDriver driver;
};

}  // namespace

TEST_F(PanelOrderTest, TheTouchedPanelGoesToTheFrontAndTheOthersKeepTheirOrderBehind) {
    // The panels are 300 wide and their centres 600 apart, so they do not overlap and each click
    // reaches the panel it is meant for.
    auto* miniPoker = Panel("minipoker", {-300, 0, 0});
    auto* bauCua = Panel("baucua", {300, 0, 0});
    // The first frame runs the start of both panels.
    driver.Frame();
    EXPECT_EQ(miniPoker->depthOrder, 215);
    EXPECT_EQ(miniPoker->gameSelected, -1);

    ASSERT_TRUE(testing_support::Click(miniPoker->gameObject()));
    EXPECT_EQ(miniPoker->gameSelected, MinigamesPanelController::kMiniPoker);
    // Pairs of game and depth, the selected one first at 215. The others get 210 less 5 times
    // their own index: 210 for game 0, 205 for 1 and 195 for 3. The 200 of the selected game 2
    // stays unused, so the order behind does not depend on who is in front.
    EXPECT_EQ(miniPoker->DepthPlan(), (std::vector<PD>{{2, 215}, {0, 210}, {1, 205}, {3, 195}}));
    ASSERT_TRUE(testing_support::Click(bauCua->gameObject()));
    EXPECT_EQ(bauCua->gameSelected, MinigamesPanelController::kBauCua);
    EXPECT_EQ(bauCua->DepthPlan(), (std::vector<PD>{{3, 215}, {0, 210}, {1, 205}, {2, 200}}));
    EXPECT_EQ(miniPoker->gameSelected, MinigamesPanelController::kMiniPoker)
        << "each panel keeps its own selection";

    // Only open games are put behind; the selected one is set whatever its flag.
    Config::__TURN_ON_SLOTMACHINE__ = Config::__TURN_ON_MINI_BAU_CUA__ = false;
    EXPECT_EQ(bauCua->DepthPlan(), (std::vector<PD>{{3, 215}, {1, 205}, {2, 200}}));
}

TEST_F(PanelOrderTest, ANameOfNoGameSelectsNoneAndPutsEveryOpenPanelBehind) {
    struct Case {
        const char* name;
        int game;
    };
    // The names must match exactly, with upper and lower case told apart, so "Baucua" is no game
    // although "baucua" is.
    const Case cases[] = {{"slotmachine", 0}, {"taixiu", 1}, {"minipoker", 2},   {"baucua", 3},
                          {"Baucua", -1},     {"", -1},      {"TaiXiuPanel", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(MinigamesPanelController::GameOfPanel(c.name), c.game) << c.name;

    auto* other = Panel("board");
    driver.Frame();
    ASSERT_TRUE(testing_support::Click(other->gameObject()));
    EXPECT_EQ(other->gameSelected, -1);
    // With nothing selected no entry gets 215, and each of the four open games stands at its own
    // place behind.
    EXPECT_EQ(other->DepthPlan(), (std::vector<PD>{{0, 210}, {1, 205}, {2, 200}, {3, 195}}));
}

TEST_F(PanelOrderTest, ADragMovesThePanelAndSelectsIt) {
    auto* taiXiu = Panel("taixiu", {100, 50, 0});
    driver.Frame();
    // The panel follows the finger by the same distance: (100, 50) moved by (40, -30) gives (140,
    // 20).
    ASSERT_TRUE(testing_support::Drag(taiXiu->gameObject(), {40, -30}));
    // The press that begins the drag selects the panel, so no separate click is needed to bring it
    // to the front.
    EXPECT_EQ(taiXiu->gameSelected, MinigamesPanelController::kTaiXiu);
    const Vector3 at = taiXiu->transform()->localPosition;
    EXPECT_NEAR(at.x, 140, 0.01);
    EXPECT_NEAR(at.y, 20, 0.01);
    EXPECT_EQ(taiXiu->DepthPlan(), (std::vector<PD>{{1, 215}, {0, 210}, {2, 200}, {3, 195}}));
}
