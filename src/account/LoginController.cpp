#include "account/LoginController.h"

#include "account/LoginErrorStr.h"
#include "account/LoginParams.h"
#include "account/LoginType.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/LoadingMaskController.h"
#include "core/ResourceManager.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "platform/resources/Preferences.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchArea.h"

using platform::GameObject;
using platform::Preferences;
using platform::net::GameEvent;
using platform::net::ParamObject;

namespace {

constexpr const char* kConnectionFailed =
    "Không thể kết nối đến hệ thống vui lòng kiểm tra kết nối mạng và thử lại !";
// Where the social network serves profile pictures.
constexpr const char* kGraphAddress = "https://graph.facebook.com";

void Toast(const std::string& message, float seconds = 3) {
    SystemDialogController::Instance().ShowSysDialog(message, seconds);
}

void ShowMask(bool active) {
    LoadingMaskController::Instance().ShowWaitting(active);
}

// Characters, not bytes: names and passwords may hold Vietnamese letters.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, and those are skipped.
    // The letter Đ takes two bytes and counts as one; a separate combining mark counts as a
    // character of its own.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// An absent entry and an empty one both come back as an empty string, which Init takes as no
// password.
std::string StoredPassword() {
    return platform::services::CredentialStore::Current()
        .Get(LoginController::kPasswordEntry)
        .value_or("");
}

}  // namespace

void LoginController::Init() {
    Destroy();
    if (Build(TemplatePath("Login", "Login")) == nullptr) return;
    if (SceneMain::Instance) SceneMain::Instance->m_GameState = __LOGIN__;
    SetActive(kDecor, true);

    Bind(kLoginQuick, &LoginController::QuickLoginOnClick);
    Bind(kLoginFacebook, &LoginController::LoginFBOnClick);
    Bind(kLoginNormal, &LoginController::BtLoginNormalOnClick);
    Bind(kRegister, &LoginController::RegisterOnClick);
    Bind(kOpenRegister, &LoginController::OpenRegisterPanelOnClick);
    Bind(kOpenLogin, &LoginController::OpenLoginPanelOnClick);
    Bind(kDksdButton, &LoginController::DksdOnClick);

    const std::string userName = Preferences::GetString("user_name");
    const std::string password = StoredPassword();
    const std::string remember = Preferences::GetString("remember", "1");
    if (!userName.empty()) SetInputValue(kUserNameInput, userName);
    if (remember == "1" && !password.empty()) SetInputValue(kPasswordInput, password);

    mIsRemember = remember == "1";
    SetActive(kRememberMark, mIsRemember);
    Bind(kRemember, &LoginController::RememberOnClick);

    if (!Config::__IS_AUTO_LOGIN__) return;
    void (LoginController::*callback)(const GameEvent&) = nullptr;
    const int loginType = Preferences::GetInt("login_type", -1);
    if (loginType == __LOGIN_NORMAL__ && remember == "1") {
        const std::string storedName = Preferences::GetString("user_name");
        const std::string storedPassword = StoredPassword();
        if (storedName.empty() || storedPassword.empty()) return;
        mUserName = storedName;
        mPassword = storedPassword;
        callback = &LoginController::OnConnectionToLoginNormal;
    } else if (loginType == __LOGIN_QUICK__) {
        if (Preferences::GetString("user_name_quick").empty()) return;
        callback = &LoginController::OnConnectionToLoginQuick;
    } else if (loginType == __LOGIN_FB__) {
        const std::string fbUser = Preferences::GetString("user_name_fb");
        const std::string fbNick = Preferences::GetString("nick_name_fb");
        const std::string fbAvatar = Preferences::GetString("avatar_fb");
        if (fbUser.empty() || fbNick.empty() || fbAvatar.empty()) return;
        Config::__USER_NAME__ = fbUser;
        Config::__NICK_NAME__ = fbNick;
        Config::__AVATAR_LINK__ = fbAvatar;
        callback = &LoginController::OnConnectionToLoginFacebook;
    } else {
        return;
    }
    StartWay(callback);
}

void LoginController::Update(float) {
    if (!m_ScreenObject) return;
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                // The screen may go while an answer is handled.
                                return m_ScreenObject && UpdateResponse(cmd, params);
                            });
}

const ResponseTable<LoginController>& LoginController::Answers() {
    // One row for each server answer this screen handles. Update filters by this table and
    // UpdateResponse dispatches from it, so a new answer needs a row here as well as its handler.
    static const ResponseTable<LoginController> table{{
        {"register", &LoginController::OnRegister},
    }};
    return table;
}

