// Connection faults from a hostile server: drops at each step of the login and after
// lobby requests, bytes that are no frame, and a kick during a pending join. Each ends
// in the disconnect dialog or a toast, with a way out; never a crash or a dead screen.
// Then the session faults found by the hostile run, one focused test each.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Connector.h"
#include "lobby/LobbyController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "platform/net/Protocol.h"
#include "tests/hostile/HostileFixture.h"

using namespace hostile_test;
using lobby_test::TestRoom;
using LC = LobbyController;
using platform::net::protocol::MessageKind;

namespace {

const std::vector<TestRoom> kRooms = {{"tlmn_a", 1, 1}, {"tlmn_b", 1, 2}};

class ConnectionFaults : public HostileFixture {
  protected:
    // The fault ends in the dialog, or in a toast with the mask gone; either way the
    // player can go on.
    void ExpectAnEnd(const std::string& what, std::chrono::milliseconds limit) {
        step = what;
        EXPECT_TRUE(Run([&] { return DialogShown() || (ToastShown() && !MaskShown()); }, limit))
            << "no dialog and no toast after " << what;
        EXPECT_TRUE(HasWayOut()) << "no way out after " << what;
        if (DialogShown()) LeaveThroughTheDialog();
    }
    // The whole login builds screens, and so does its end in the dialog: untimed.
    void PressLogin() {
        loggingIn = true;
        peer.AddAccount("alice01", "secret1");
        OpenLogin();
        Input("0.0")->SetValue("alice01");
        Input("0.1")->SetValue("secret1");
        Press("0.4");
    }
    static std::vector<std::uint8_t> Frame(MessageKind kind, const ParamObject& payload) {
        std::vector<std::uint8_t> frame;
        EXPECT_EQ(platform::net::protocol::EncodeMessage(kind, payload, frame),
                  platform::net::CodecError::None);
        return frame;
    }
};

TEST_F(ConnectionFaults, ADropAtEachStepOfTheLoginEndsInTheDialogOrAToast) {
    struct Case {
        const char* step;
        std::function<void(test::GamePeer&)> hold;
        std::function<bool(test::GamePeer&)> reached;
    };
    const Case cases[] = {
        {"the login answer pending", [](test::GamePeer& p) { p.SetAnswerLogins(false); },
         [](test::GamePeer& p) { return !p.Requests(MessageKind::Login).empty(); }},
        {"the lobby room's join pending", [](test::GamePeer& p) { p.SetAnswerJoins(false); },
         [](test::GamePeer& p) { return !p.Requests(MessageKind::JoinRoom).empty(); }},
        {"the first lobby request pending", [](test::GamePeer&) {},
         [](test::GamePeer& p) { return !p.ExtensionRequests("lobby.user_info").empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        client.reset();
        peer.AcceptLogins();
        peer.SetAnswerLogins(true);
        peer.SetAnswerJoins(true);
        c.hold(peer);
        ClearToast();
        const size_t sessions = peer.AcceptedSessions();
        PressLogin();
        ASSERT_TRUE(Run([&] { return c.reached(peer) && peer.AcceptedSessions() > sessions; }));
        peer.DropConnections();
        ExpectAnEnd(std::string("a drop with ") + c.step, std::chrono::seconds(10));
    }
}

TEST_F(ConnectionFaults, ADropAfterEachLobbyRequestEndsInTheDialog) {
    struct Case {
        const char* tile;
        const char* request;
    };
    for (const Case& c :
         {Case{"TLMN", "lobby.get_full_list_table"}, Case{"VQMM", "lobby.get_wheel_spin_info"}}) {
        SCOPED_TRACE(c.request);
        LogInAgain();
        const size_t before = Sent(c.request).size();
        TapTile(c.tile);
        ASSERT_TRUE(Run([&] { return Sent(c.request).size() > before; }));
        peer.DropConnections();
        ExpectAnEnd(std::string("a drop after ") + c.request, std::chrono::seconds(10));
    }
}

TEST_F(ConnectionFaults, BytesThatAreNoFrameEndInTheDialog) {
    ParamObject info = lobby_test::UserInfo();
    const std::vector<std::uint8_t> whole = Frame(MessageKind::ExtensionResponse, [&] {
        ParamObject p;
        p.PutUtfString("cmd", "user_info");
        p.PutParamObject("params", info);
        return p;
    }());
    // The header claims three bytes fewer than the body holds: the body ends early.
    std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 3);
    const uint32_t shorter = static_cast<uint32_t>(truncated.size() - 4);
    for (int i = 0; i < 4; ++i) truncated[i] = static_cast<std::uint8_t>(shorter >> (24 - 8 * i));
    // A header promising more than a pong brings: the next pong completes it with junk.
    std::vector<std::uint8_t> partial = {0, 0, 0, 24, 0x12, 0x34, 0x56};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds limit;
    };
    const Case cases[] = {
        {"garbage", {0, 0, 0, 6, 0xde, 0xad, 0xbe, 0xef, 0xff, 0x00}, std::chrono::seconds(10)},
        {"a truncated frame", truncated, std::chrono::seconds(10)},
        {"an oversized length header", {0xff, 0xff, 0xff, 0xf0, 1, 2}, std::chrono::seconds(10)},
        {"a partial frame that never completes", partial, std::chrono::seconds(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogInAgain();
        peer.SetAnswerPings(true);
        peer.SendRaw(c.bytes);
        ExpectAnEnd(c.what, c.limit);
    }
}

TEST_F(ConnectionFaults, AKickDuringAPendingJoinEndsInTheDialog) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", kRooms);
    peer.SetAnswerJoins(false);
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[0]));
    ASSERT_TRUE(Run([&] { return peer.Requests(MessageKind::JoinRoom).size() >= 2; }));
    peer.Kick("kicked");
    ExpectAnEnd("a kick during a pending join", std::chrono::seconds(10));
}

