#include <unistd.h>

#include <fstream>
#include <iterator>

#include "account/LoginErrorStr.h"
#include "account/LoginParams.h"
#include "core/BoardButtonController.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "tests/account/LoginFixture.h"

using namespace login_test;
using platform::net::GameEvent;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder whose bytes hold the text.
std::vector<std::string> FilesHolding(const std::filesystem::path& folder,
                                      const std::string& text) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ReadFile(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

}  // namespace

// ---- The screen ----

TEST_F(LoginFixture, TheScreenHasItsPartsAtTheirPositionsAndAFirstStartWaitsForAButton) {
    OpenLogin();
    EXPECT_EQ(client->hub()->m_GameState, __LOGIN__);
    EXPECT_EQ(Screen()->name(), "Login");
    EXPECT_TRUE(At("3")->activeSelf()) << "child 3 is activated by Init";
    EXPECT_TRUE(At("0")->activeSelf());
    EXPECT_FALSE(At("1")->activeSelf()) << "the registration panel starts hidden";

    using platform::ui::InputType;
    const std::vector<std::pair<const char*, InputType>> inputs = {{"0.0", InputType::Standard},
                                                                   {"0.1", InputType::Password},
                                                                   {"1.0", InputType::Standard},
                                                                   {"1.1", InputType::Password},
                                                                   {"1.2", InputType::Password}};
    for (const auto& [path, type] : inputs) {
        ASSERT_NE(Input(path), nullptr) << path;
        EXPECT_EQ(Input(path)->inputType, type) << path;
        EXPECT_EQ(Input(path)->value(), "") << path;
    }
    for (const char* path : {"0.2", "0.3", "0.4", "0.5", "0.6", "1.3", "1.4", "2.0", "2.1.1"})
        EXPECT_NE(At(path)->GetComponent<platform::ui::TouchArea>(), nullptr) << path;
    EXPECT_NE(At("2.1.1")->GetComponent<BoardButtonController>(), nullptr);
    EXPECT_NE(At("2.1.0.0.0")->GetComponent<platform::ui::Label>(), nullptr);

    EXPECT_TRUE(login().mIsRemember);
    EXPECT_TRUE(At("0.2.0")->activeSelf()) << "remember is on by default";
    client->Frames(10);
    EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "no automatic login";
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(peer.AcceptedSessions(), 0u);
}

TEST_F(LoginFixture, PanelsSwitchAndTheRememberSwitchFlipsItsStoredValue) {
    OpenLogin();
    Press("0.3");
    EXPECT_FALSE(At("0")->activeSelf());
    EXPECT_TRUE(At("1")->activeSelf());
    Press("1.3");
    EXPECT_TRUE(At("0")->activeSelf());
    EXPECT_FALSE(At("1")->activeSelf());

    Press("0.2");
    EXPECT_FALSE(login().mIsRemember);
    EXPECT_FALSE(At("0.2.0")->activeSelf());
    EXPECT_EQ(platform::Preferences::GetString("remember"), "0");
    Press("0.2");
    EXPECT_TRUE(login().mIsRemember);
    EXPECT_TRUE(At("0.2.0")->activeSelf());
    EXPECT_EQ(platform::Preferences::GetString("remember"), "1");
}

TEST_F(LoginFixture, TermsBoardShowsTheWholeTextWithATouchAreaOverIt) {
    OpenLogin();
    Config::__DKSD_TEXT__ =
        "Điều 1. Người chơi phải đủ 18 tuổi.\nĐiều 2. Không gian lận.\n"
        "Điều 3. Mọi giao dịch được ghi lại.";
    Press("2.0");
    auto* label = At("2.1.0.0.0")->GetComponent<platform::ui::Label>();
    EXPECT_EQ(label->text, Config::__DKSD_TEXT__);
    const float h = label->printedSize().y;
    EXPECT_GT(h, 40.0f) << "three lines";
    auto* area = At("2.1.0.0.0")->GetComponent<platform::ui::TouchArea>();
    EXPECT_FLOAT_EQ(area->size.x, 824);
    EXPECT_FLOAT_EQ(area->size.y, h + 10);
    EXPECT_FLOAT_EQ(area->center.x, 412);
    EXPECT_FLOAT_EQ(area->center.y, -(h + 10) / 2);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(At("2.1")->GetComponent<platform::ui::Sprite>()->GetAlpha(), 1)
        << "the board faded in";

    Config::__DKSD_TEXT__.clear();
    Press("2.1.1");  // closes the board
    client->Advance(0.3);
    Press("2.0");
    EXPECT_FLOAT_EQ(area->size.y, 10) << "an empty text leaves an area 10 high";
}