bool LoginController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

void LoginController::OnRegister(const ParamObject& extParams) {
    auto& connector = Connector::Instance();
    mRegisterPending = false;
    if (extParams.GetBool("is_success")) {
        Config::__USER_NAME__ = extParams.GetUtfString("user_name");
        connector.Disconnect(false);
        if (SceneMain::Instance)
            mNewAccountStep =
                SceneMain::Instance->StartRoutine(WaitDiscnnectGuestToLoginNewAccount());
    } else {
        connector.Disconnect(false);
        // The refusal ends the registration: the mask comes down whatever raised it.
        ShowMask(false);
        Toast(extParams.GetUtfString("reason"));
    }
}

void LoginController::Destroy() {
    mLoginPending = false;
    mRegisterPending = false;
    DestroyScreen();
}

void LoginController::ConnectFor(ConnectionResult callback) {
    auto& connector = Connector::Instance();
    connector.OnConnectionCallback = [this, callback](const GameEvent& e) { (this->*callback)(e); };
    connector.Connect();
    ShowMask(true);
}

void LoginController::StartWay(ConnectionResult callback) {
    auto& connector = Connector::Instance();
    const bool open = connector.IsConnected();
    if (open || connector.m_ConnectionState == __CONNECTION_LOST__) {
        // Connecting would do nothing on the open connection, and a new one would go with
        // the closing one's loss: the mask would stay up for good.
        if (SceneMain::Instance) SceneMain::Instance->StopRoutine(mNewAccountStep);
        mNewAccountStep = {};
        mLoginPending = false;
        mRegisterPending = false;
        if (open) connector.Disconnect(false);
        connector.Reset();
    }
    ConnectFor(callback);
}

void LoginController::LoginWith(const std::string& userName, const std::string& password,
                                const ParamObject& params, bool guest) {
    auto& connector = Connector::Instance();
    if (guest) {
        connector.OnLoginCallback = [this](const GameEvent& e) { OnLoginGuestSucces(e); };
        connector.OnLoginErrorCallback = [this](const GameEvent& e) { OnLoginGuestError(e); };
    } else {
        connector.OnLoginCallback = [this](const GameEvent& e) { OnLoginSucces(e); };
        connector.OnLoginErrorCallback = [this](const GameEvent& e) { OnLoginError(e); };
    }
    // Raised before Login, because a result that arrived with the flag still down would be dropped
    // by TakeLoginResult.
    mLoginPending = true;
    connector.Login(userName, password, params);
}

// Accepts a result only while a login from LoginWith is open and the screen is still there. The
// flag falls either way, so a second result for the same login gets false: after a success, a late
// error does nothing.
bool LoginController::TakeLoginResult() {
    const bool mine = mLoginPending && m_ScreenObject;
    mLoginPending = false;
    return mine;
}

void LoginController::ShowConnectionFailed() {
    Toast(kConnectionFailed);
}

// ---- Buttons ----

void LoginController::BtLoginNormalOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    mUserName = InputValue(kUserNameInput);
    mPassword = InputValue(kPasswordInput);
    if (mUserName.empty()) {
        Toast("Vui lòng nhập tên tài khoản!");
        return;
    }
    if (mPassword.empty()) {
        Toast("Vui lòng nhập mật khẩu!");
        return;
    }
    StartWay(&LoginController::OnConnectionToLoginNormal);
}

void LoginController::QuickLoginOnClick(GameObject*) {
    StartWay(&LoginController::OnConnectionToLoginQuick);
}

void LoginController::LoginFBOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // Nothing goes to the game server yet: AuthCallback and the profile query come first, and
    // FBProfileCallback opens the connection.
    platform::services::SocialLogin::Current().LogInWithReadPermissions(
        {"public_profile", "email"},
        [this](const platform::services::LoginResult& result) { AuthCallback(result); });
}

void LoginController::RegisterOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    const std::string userName = InputValue(kNewUserNameInput);
    const std::string password = InputValue(kNewPasswordInput);
    const std::string confirmation = InputValue(kConfirmPasswordInput);
    const size_t nameLength = CharacterCount(userName);
    if (nameLength < 6 || nameLength > 20) {
        Toast("Độ dài tên đăng nhập phải từ 6 đến 20 ký tự !");
        return;
    }
    if (confirmation != password) {
        Toast("Nhập lại mật khẩu chưa chính xác!");
        return;
    }
    if (CharacterCount(password) < 6) {
        Toast("Độ dài mật khẩu phải có ít nhất 6 ký tự !");
        return;
    }
    // The answer to the registration already sent is still to come on its connection.
    if (mRegisterPending && Connector::Instance().IsConnected()) return;
    mUserName = userName;
    mPassword = password;
    StartWay(&LoginController::OnConnectionToLoginGuest);
}

