#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "account/LoginController.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/LoadingMaskController.h"
#include "core/SystemDialogController.h"
#include "platform/net/Protocol.h"
#include "platform/resources/Preferences.h"
#include "platform/scene/Log.h"
#include "platform/scene/Transform.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "tests/support/GamePeer.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

namespace login_test {

using platform::GameObject;
using platform::net::ParamObject;
using platform::net::protocol::MessageKind;

// What the device id reads as on the test device.
inline constexpr const char* kImei = "Android_test-device_Tamzo";

// One expected login key: its name and its text or int value.
using Field = std::pair<std::string, std::variant<std::string, int>>;

// The keys in order, each with its type and value.
inline void ExpectFields(const ParamObject& params, const std::vector<Field>& expected) {
    std::vector<std::string> names;
    for (const auto& field : expected) names.push_back(field.first);
    EXPECT_EQ(params.Keys(), names) << "the keys and their order";
    for (const auto& [key, value] : expected) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            EXPECT_EQ(params.GetType(key), platform::net::ParamType::Text) << key;
            EXPECT_EQ(params.GetUtfString(key), *text) << key;
        } else {
            EXPECT_EQ(params.GetType(key), platform::net::ParamType::Int) << key;
            EXPECT_EQ(params.GetInt(key), std::get<int>(value)) << key;
        }
    }
}

// The keys every login ends with, for the given kind.
inline std::vector<Field> Tail(int type) {
    return {{"platform", std::string("android")},
            {"type", type},
            {"partner_id", 1},
            {"imei", std::string(kImei)},
            {"version_code", std::string("2019-08-16 00:00:00")},
            {"payment_gateway", std::string("doi_thuong")}};
}

inline std::vector<Field> With(std::vector<Field> head, int type) {
    for (auto& f : Tail(type)) head.push_back(std::move(f));
    return head;
}

// A loopback game server and the client booted against it, up to its login screen.
class LoginFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
        Connector::ClearResponsesForTest();
        auto store = std::make_unique<platform::services::FakeCredentialStore>();
        credentials = store.get();
        platform::services::CredentialStore::SetCurrent(std::move(store));
        auto social = std::make_unique<platform::services::FakeSocialLogin>();
        facebook = social.get();
        platform::services::SocialLogin::SetCurrent(std::move(social));
        Config::__USER_NAME__.clear();
        Config::__NICK_NAME__.clear();
        Config::__AVATAR_LINK__.clear();
        Config::__EMAIL__.clear();
        Config::__DKSD_TEXT__.clear();
        platform::log::SetMinLevel(platform::LogLevel::Debug);
        platform::log::SetSink([this](platform::LogLevel, std::string_view line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.emplace_back(line);
        });
    }
    void TearDown() override {
        client.reset();
        platform::log::SetSink(nullptr);
        platform::log::SetMinLevel(platform::LogLevel::Info);
        platform::services::CredentialStore::SetCurrent(nullptr);
        platform::services::SocialLogin::SetCurrent(nullptr);
    }

    // Makes the client (on a given data folder, or a fresh one); preferences may be
    // written between this and OpenLogin.
    void Boot(const std::filesystem::path* folder = nullptr) {
        client.reset();
        client = folder ? std::make_unique<testing_support::TestClient>(*folder)
                        : std::make_unique<testing_support::TestClient>();
    }
    // Starts the hub and runs frames until the login screen is built.
    void OpenLogin(bool autoLogin = true) {
        if (!client) Boot();
        client->Frame();  // the hub starts and resets Config
        Config::__HOST_SERVER__ = "127.0.0.1";
        Config::__PORT_SERVER__ = peer.Port();
        Config::__LOAD_CONFIG_DONE__ = true;
        Config::__IS_AUTO_LOGIN__ = autoLogin;
        ASSERT_TRUE(client->driver().FramesUntil([&] { return Screen() != nullptr; }))
            << "the login screen did not open";
    }

    // Frames until the condition holds, bounded in wall-clock time.
    template <class F>
    bool Pump(F condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return client->FramesUntil(condition, limit);
    }

    LoginController& login() { return LoginController::Instance(); }
    GameObject* Screen() { return login().m_ScreenObject.Get(); }
    GameObject* At(const char* path) {
        GameObject* screen = Screen();
        if (!screen) return nullptr;
        platform::Transform* t = platform::FindChildByPath(screen->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    platform::ui::TextInput* Input(const char* path) {
        GameObject* o = At(path);
        return o ? o->GetComponent<platform::ui::TextInput>() : nullptr;
    }
    std::string InputText(const char* path) {
        auto* input = Input(path);
        return input ? input->value() : "<no input>";
    }
    // Focuses the input by a touch and types into it.
    void TypeInto(const char* path, const std::string& text) {
        ASSERT_TRUE(testing_support::Click(At(path))) << "input " << path << " not touchable";
        testing_support::Type(text);
    }
    void Press(const char* path) {
        ASSERT_TRUE(testing_support::Click(At(path))) << "button " << path << " not touchable";
    }

    // Opens the registration board, fills it in (the password twice) and presses register.
    void Register(const char* user, const char* password) {
        Press("0.3");
        Input("1.0")->SetValue(user);
        Input("1.1")->SetValue(password);
        Input("1.2")->SetValue(password);
        Press("1.4");
    }

    static std::string ToastText() {
        auto* label = SystemDialogController::Instance().mLabel.Get();
        return label ? label->text : "";
    }
    static bool MaskShown() {
        auto* mask = LoadingMaskController::Instance().m_ScreenObject.Get();
        return mask && mask->activeSelf();
    }
    bool InLobby() { return client->hub() && client->hub()->m_GameState == __LOBBY__; }

    // The zone logins the peer received.
    std::vector<test::PeerRequest> Logins() const { return peer.Requests(MessageKind::Login); }
    bool WaitLogins(size_t n) {
        return Pump([&] { return Logins().size() >= n; });
    }
    static std::string UserOf(const test::PeerRequest& r) { return r.payload.GetUtfString("user"); }
    static std::string PasswordOf(const test::PeerRequest& r) {
        return r.payload.GetUtfString("password");
    }

    // Whether any line logged so far holds the text.
    bool LogHolds(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::mutex logMutex;
    std::vector<std::string> logLines;
    test::GamePeer peer;
    std::unique_ptr<testing_support::TestClient> client;
    platform::services::FakeCredentialStore* credentials = nullptr;
    platform::services::FakeSocialLogin* facebook = nullptr;
};

}  // namespace login_test
