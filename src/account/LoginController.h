#pragma once

#include <string>

#include "core/Connector.h"
#include "core/ResponseTable.h"
#include "core/ScreenController.h"
#include "platform/net/GameEvent.h"
#include "platform/net/ParamObject.h"
#include "platform/routine/Routine.h"

namespace platform::services {
struct LoginResult;
struct GraphResult;
}  // namespace platform::services

// The login screen: the four ways in (account and password, quick login by device,
// Facebook, registration), the stored login data and the automatic login at start.
class LoginController : public ScreenController<LoginController> {
  public:
    // Template children by position.
    static constexpr const char* kLoginBoard = "0";
    static constexpr const char* kUserNameInput = "0.0";
    static constexpr const char* kPasswordInput = "0.1";
    static constexpr const char* kRemember = "0.2";
    static constexpr const char* kRememberMark = "0.2.0";
    static constexpr const char* kOpenRegister = "0.3";
    static constexpr const char* kLoginNormal = "0.4";
    static constexpr const char* kLoginFacebook = "0.5";
    static constexpr const char* kLoginQuick = "0.6";
    static constexpr const char* kRegisterBoard = "1";
    static constexpr const char* kNewUserNameInput = "1.0";
    static constexpr const char* kNewPasswordInput = "1.1";
    static constexpr const char* kConfirmPasswordInput = "1.2";
    static constexpr const char* kOpenLogin = "1.3";
    static constexpr const char* kRegister = "1.4";
    static constexpr const char* kDksdButton = "2.0";
    static constexpr const char* kDksdLabel = "2.1.0.0.0";
    static constexpr const char* kDksdClose = "2.1.1";
    static constexpr const char* kDecor = "3";

    // The entry of the protected credential store that holds the remembered password.
    static constexpr const char* kPasswordEntry = "password";

    bool mIsRemember = true;
    std::string mUserName;
    std::string mPassword;
    // A login sent from this screen has no result yet.
    bool mLoginPending = false;
    // "lobby.register" went out on the anonymous connection and has no answer yet.
    bool mRegisterPending = false;

    void Init();
    void Update(float delta);
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    void Destroy();
    // The answers UpdateResponse takes; the poll asks about no other item.
    static const ResponseTable<LoginController>& Answers();

    // Buttons.
    void BtLoginNormalOnClick(platform::GameObject* go);
    void QuickLoginOnClick(platform::GameObject* go);
    void LoginFBOnClick(platform::GameObject* go);
    void RegisterOnClick(platform::GameObject* go);
    void RememberOnClick(platform::GameObject* go);
    void OpenRegisterPanelOnClick(platform::GameObject* go);
    void OpenLoginPanelOnClick(platform::GameObject* go);
    void DksdOnClick(platform::GameObject* go);

    // Connection results, one per way in.
    void OnConnectionToLoginNormal(const platform::net::GameEvent& evt);
    void OnConnectionToLoginQuick(const platform::net::GameEvent& evt);
    void OnConnectionToLoginFacebook(const platform::net::GameEvent& evt);
    void OnConnectionToLoginGuest(const platform::net::GameEvent& evt);
    void OnConnectionRegisterToLogin(const platform::net::GameEvent& evt);

    // Login results.
    void OnLoginSucces(const platform::net::GameEvent& evt);
    void OnLoginError(const platform::net::GameEvent& evt);
    void OnLoginGuestSucces(const platform::net::GameEvent& evt);
    void OnLoginGuestError(const platform::net::GameEvent& evt);

    // The social network's answers.
    void AuthCallback(const platform::services::LoginResult& result);
    void GetFBProfile();
    void FBProfileCallback(const platform::services::GraphResult& result);

    // Waits for the anonymous connection of a registration to be gone, then connects
    // again to log in with the new account.
    platform::Routine WaitDiscnnectGuestToLoginNewAccount();

  private:
    using ConnectionResult = void (LoginController::*)(const platform::net::GameEvent&);

    friend class CreateInstance<LoginController>;
    LoginController() : ScreenController("Login") {}

    void ConnectFor(ConnectionResult callback);
    // A way in started by the player: a connection that an earlier way left open (an
    // anonymous one whose registration the server never answered) or is still closing
    // is dropped first, with whatever it still had to say; then it connects.
    void StartWay(ConnectionResult callback);
    // Assigns the login slots (the guest ones for the anonymous step) and logs in.
    void LoginWith(const std::string& userName, const std::string& password,
                   const platform::net::ParamObject& params, bool guest);
    static void ShowConnectionFailed();
    // Whether a login result is this screen's to act on: one result for each login it
    // sent, and none once the screen is gone (a result then could only strand the lobby).
    bool TakeLoginResult();

    // The answers.
    void OnRegister(const platform::net::ParamObject& extParams);

    // The wait for the anonymous connection to close after a registration.
    platform::RoutineHandle mNewAccountStep;
};