// ---- Session faults ----

class SessionFaults : public ConnectionFaults {};

// An answer queued in one session stays queued when the lobby goes; the next login's
// lobby must not act on it.
TEST_F(SessionFaults, AStaleAnswerOfAnEarlierConnectionNeverReachesTheNextLogin) {
    EnterLobbyWithInfo();
    // The lobby takes one answer a frame: the messages ahead keep the last one queued.
    for (int i = 0; i < 5; ++i) {
        ParamObject count;
        count.PutInt("number_not_read", i);
        peer.PushExtensionResponse("new_message", count);
    }
    peer.PushExtensionResponse("user_info", lobby_test::UserInfo(1, 1, 0));
    ASSERT_TRUE(Run([&] { return Queued("user_info") > 0; }));
    Tap(LC::kBackButton);
    ASSERT_TRUE(Run([&] { return LoginUsable() && peer.OpenSessions() == 0; }));

    Input("0.0")->SetValue("alice01");
    Input("0.1")->SetValue("secret1");
    Press("0.4");
    ASSERT_TRUE(Run([&] { return LobbyUsable() && !peer.RoomsOf(2).empty(); }))
        << "the second login did not reach the lobby: sessions " << peer.AcceptedSessions()
        << ", logins " << peer.Requests(MessageKind::Login).size() << ", joins "
        << peer.Requests(MessageKind::JoinRoom).size() << ", login screen " << LoginUsable()
        << ", mask " << MaskShown() << ", dialog " << DialogShown();
    RunFrames(30);
    EXPECT_FALSE(DialogShown()) << "the old session's inactive account ended the new one";
    EXPECT_EQ(peer.OpenSessions(), 1u);
}

// A login answer has no place in the lobby; if the client ends the connection on it, it
// says so with the dialog instead of leaving a lobby that cannot reach the server.
TEST_F(SessionFaults, ARefusedLoginAnswerInTheLobbyNeverLeavesADeadLobby) {
    EnterLobbyWithInfo();
    ParamObject refused;
    refused.PutBool("success", false);
    refused.PutUtfString("errorMessage", "wrong user name or password");
    refused.PutInt("errorCode", 1);
    peer.SendRaw(Frame(MessageKind::LoginAnswer, refused));
    RunFrames(5);
    Run([&] { return DialogShown() || peer.OpenSessions() == 0; }, std::chrono::seconds(2));
    RunFrames(5);
    EXPECT_TRUE(DialogShown() || Connector::Instance().IsConnected())
        << "the connection ended without the dialog";
}

// Register pressed again while its answer is pending, then refused: the refusal ends the
// wait and the player can try again.
TEST_F(SessionFaults, RegisterPressedTwiceThenRefusedTakesTheMaskAway) {
    OpenLogin();
    Register("takenname", "pass123");
    ASSERT_TRUE(Run([&] { return !peer.ExtensionRequests("lobby.register").empty(); }));
    Press("1.4");
    RunFrames(5);
    ParamObject answer;
    answer.PutBool("is_success", false);
    answer.PutUtfString("reason", "Tên tài khoản đã tồn tại");
    peer.PushExtensionResponse("register", answer);
    ASSERT_TRUE(Run([&] { return ToastText() == "Tên tài khoản đã tồn tại"; }));
    EXPECT_TRUE(Run([&] { return !MaskShown(); })) << "the wait mask stayed up";
    EXPECT_TRUE(LoginUsable());
}

// A mini-game tile and a table row in one frame: the mini game's room join is not the
// table's, so a refused table leaves the lobby in place.
TEST_F(SessionFaults, AMiniGameTileAndATableRowInOneFrameKeepTheLobby) {
    EnterLobbyWithInfo();
    OpenRoomList("TLMN", kRooms);
    peer.RefuseRoom("tlmn_a", "Bàn đã đầy", 20);
    ParamObject room;
    room.PutUtfString("room_name", "minipoker_1");
    peer.QueueAnswer("lobby.play_minipoker", {"play_minipoker", room, false});
    lobby().ChooseGame(Tile("MINI_POKER"));
    ASSERT_TRUE(testing_support::Click(Rows(LC::kRoomGrid)[0]));
    // The table's join started first: the mini game's room answer, arriving while it waits,
    // joins nothing, and the refusal of the table leaves the lobby as it was.
    ASSERT_TRUE(Run([&] { return !peer.ExtensionRequests("lobby.play_minipoker").empty(); }));
    ASSERT_TRUE(Run([&] { return !MaskShown(); })) << "the table's refusal never came";
    const auto rooms = peer.RoomsOf(1);
    EXPECT_EQ(std::find(rooms.begin(), rooms.end(), "minipoker_1"), rooms.end());
    RunFrames(30);
    EXPECT_TRUE(LobbyUsable()) << "the lobby was torn down as if the table had been joined";
}

}  // namespace