// ---- Account and password ----

TEST_F(LoginFixture, NormalLoginSendsItsParametersAndStoresTheNameAndProtectedPassword) {
    peer.AddAccount("alice01", "secret1");
    OpenLogin();
    Press("0.2");  // remember off: the password is stored all the same
    TypeInto("0.0", "alice01");
    TypeInto("0.1", "secret1");
    EXPECT_NE(Input("0.1")->DisplayText(), "secret1") << "the password is masked";
    Press("0.4");
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(WaitLogins(1)) << "no zone login arrived";
    const auto sent = Logins()[0];
    EXPECT_EQ(UserOf(sent), "alice01");
    EXPECT_EQ(PasswordOf(sent), "secret1");
    EXPECT_EQ(sent.payload.GetUtfString("zone"), "CasinoGameZone");
    ExpectFields(
        sent.Params(),
        With({{"account", std::string("alice01")}, {"password", std::string("secret1")}}, 0));

    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
    EXPECT_EQ(Screen(), nullptr) << "the login screen is gone";
    EXPECT_EQ(Config::__USER_NAME__, "alice01");
    EXPECT_EQ(Config::__LOGIN_TYPE__, 0);
    EXPECT_EQ(platform::Preferences::GetString("user_name"), "alice01");
    EXPECT_EQ(platform::Preferences::GetInt("login_type", -1), 0);
    EXPECT_EQ(credentials->values["password"], "secret1");
    EXPECT_FALSE(platform::Preferences::HasKey("password"));
    EXPECT_EQ(ReadFile(platform::Preferences::File()).find("secret1"), std::string::npos)
        << "the password never reaches the preferences file";
    ASSERT_TRUE(LogHolds("Connect to 127.0.0.1")) << "the log is read";
    EXPECT_FALSE(LogHolds("secret1")) << "nor the log";
}

TEST_F(LoginFixture, NormalLoginChecksItsInputsBeforeConnecting) {
    OpenLogin();
    struct Case {
        const char* name;
        const char* password;
        const char* toast;
    };
    const Case cases[] = {{"", "secret1", "Vui lòng nhập tên tài khoản!"},
                          {"", "", "Vui lòng nhập tên tài khoản!"},
                          {"alice01", "", "Vui lòng nhập mật khẩu!"}};
    for (const Case& c : cases) {
        Input("0.0")->SetValue(c.name);
        Input("0.1")->SetValue(c.password);
        Press("0.4");
        EXPECT_EQ(ToastText(), c.toast) << c.name << "/" << c.password;
        EXPECT_FLOAT_EQ(SystemDialogController::Instance().mTimeShow, 3);
        EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "nothing is sent";
        EXPECT_FALSE(MaskShown());
    }
}

TEST_F(LoginFixture, RefusedLoginShowsOnlyAReadableServerMessageAndAlwaysDisconnects) {
    OpenLogin();
    struct Case {
        std::string error;
        std::string toast;  // empty: none
    };
    const std::vector<Case> cases = {
        {"Login refused <<{\"em\":\"Sai mật khẩu\",\"ec\":\"2\"}>> end", "Sai mật khẩu"},
        {">>{\"em\":\"x\"}<<", ""},
        {"<<not a record>>", ""},
        {"no markers at all", ""},
        {"<<{\"ec\":\"7\"}>>", ""},
        {"<<{\"em\":\"\"}>>", ""},
    };
    size_t logins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        SystemDialogController::Instance().Init();  // a fresh, empty toast
        peer.RefuseLogins(c.error, 3);
        Input("0.0")->SetValue("alice01");
        Input("0.1")->SetValue("secret1");
        Press("0.4");
        ASSERT_TRUE(WaitLogins(++logins)) << "no zone login arrived";
        ASSERT_TRUE(Pump([&] {
            return !MaskShown() && Connector::Instance().m_ConnectionState == __INIT__;
        })) << "the refused connection was not closed";
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(Connector::Instance().mIsShowDialogDisconnect, true)
            << "the closing was announced, so no dialog came";
        EXPECT_NE(Screen(), nullptr);
        EXPECT_EQ(client->hub()->m_GameState, __LOGIN__);
    }
    EXPECT_FALSE(platform::Preferences::HasKey("login_type")) << "nothing is stored";
    EXPECT_TRUE(credentials->values.empty());
}

