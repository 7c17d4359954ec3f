// Screen switching through the hub after a login: the lobby's requests and room, the way
// back from a table, the closing of the mini games and the return to the login screen.
#include "tests/account/LoginFixture.h"

#include "core/GameID.h"
#include "core/SceneObjectManager.h"
#include "core/SystemDialogController.h"

using namespace login_test;

namespace {

// Checks what the hub sends, shows and clears as the player moves between the login, the lobby and
// a table. The tests build on LogIntoLobby, which leaves session 1 connected and in its room; they
// then act on the hub or the peer and pump frames until the effect shows. The mini game flags and
// the share link are static Config fields, so a test sets them after the login, just before the
// call under test. Effects inside a hub call are checked at once, those that need the network only
// after pumping.
class SwitchingTest : public LoginFixture {
  protected:
    // Logs in with an account and waits until the lobby has joined "The Lobby".
    void LogIntoLobby() {
        // The peer gets the same name and password that are typed below, so the login it receives
        // is one it accepts.
        peer.AddAccount("alice01", "secret1");
        OpenLogin();
        TypeInto("0.0", "alice01");
        TypeInto("0.1", "secret1");
        Press("0.4");
        // The login hides the mask at once; the lobby room is joined after the first requests.
        ASSERT_TRUE(Pump([&] { return InLobby() && !MaskShown() && !peer.RoomsOf(1).empty(); }))
            << "the lobby did not open";
    }
    // The count runs over the whole test, not since the last call: a second opening of the lobby
    // raises "lobby.user_info" from 1 to 2.
    std::vector<test::PeerRequest> Sent(const std::string& cmd) {
        return peer.ExtensionRequests(cmd);
    }
    // Looks only at direct children of the UI panel and adds 1 for each exact name match. Without
    // a panel the result is 0.
    int ChildrenNamed(const std::string& name) {
        int n = 0;
        platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
        for (int i = 0; panel && i < panel->childCount(); ++i)
            n += panel->GetChild(i)->gameObject()->name() == name;
        return n;
    }
};

}  // namespace