void LoginController::RememberOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    const bool wasOn = mIsRemember;
    mIsRemember = !mIsRemember;
    SetActive(kRememberMark, !wasOn);
    // Init reads this next time: with 0 the password field is not filled and the normal automatic
    // login is skipped, while the quick and Facebook ones do not depend on it.
    Preferences::SetString("remember", wasOn ? "0" : "1");
}

void LoginController::OpenRegisterPanelOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    SetActive(kLoginBoard, false);
    SetActive(kRegisterBoard, true);
}

void LoginController::OpenLoginPanelOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    SetActive(kLoginBoard, true);
    SetActive(kRegisterBoard, false);
}

void LoginController::DksdOnClick(GameObject*) {
    if (GameObject* text = Child(kDksdLabel)) {
        if (auto* label = text->GetComponent<platform::ui::Label>()) {
            // The text goes in before measuring, as the printed height depends on it. The area
            // then reaches right and down from its origin: a height of 290 gives a size of 824 by
            // 300 centred at (412, -150), so it spans 0 to 824 across and 0 to -300 down.
            label->SetText(Config::__DKSD_TEXT__);
            const float h = label->printedSize().y;
            if (auto* area = text->GetComponent<platform::ui::TouchArea>()) {
                area->size = {824, h + 10};
                area->center = {412, -(h + 10) / 2};
            }
        }
    }
    // Reached even when the label or its touch area is absent, so the board is enabled anyway.
    EnableBoard(kDksdClose, true);
}

// ---- Connection results ----

void LoginController::OnConnectionToLoginNormal(const GameEvent& evt) {
    if (!evt.GetBool("success")) {
        ShowConnectionFailed();
        ShowMask(false);
        return;
    }
    // Set before the login goes out, because OnLoginSucces reads it to choose which preferences to
    // write.
    Config::__LOGIN_TYPE__ = __LOGIN_NORMAL__;
    LoginWith(mUserName, mPassword, LoginParams::Create(mUserName, mPassword), false);
}

void LoginController::OnConnectionToLoginQuick(const GameEvent& evt) {
    if (!evt.GetBool("success")) {
        Connector::Instance().Disconnect(false);
        ShowConnectionFailed();
        ShowMask(false);
        return;
    }
    Config::__LOGIN_TYPE__ = __LOGIN_QUICK__;
    // The stored name is empty until a quick login has succeeded; OnLoginSucces then keeps the
    // name the server answered with, and later quick logins send that.
    LoginWith(Preferences::GetString("user_name_quick"), "", LoginParams::Create("", ""), false);
}

void LoginController::OnConnectionToLoginFacebook(const GameEvent& evt) {
    if (!evt.GetBool("success")) {
        ShowConnectionFailed();
        ShowMask(false);
        return;
    }
    Config::__LOGIN_TYPE__ = __LOGIN_FB__;
    LoginWith(Config::__USER_NAME__, "",
              LoginParams::Create(Config::__USER_NAME__, "", Config::__NICK_NAME__), false);
}

void LoginController::OnConnectionToLoginGuest(const GameEvent& evt) {
    if (!evt.GetBool("success")) {
        Connector::Instance().Disconnect(false);
        ShowMask(false);
        ShowConnectionFailed();
        return;
    }
    Config::__LOGIN_TYPE__ = __LOGIN_NORMAL__;
    LoginWith("", "", LoginParams::Create("", ""), true);
}

void LoginController::OnConnectionRegisterToLogin(const GameEvent& evt) {
    if (!evt.GetBool("success")) {
        Connector::Instance().Disconnect(false);
        ShowConnectionFailed();
        ShowMask(false);
        return;
    }
    Config::__LOGIN_TYPE__ = __LOGIN_NORMAL__;
    // From here the new account takes the ordinary path: success stores its name, password and
    // type, so a later start can log in by itself.
    LoginWith(mUserName, mPassword, LoginParams::Create(mUserName, mPassword), false);
}

// ---- Login results ----