TEST(LoginErrorStr, ReadsTheRecordBetweenTheFirstMarkers) {
    EXPECT_EQ(LoginErrorStr::FromErrorMessage("a<<{\"em\":\"m\",\"ec\":\"1\"}>>b")->em, "m");
    EXPECT_EQ(LoginErrorStr::FromErrorMessage("<<{\"em\":\"m\",\"ec\":\"1\"}>>")->ec, "1");
    EXPECT_FALSE(LoginErrorStr::FromErrorMessage("<<>>"));
    EXPECT_FALSE(LoginErrorStr::FromErrorMessage("{\"em\":\"m\"}>>"));
    EXPECT_FALSE(LoginErrorStr::FromErrorMessage("<<[1,2]>>"));
    EXPECT_EQ(LoginErrorStr::CreateFromJSON("{\"em\":5}")->em, "") << "not a text";
}

// ---- Quick login ----

TEST_F(LoginFixture, QuickLoginSendsTheDeviceAndStoresTheServersName) {
    OpenLogin();
    Press("0.6");
    ASSERT_TRUE(WaitLogins(1)) << "no zone login arrived";
    const auto sent = Logins()[0];
    EXPECT_EQ(UserOf(sent), "") << "no stored quick name yet";
    EXPECT_EQ(PasswordOf(sent), "");
    ExpectFields(sent.Params(), With({{"account", std::string()}, {"password", std::string()}}, 2));
    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
    EXPECT_EQ(Config::__USER_NAME__, "guest_1");
    EXPECT_EQ(platform::Preferences::GetString("user_name_quick"), "guest_1");
    EXPECT_EQ(platform::Preferences::GetInt("login_type", -1), 2);
    EXPECT_FALSE(platform::Preferences::HasKey("user_name")) << "other kinds' keys stay";
    EXPECT_TRUE(credentials->values.empty());
}

// ---- Facebook ----