TEST_F(SwitchingTest, AfterLoginTheLobbyAsksForTheUserAndTheRichestAndJoinsTheLobbyRoom) {
    // The helper returns only after the room is joined, which follows the first requests, so these
    // can be counted without pumping again.
    LogIntoLobby();
    EXPECT_EQ(Sent("lobby.top_rich").size(), 1u);
    const auto info = Sent("lobby.user_info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_FALSE(info[0].Room().has_value()) << "to no room";
    EXPECT_EQ(info[0].Params().GetUtfString("package_game"), "com.Pelk.Vemo.Tamzo");
    EXPECT_FALSE(info[0].Params().ContainsKey("avatar")) << "no stored avatar_fb";
    EXPECT_FALSE(info[0].Params().ContainsKey("nick_name")) << "not a social login";
    EXPECT_EQ(peer.RoomsOf(1), std::vector<std::string>{"The Lobby"});
}

TEST_F(SwitchingTest, ANormalLoginSendsTheStoredSocialAvatarOnlyWhenLongerThanFive) {
    Boot();
    // The value must be stored before the login, as the lobby's first "lobby.user_info" carries
    // it. Its 22 characters are well over the limit of five.
    platform::Preferences::SetString("avatar_fb", "http://a.example/p.jpg");
    LogIntoLobby();
    ASSERT_TRUE(Pump([&] { return !Sent("lobby.user_info").empty(); }));
    EXPECT_EQ(Sent("lobby.user_info")[0].Params().GetUtfString("avatar"), "http://a.example/p.jpg");
}

TEST_F(SwitchingTest, BackFromATableTheLobbyReopensOnThatGamesRoomList) {
    LogIntoLobby();
    // Sets up a player at a table with two mini games open. The game id chosen here decides which
    // room list the lobby asks for, and comes back below as game_id 3.
    Config::__GAME_ID__ = GameID::__BA_CAY__;
    Config::__TURN_ON_TAI_XIU__ = true;
    Config::__TURN_ON_MINI_BAU_CUA__ = true;
    client->hub()->m_GameState = __GAME_PLAY__;
    client->hub()->GotoLobby(1, false);
    // State and mask change inside GotoLobby, before a frame runs; the requests need pumping.
    EXPECT_EQ(client->hub()->m_GameState, __LOBBY__);
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(Pump([&] { return !Sent("lobby.get_full_list_table").empty(); }));
    EXPECT_EQ(Sent("lobby.get_full_list_table")[0].Params().GetInt("game_id"), 3);
    // One request from the login and one from this return.
    EXPECT_EQ(Sent("lobby.user_info").size(), 2u);
    // Joining "The Lobby" again closes what was opened at the table, with no leave request.
    ASSERT_TRUE(Pump([&] { return !MaskShown(); }));
    EXPECT_FALSE(Config::__TURN_ON_TAI_XIU__);
    EXPECT_FALSE(Config::__TURN_ON_MINI_BAU_CUA__);
}

TEST_F(SwitchingTest, ExitAllMinigamesClearsEveryOpenFlag) {
    LogIntoLobby();
    // All five flags are raised, so one that ExitAllMinigames forgot would make the joined
    // condition below true and fail the test.
    Config::__TURN_ON_TAI_XIU__ = Config::__TURN_ON_MINI_POKER__ = true;
    Config::__TURN_ON_SLOTMACHINE__ = Config::__TURN_ON_MINI_BAU_CUA__ = true;
    Config::__TURN_ON_MINI_VQMM__ = true;
    client->hub()->ExitAllMinigames();
    EXPECT_FALSE(Config::__TURN_ON_TAI_XIU__ || Config::__TURN_ON_MINI_POKER__ ||
                 Config::__TURN_ON_SLOTMACHINE__ || Config::__TURN_ON_MINI_BAU_CUA__ ||
                 Config::__TURN_ON_MINI_VQMM__);
}

TEST_F(SwitchingTest, LogOutDisconnectsWithoutTheDialogAndTwiceLeavesOneOfEachOverlay) {
    LogIntoLobby();
    ASSERT_TRUE(Connector::Instance().IsConnected());
    Config::__TURN_ON_MINI_POKER__ = true;
    // Two calls with no frame between them: the second meets the overlays of the first still in
    // place and must not leave a second copy, hence the counts of exactly 1 below.
    client->hub()->BackToLogin();
    client->hub()->BackToLogin();
    EXPECT_EQ(client->hub()->m_GameState, __LOADING__);
    EXPECT_FALSE(Config::__TURN_ON_MINI_POKER__);
    EXPECT_EQ(ChildrenNamed("Background"), 1);
    EXPECT_EQ(ChildrenNamed("Progress_bar"), 1);
    EXPECT_EQ(ChildrenNamed("DialogToast"), 1);
    EXPECT_EQ(ChildrenNamed("LoadingMask"), 1);
    ASSERT_TRUE(Pump([&] { return peer.OpenSessions() == 0; })) << "no disconnect";
    // An absence proves something only after a dialog has had time to appear, so a few frames run
    // once the session is gone.
    client->Frames(5);
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 0) << "an announced loss shows no dialog";
    EXPECT_TRUE(Pump([&] { return Screen() != nullptr; })) << "the login screen opens again";
}

TEST_F(SwitchingTest, TheDisconnectDialogsButtonReturnsToTheLoginScreen) {
    LogIntoLobby();
    // Here the peer ends the connection and the client has not asked for it, so the dialog must
    // show, unlike after BackToLogin.
    peer.DropConnections();
    ASSERT_TRUE(Pump([&] { return ChildrenNamed("DisconnectDialog") == 1; })) << "no dialog";
    platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
    GameObject* dialog = nullptr;
    // The wait above ended with exactly one such child, so the loop can find no other dialog.
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->GetChild(i)->gameObject()->name() == "DisconnectDialog")
            dialog = panel->GetChild(i)->gameObject();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testing_support::Click(dialog->transform()->GetChild(0)->gameObject()));
    EXPECT_EQ(client->hub()->m_GameState, __LOADING__);
    EXPECT_TRUE(Pump([&] { return Screen() != nullptr; })) << "the login screen opens again";
}