void LoginController::OnLoginSucces(const GameEvent& evt) {
    if (!TakeLoginResult()) return;
    const auto user = evt.GetUser("user");
    const std::string serverName = user ? user->name : std::string();
    // An event without a user gives an empty name, which Init later treats as nothing stored.
    Config::__USER_NAME__ = serverName;
    const int kind = Config::__LOGIN_TYPE__;
    if (kind == __LOGIN_NORMAL__) {
        Preferences::SetString("user_name", serverName);
        // The password is kept only in the protected store, whatever the switch shows.
        platform::services::CredentialStore::Current().Set(kPasswordEntry, mPassword);
        Preferences::SetInt("login_type", __LOGIN_NORMAL__);
    } else if (kind == __LOGIN_QUICK__) {
        Preferences::SetString("user_name_quick", serverName);
        Preferences::SetInt("login_type", __LOGIN_QUICK__);
    } else if (kind == __LOGIN_FB__) {
        // Config::__USER_NAME__ was overwritten above, so the server's name is stored here, even
        // where it differs from the id AuthCallback set.
        Preferences::SetString("user_name_fb", Config::__USER_NAME__);
        Preferences::SetString("nick_name_fb", Config::__NICK_NAME__);
        Preferences::SetString("avatar_fb", Config::__AVATAR_LINK__);
        Preferences::SetInt("login_type", __LOGIN_FB__);
    }
    if (SceneMain::Instance) SceneMain::Instance->GotoLobby(0, kind == __LOGIN_FB__);
    Destroy();
    // Comes last, so the mask is not lowered until the lobby has been requested and this screen
    // removed.
    ShowMask(false);
}

void LoginController::OnLoginError(const GameEvent& evt) {
    if (!TakeLoginResult()) return;
    // A message that LoginErrorStr does not know, or one with an empty text, shows no toast; the
    // connection is dropped and the mask lowered all the same.
    if (const auto record = LoginErrorStr::FromErrorMessage(evt.GetText("errorMessage"))) {
        if (!record->em.empty()) Toast(record->em);
    }
    Connector::Instance().Disconnect(false);
    ShowMask(false);
}

void LoginController::OnLoginGuestSucces(const GameEvent&) {
    if (!TakeLoginResult()) return;
    Config::__LOGIN_TYPE__ = __LOGIN_NORMAL__;
    Connector::Instance().SendMessage(
        "lobby.register", LoginParams::CreateRegister(mUserName, mPassword), std::nullopt, false);
    mRegisterPending = true;
    ShowMask(false);
}

void LoginController::OnLoginGuestError(const GameEvent&) {
    if (!TakeLoginResult()) return;
    Connector::Instance().Disconnect(false);
    ShowMask(false);
}

// ---- Facebook ----

void LoginController::AuthCallback(const platform::services::LoginResult&) {
    auto& social = platform::services::SocialLogin::Current();
    if (!social.IsLoggedIn()) {
        Toast("Bạn chưa đăng nhập Facebook");
        return;
    }
    Toast("IsLoggedIn");
    Toast("Facebook Login Success!");
    const std::string id = social.AccessTokenUserId();
    Config::__USER_NAME__ = id;
    Config::__AVATAR_LINK__ = std::string(kGraphAddress) + "/" + id + "/picture?type=large";
    GetFBProfile();
}

void LoginController::GetFBProfile() {
    platform::services::SocialLogin::Current().GraphQuery(
        "/me?fields=name,email",
        [this](const platform::services::GraphResult& result) { FBProfileCallback(result); });
}

void LoginController::FBProfileCallback(const platform::services::GraphResult& result) {
    if (!result.HasDictionary()) return;
    std::string name;
    std::string email;
    for (const auto& [key, value] : result.resultDictionary.items()) {
        if (!value.is_string()) continue;
        if (key == "name") name = value.get<std::string>();
        if (key == "email") email = value.get<std::string>();
    }
    if (!name.empty()) Config::__NICK_NAME__ = name;
    if (!email.empty()) Config::__EMAIL__ = email;
    StartWay(&LoginController::OnConnectionToLoginFacebook);
}

// ---- Registration ----

platform::Routine LoginController::WaitDiscnnectGuestToLoginNewAccount() {
    if (!m_ScreenObject) co_return;
    // The connection may still be closing after Disconnect, so both conditions are looked at every
    // 0.1 s, and the new attempt begins only when they agree that it is down.
    auto& connector = Connector::Instance();
    while (connector.IsConnected() || !connector.m_disconnected) co_await platform::Wait(0.1f);
    ConnectFor(&LoginController::OnConnectionRegisterToLogin);
}