TEST_F(LoginFixture, FacebookLoginAsksTheSdkThenLogsInWithItsIdAndName) {
    OpenLogin();
    Press("0.5");
    ASSERT_EQ(facebook->loginPermissions.size(), 1u);
    EXPECT_EQ(facebook->loginPermissions[0], (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(facebook->graphQueries, std::vector<std::string>{"/me?fields=name,email"});
    EXPECT_EQ(ToastText(), "Facebook Login Success!");
    EXPECT_EQ(Config::__AVATAR_LINK__, "https://graph.facebook.com/1000000001/picture?type=large");
    EXPECT_EQ(Config::__NICK_NAME__, "Test User");
    EXPECT_EQ(Config::__EMAIL__, "u@x.test");
    ASSERT_TRUE(WaitLogins(1)) << "no zone login arrived";
    const auto sent = Logins()[0];
    EXPECT_EQ(UserOf(sent), "1000000001");
    EXPECT_EQ(PasswordOf(sent), "");
    ExpectFields(sent.Params(), With({{"account", std::string("1000000001")},
                                      {"fb_name", std::string("Test User")},
                                      {"password", std::string()}},
                                     1));
    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
    EXPECT_EQ(platform::Preferences::GetString("user_name_fb"), "1000000001");
    EXPECT_EQ(platform::Preferences::GetString("nick_name_fb"), "Test User");
    EXPECT_EQ(platform::Preferences::GetString("avatar_fb"), Config::__AVATAR_LINK__);
    EXPECT_EQ(platform::Preferences::GetInt("login_type", -1), 1);
    // The lobby is told the Facebook name.
    ASSERT_TRUE(Pump([&] { return !peer.ExtensionRequests("lobby.user_info").empty(); }));
    EXPECT_EQ(peer.ExtensionRequests("lobby.user_info")[0].Params().GetUtfString("nick_name"),
              "Test User");
}

TEST_F(LoginFixture, WithoutTheSdkOrItsProfileTheFacebookLoginStops) {
    OpenLogin();
    // The desktop has no SDK: it reports nobody logged in.
    platform::services::SocialLogin::SetCurrent(nullptr);
    Press("0.5");
    EXPECT_EQ(ToastText(), "Bạn chưa đăng nhập Facebook");
    EXPECT_FALSE(MaskShown()) << "the mask was never shown";
    EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__);

    auto fake = std::make_unique<platform::services::FakeSocialLogin>();
    fake->graphAnswer = {"network error", nullptr};
    platform::services::SocialLogin::SetCurrent(std::move(fake));
    Press("0.5");
    EXPECT_EQ(ToastText(), "Facebook Login Success!");
    EXPECT_EQ(Config::__NICK_NAME__, "") << "no profile, no name";
    EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "nothing connects";
    EXPECT_FALSE(MaskShown());
}

// ---- Registration ----

TEST_F(LoginFixture, RegistrationChecksItsInputsInOrder) {
    OpenLogin();
    Press("0.3");
    struct Case {
        std::string name, password, confirmation, toast;
    };
    const std::vector<Case> cases = {
        {"abcde", "secret1", "secret1", "Độ dài tên đăng nhập phải từ 6 đến 20 ký tự !"},
        {std::string(21, 'a'), "secret1", "secret1",
         "Độ dài tên đăng nhập phải từ 6 đến 20 ký tự !"},
        {"abcde", "secret1", "other", "Độ dài tên đăng nhập phải từ 6 đến 20 ký tự !"},
        {"abcdef", "secret1", "secret2", "Nhập lại mật khẩu chưa chính xác!"},
        {"abcdef", "12345", "123", "Nhập lại mật khẩu chưa chính xác!"},
        {"abcdef", "12345", "12345", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
        // Five Vietnamese letters are five characters, whatever their bytes.
        {"ĐứcAnh", "mậtkh", "mậtkh", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.password + "/" + c.confirmation);
        Input("1.0")->SetValue(c.name);
        Input("1.1")->SetValue(c.password);
        Input("1.2")->SetValue(c.confirmation);
        Press("1.4");
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "nothing is sent";
    }
    // The bounds pass: 6 and 20 characters.
    for (const std::string& name : {std::string(6, 'b'), std::string(20, 'c')}) {
        SystemDialogController::Instance().Init();
        Input("1.0")->SetValue(name);
        Input("1.1")->SetValue("secret1");
        Input("1.2")->SetValue("secret1");
        Press("1.4");
        EXPECT_EQ(ToastText(), "") << name;
        EXPECT_EQ(Connector::Instance().m_ConnectionState, __CONNECTING__) << name;
        EXPECT_EQ(login().mUserName, name);
        Connector::Instance().Disconnect(false);
        Connector::Instance().Reset();
        LoadingMaskController::Instance().ShowWaitting(false);
    }
}

TEST_F(LoginFixture, RegistrationLogsInAnonymouslyRegistersThenLogsInWithTheNewAccount) {
    peer.OnCommand("lobby.register", [](const test::PeerRequest&) {
        ParamObject answer;
        answer.PutBool("is_success", true);
        answer.PutUtfString("user_name", "newuser1");
        return std::vector<test::PeerAnswer>{{"register", answer, false}};
    });
    OpenLogin();
    Press("0.3");
    TypeInto("1.0", "newuser1");
    TypeInto("1.1", "pass123");
    TypeInto("1.2", "pass123");
    Press("1.4");

    ASSERT_TRUE(WaitLogins(1)) << "no anonymous login arrived";
    const auto anonymous = Logins()[0];
    EXPECT_EQ(UserOf(anonymous), "");
    EXPECT_EQ(PasswordOf(anonymous), "");
    ExpectFields(anonymous.Params(),
                 With({{"account", std::string()}, {"password", std::string()}}, 0));

    ASSERT_TRUE(Pump([&] { return !peer.ExtensionRequests("lobby.register").empty(); }))
        << "no registration request arrived";
    const auto reg = peer.ExtensionRequests("lobby.register")[0];
    EXPECT_EQ(reg.Room(), std::nullopt) << "sent to the zone";
    ExpectFields(
        reg.Params(),
        With({{"user_name", std::string("newuser1")}, {"password", std::string("pass123")}}, 0));

    ASSERT_TRUE(WaitLogins(2)) << "no login with the new account";
    const auto second = Logins()[1];
    EXPECT_NE(second.session, anonymous.session) << "a new connection";
    EXPECT_EQ(UserOf(second), "newuser1");
    EXPECT_EQ(PasswordOf(second), "pass123");
    ExpectFields(
        second.Params(),
        With({{"account", std::string("newuser1")}, {"password", std::string("pass123")}}, 0));
    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
    EXPECT_EQ(platform::Preferences::GetString("user_name"), "newuser1");
    EXPECT_EQ(credentials->values["password"], "pass123");
    EXPECT_FALSE(LogHolds("pass123")) << "the password is never logged";
    EXPECT_EQ(Connector::ExtReponse().size(), 0u) << "the answer was taken";
}

TEST_F(LoginFixture, RefusedRegistrationShowsTheReasonAndDisconnects) {
    peer.OnCommand("lobby.register", [](const test::PeerRequest&) {
        ParamObject answer;
        answer.PutBool("is_success", false);
        answer.PutUtfString("reason", "Tên tài khoản đã tồn tại");
        return std::vector<test::PeerAnswer>{{"register", answer, false}};
    });
    OpenLogin();
    Register("takenname", "pass123");
    ASSERT_TRUE(Pump([&] { return ToastText() == "Tên tài khoản đã tồn tại"; }))
        << "the reason was not shown";
    ASSERT_TRUE(Pump([&] { return Connector::Instance().m_ConnectionState == __INIT__; }));
    client->Frames(20);
    EXPECT_EQ(Logins().size(), 1u) << "only the anonymous login";
    EXPECT_EQ(client->hub()->m_GameState, __LOGIN__);
    EXPECT_FALSE(platform::Preferences::HasKey("login_type"));
}

TEST_F(LoginFixture, ARefusalAfterASecondPressWhileTheAnswerWaitsLowersTheMask) {
    // The answer is held back until the test sends it.
    peer.OnCommand("lobby.register",
                   [](const test::PeerRequest&) { return std::vector<test::PeerAnswer>{}; });
    OpenLogin();
    Press("0.3");
    const std::pair<const char*, const char*> inputs[] = {
        {"1.0", "newuser2"}, {"1.1", "pass123"}, {"1.2", "pass123"}};
    for (const auto& [path, text] : inputs) Input(path)->SetValue(text);
    Press("1.4");
    ASSERT_TRUE(Pump([&] { return !peer.ExtensionRequests("lobby.register").empty(); }))
        << "no registration request arrived";
    Press("1.4");
    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("reason", "Tên tài khoản đã tồn tại");
    peer.PushExtensionResponse("register", refused);
    ASSERT_TRUE(Pump([&] { return ToastText() == "Tên tài khoản đã tồn tại"; }))
        << "the reason was not shown";
    EXPECT_FALSE(MaskShown()) << "the mask stays up for good";
    EXPECT_EQ(Logins().size(), 1u) << "the second press connects no second time";
    EXPECT_EQ(peer.ExtensionRequests("lobby.register").size(), 1u);
}

TEST_F(LoginFixture, ALoginAfterAnUnansweredRegistrationReachesTheServerOnANewConnection) {
    // The server never answers "lobby.register"; the anonymous connection stays open.
    peer.OnCommand("lobby.register",
                   [](const test::PeerRequest&) { return std::vector<test::PeerAnswer>{}; });
    struct Case {
        const char* name;
        const char* button;  // pressed on the login board
        std::string user;    // the zone login's user name
    };
    const Case cases[] = {
        {"normal", "0.4", "alice01"},
        {"quick", "0.6", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        OpenLogin(false);
        const size_t before = Logins().size();
        const size_t registers = peer.ExtensionRequests("lobby.register").size();
        Register("newuser3", "pass123");
        ASSERT_TRUE(Pump([&] {
            return peer.ExtensionRequests("lobby.register").size() > registers;
        })) << "no registration request arrived";
        client->Frames(3);
        EXPECT_FALSE(MaskShown()) << "the registration waits without the mask";
        Press("1.4");
        EXPECT_FALSE(MaskShown()) << "a second press waits for the same answer";

        Press("1.3");
        Input("0.0")->SetValue("alice01");
        Input("0.1")->SetValue("secret1");
        Press(c.button);
        EXPECT_TRUE(MaskShown());
        ASSERT_TRUE(WaitLogins(before + 2)) << "the login never reached the server";
        const auto anonymous = Logins()[before];
        const auto sent = Logins()[before + 1];
        EXPECT_NE(sent.session, anonymous.session) << "a new connection";
        EXPECT_EQ(UserOf(sent), c.user);
        ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(peer.ExtensionRequests("lobby.register").size(), registers + 1)
            << "the second press sent nothing";
        client.reset();
    }
}

TEST_F(LoginFixture, RegisterAnswerIsTakenOnlyWhileTheScreenExists) {
    OpenLogin();
    ParamObject refused;
    refused.PutBool("is_success", false);
    refused.PutUtfString("reason", "r");
    Connector::QueueResponse("user_info");
    Connector::QueueResponse("register", refused);
    client->Frame();
    ASSERT_EQ(Connector::ExtReponse().size(), 1u);
    EXPECT_EQ(Connector::ExtReponse().front().ExtCmd, "user_info") << "not the login's";
    EXPECT_EQ(ToastText(), "r");

    login().Destroy();
    Connector::QueueResponse("register", refused);
    client->Frames(3);
    EXPECT_EQ(Connector::ExtReponse().size(), 2u) << "no screen, nothing taken";
}

TEST_F(LoginFixture, WaitingForTheAnonymousConnectionEndsAtOnceWithoutTheScreen) {
    OpenLogin();
    login().Destroy();
    client->hub()->StartRoutine(login().WaitDiscnnectGuestToLoginNewAccount());
    client->Advance(0.5);
    EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "nothing connects";
}

// ---- Connection failures ----

TEST_F(LoginFixture, EveryWayShowsTheFailureTextAndHidesTheMaskWhenItCannotConnect) {
    OpenLogin();
    using Callback = void (LoginController::*)(const GameEvent&);
    struct Case {
        const char* name;
        Callback callback;
        bool disconnects;
    };
    const Case cases[] = {
        {"normal", &LoginController::OnConnectionToLoginNormal, false},
        {"quick", &LoginController::OnConnectionToLoginQuick, true},
        {"facebook", &LoginController::OnConnectionToLoginFacebook, false},
        {"guest", &LoginController::OnConnectionToLoginGuest, true},
        {"after registration", &LoginController::OnConnectionRegisterToLogin, true},
    };
    GameEvent failed(platform::net::EventKind::Connection);
    failed.Set("success", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& connector = Connector::Instance();
        connector.mIsShowDialogDisconnect = true;
        LoadingMaskController::Instance().ShowWaitting(true);
        (login().*c.callback)(failed);
        EXPECT_EQ(ToastText(),
                  "Không thể kết nối đến hệ thống vui lòng kiểm tra kết nối mạng và thử lại !");
        EXPECT_FLOAT_EQ(SystemDialogController::Instance().mTimeShow, 3);
        EXPECT_FALSE(MaskShown());
        EXPECT_EQ(connector.mIsShowDialogDisconnect, !c.disconnects);
        EXPECT_TRUE(Logins().empty());
    }
}

TEST_F(LoginFixture, AnUnreachableServerEndsWithTheConnectionsOwnToast) {
    OpenLogin();
    {
        test::GamePeer closed;
        Config::__PORT_SERVER__ = closed.Port();
    }
    Press("0.6");
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(Pump([&] { return !MaskShown(); })) << "the failure did not arrive";
    EXPECT_EQ(ToastText(),
              "Không thể kết nối đến Server vui lòng kiểm tra kết nối mạng và thử lại!");
    EXPECT_FLOAT_EQ(SystemDialogController::Instance().mTimeShow, 5);
    EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__);
}

// ---- The automatic login at start ----

TEST_F(LoginFixture, ASecondStartShowsTheStoredLoginAndLogsInByItself) {
    // The real protected store: the password must survive the restart encrypted.
    platform::services::CredentialStore::SetCurrent(nullptr);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("casino-login-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    peer.AddAccount("alice01", "secret1");

    Boot(&folder);
    OpenLogin();
    Input("0.0")->SetValue("alice01");
    Input("0.1")->SetValue("secret1");
    Press("0.4");
    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the first login did not open the lobby";
    client.reset();
    EXPECT_TRUE(FilesHolding(folder, "secret1").empty()) << "no file holds it in the clear";

    Boot(&folder);
    OpenLogin();
    EXPECT_EQ(InputText("0.0"), "alice01");
    EXPECT_EQ(InputText("0.1"), "secret1");
    EXPECT_TRUE(MaskShown());
    ASSERT_TRUE(WaitLogins(2)) << "no automatic login";
    EXPECT_EQ(UserOf(Logins()[1]), "alice01");
    EXPECT_EQ(PasswordOf(Logins()[1]), "secret1");
    ExpectFields(
        Logins()[1].Params(),
        With({{"account", std::string("alice01")}, {"password", std::string("secret1")}}, 0));
    ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the automatic login did not open the lobby";
    EXPECT_FALSE(LogHolds("secret1")) << "the password is never logged";
    client.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(LoginFixture, TheStoredKindChoosesTheAutomaticLogin) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> prefs;
        std::string password;  // in the protected store
        bool autoLogin;
        std::string shownName, shownPassword;
        bool logsIn;
        std::string user;  // the zone login's user name
        int type;
    };
    const std::vector<Case> cases = {
        {"normal, remember off",
         {{"login_type", "0"}, {"user_name", "alice01"}, {"remember", "0"}},
         "secret1",
         true,
         "alice01",
         "",
         false,
         "",
         0},
        {"normal, no password",
         {{"login_type", "0"}, {"user_name", "alice01"}, {"remember", "1"}},
         "",
         true,
         "alice01",
         "",
         false,
         "",
         0},
        {"normal after a log-out",
         {{"login_type", "0"}, {"user_name", "alice01"}},
         "secret1",
         false,
         "alice01",
         "secret1",
         false,
         "",
         0},
        {"normal",
         {{"login_type", "0"}, {"user_name", "alice01"}},
         "secret1",
         true,
         "alice01",
         "secret1",
         true,
         "alice01",
         0},
        {"quick, remember off",
         {{"login_type", "2"}, {"user_name_quick", "guest_9"}, {"remember", "0"}},
         "",
         true,
         "",
         "",
         true,
         "guest_9",
         2},
        {"quick without a name", {{"login_type", "2"}}, "", true, "", "", false, "", 2},
        {"facebook without its picture",
         {{"login_type", "1"}, {"user_name_fb", "1000000001"}, {"nick_name_fb", "Test User"}},
         "",
         true,
         "",
         "",
         false,
         "",
         1},
        {"facebook",
         {{"login_type", "1"},
          {"user_name_fb", "1000000001"},
          {"nick_name_fb", "Test User"},
          {"avatar_fb", "https://graph.facebook.com/1000000001/picture?type=large"}},
         "",
         true,
         "",
         "",
         true,
         "1000000001",
         1},
        {"unknown kind",
         {{"login_type", "5"}, {"user_name", "alice01"}},
         "secret1",
         true,
         "alice01",
         "secret1",
         false,
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        for (const auto& [key, value] : c.prefs) {
            if (std::string(key) == "login_type")
                platform::Preferences::SetInt(key, std::stoi(value));
            else
                platform::Preferences::SetString(key, value);
        }
        credentials->values.clear();
        if (!c.password.empty()) credentials->values["password"] = c.password;
        const size_t before = Logins().size();
        OpenLogin(c.autoLogin);
        EXPECT_EQ(InputText("0.0"), c.shownName);
        EXPECT_EQ(InputText("0.1"), c.shownPassword);
        if (!c.logsIn) {
            client->Frames(5);
            EXPECT_EQ(Connector::Instance().m_ConnectionState, __INIT__) << "no automatic login";
            EXPECT_FALSE(MaskShown());
            continue;
        }
        EXPECT_TRUE(MaskShown());
        ASSERT_TRUE(WaitLogins(before + 1)) << "no automatic login";
        const auto sent = Logins()[before];
        EXPECT_EQ(UserOf(sent), c.user);
        EXPECT_EQ(sent.Params().GetInt("type"), c.type);
        if (c.type == 1) {
            EXPECT_EQ(sent.Params().GetUtfString("fb_name"), "Test User");
            EXPECT_TRUE(facebook->loginPermissions.empty()) << "the SDK is not asked again";
        }
        ASSERT_TRUE(Pump([&] { return InLobby(); })) << "the lobby did not open";
        client.reset();
    }
}