TEST_F(SwitchingTest, SharingTheLinkReportsOnlyASuccessWithoutAPostId) {
    LogIntoLobby();
    facebook->initialized = true;
    Config::__LINK_SHARE_ANDROID__ = "https://share.example/game";
    using platform::services::ShareResult;
    struct Case {
        ShareResult answer;
        bool toast;
        size_t sentAfter;
    };
    // The first two answers show the toast and report nothing, the third has a post id and does
    // neither, and only the last, with every field empty, sends a report. Four shares must
    // therefore give one request in total.
    const Case cases[] = {
        {ShareResult{true, "", ""}, true, 0},
        {ShareResult{false, "network", ""}, true, 0},
        {ShareResult{false, "", "post-1"}, false, 0},
        {ShareResult{false, "", ""}, false, 1},
    };
    for (const auto& c : cases) {
        facebook->shareAnswer = c.answer;
        // Replaces the toast of the previous row with a blank that soon runs out. Otherwise the
        // text from the second row could still be read in the third, which expects none.
        SystemDialogController::Instance().ShowSysDialog(" ", 0.01f);
        client->Frames(30);
        client->hub()->ShareLinkFacebook();
        EXPECT_EQ(ToastText() == "Chia sẻ game mỗi ngày để nhận được Vàng và Kim Cương!", c.toast);
        client->Frames(3);
    }
    ASSERT_TRUE(Pump([&] { return !Sent("lobby.share_link_success").empty(); }));
    EXPECT_EQ(Sent("lobby.share_link_success").size(), 1u);
    EXPECT_EQ(Sent("lobby.share_link_success")[0].Params().GetUtfString("link_share"),
              "https://share.example/game");
    Config::__LINK_SHARE_ANDROID__.clear();
    // Earlier shares stay in the list, so the check compares with the count taken just before the
    // call.
    const size_t shares = facebook->shares.size();
    client->hub()->ShareLinkFacebook();
    EXPECT_EQ(facebook->shares.size(), shares) << "no link, nothing shared";
}

TEST_F(SwitchingTest, AnAnswerLeftFromTheLastSessionDoesNotActOnTheNextLogin) {
    LogIntoLobby();
    Config::__IS_AUTO_LOGIN__ = false;  // as the lobby's own way out
    client->hub()->BackToLogin();
    // Waits for the old session to close as well as for the screen, so the stale answer below is
    // queued between two sessions.
    ASSERT_TRUE(Pump([&] { return Screen() != nullptr && peer.OpenSessions() == 0; }));
    // Queued before the log-out and never taken: it would end the next session.
    ParamObject stale;
    stale.PutInt("is_active", 0);
    // Goes straight into the connector's queue and not through the peer, which has no open session
    // at this point.
    Connector::QueueResponse("user_info", stale);
    Press("0.4");
    // Session numbers go on counting, so the second login is session 2 and its rooms are listed
    // apart from those of the first.
    ASSERT_TRUE(Pump([&] { return InLobby() && !MaskShown() && peer.RoomsOf(2).size() == 1; }))
        << "the second lobby did not open";
    client->Frames(10);
    EXPECT_TRUE(Connector::Instance().IsConnected()) << "the stale answer disconnected";
    EXPECT_EQ(peer.OpenSessions(), 1);
}

TEST_F(SwitchingTest, ALoginAnswerArrivingInTheLobbyChangesNothing) {
    LogIntoLobby();
    namespace key = platform::net::protocol::key;
    ParamObject refused;
    refused.PutBool(key::kSuccess, false);
    refused.PutUtfString(key::kErrorMessage, "{\"ec\":1,\"em\":\"Sai mật khẩu\"}");
    refused.PutInt(key::kErrorCode, 1);
    ParamObject accepted;
    accepted.PutBool(key::kSuccess, true);
    accepted.PutParamObject(key::kUser, platform::net::protocol::UserToParams({1, "alice01"}));
    // Both answers are encoded by hand and sent raw, since the login is already over. A default
    // CodecError means the encoding succeeded.
    for (const ParamObject* answer : {&refused, &accepted}) {
        std::vector<std::uint8_t> frame;
        ASSERT_EQ(platform::net::protocol::EncodeMessage(MessageKind::LoginAnswer, *answer, frame),
                  platform::net::CodecError{});
        peer.SendRaw(frame);
    }
    // A marker sent after both: once it is queued, both have been read.
    peer.PushExtensionResponse("marker", ParamObject{});
    ASSERT_TRUE(Pump([&] {
        for (const auto& item : Connector::ExtReponse())
            if (item.ExtCmd == "marker") return true;
        return false;
    })) << "the marker did not arrive";
    client->Frames(10);
    EXPECT_TRUE(InLobby());
    EXPECT_TRUE(Connector::Instance().IsConnected()) << "the stray refusal disconnected";
    EXPECT_EQ(peer.OpenSessions(), 1);
    // A refusal that took effect would show in the connection checks above, an acceptance as a
    // second request here.
    EXPECT_EQ(Sent("lobby.user_info").size(), 1u) << "the stray acceptance opened the lobby again";
}
