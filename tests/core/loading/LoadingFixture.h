#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ProgressBarController.h"
#include "core/SceneMain.h"
#include "core/WebRequests.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HttpServer.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

namespace loading_test {

inline constexpr auto kLimit = std::chrono::seconds(10);
inline constexpr const char* kConfigPath = "/casino/vidavor_android_dt3.xml";
inline constexpr const char* kTermsPath = "/casino/dksd_vidavor_Vemo_dt.txt";

// A bare "Config" element with the attributes in the given order, values as written.
inline std::string ConfigElement(const std::vector<std::pair<std::string, std::string>>& attrs) {
    std::string body = "<Config";
    for (const auto& [name, value] : attrs) body += " " + name + "=\"" + value + "\"";
    return body + "/>";
}

// A loopback server for the configuration host and a client booted against it. Config
// keeps its fields for the whole process, so every field the downloads write starts
// from a known value.
class LoadingFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        ResetConfig();
    }

    static void ResetConfig() {
        Config::configHost.clear();
        Config::__URL_IP__ = "unset";
        Config::__IS_IP_VN__ = false;
        Config::__LINK_FANPAGE__ = "unset";
        Config::__LINK_SHARE_IOS__ = "unset";
        Config::__LINK_SHARE_ANDROID__ = "unset";
        Config::__HOST_SERVER__ = "unset";
        Config::__PORT_SERVER__ = 9933;
        Config::__HTTP_PORT_SERVER__ = 8080;
        Config::__PASS_UPDATE__ = 0;
        Config::__LOAD_CONFIG_DONE__ = false;
        Config::__DKSD_TEXT__.clear();
        Config::__ASSET_BUNDLE__.reset();
    }

    std::string ServerHost() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    // A fresh client (and data folder); the hub starts on its first frame.
    testing_support::TestClient& NewClient() {
        client.reset();
        client = std::make_unique<testing_support::TestClient>();
        return *client;
    }
    // Boots a client whose configuration host is `host` (empty: none).
    void Boot(const std::string& host) {
        Config::configHost = host;
        NewClient().Frame();
        ASSERT_NE(SceneMain::Instance.Get(), nullptr) << "the hub did not start";
    }

    static platform::http::Http& Http() { return WebRequests::Instance().http(); }

    // Frames until the condition holds or the wall-clock limit passed.
    template <class F>
    bool FramesUntil(F condition) {
        return client->FramesUntil(condition, kLimit);
    }
    // Frames until no request has been in flight for a few frames, so the routines that
    // waited took their answers and any request that they started in turn ended too.
    void Settle() {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        int quiet = 0;
        while (quiet < 3) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the downloads did not end";
            Http().Poll(std::chrono::milliseconds(2));
            client->Frame();
            quiet = Http().ActiveCount() == 0 ? quiet + 1 : 0;
        }
    }

    int RequestsTo(const std::string& path) const {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == path ? 1 : 0;
        return n;
    }

    static platform::GameObject* Bar() {
        return ProgressBarController::Instance().m_Progressbar.Get();
    }
    // The status line under the progress bar.
    static std::string StatusOnScreen() {
        platform::GameObject* bar = Bar();
        return bar ? testing_support::LabelText(testing_support::At(bar, "2")) : "<no bar>";
    }

    test::HttpServer server;
    std::unique_ptr<testing_support::TestClient> client;
};

}  // namespace loading_test
