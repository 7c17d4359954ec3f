/*
 * Boots a client against a loopback HTTP server and checks what the start-up downloads leave in
 * Config and on the loading screen. Routes are set before Boot, because the hub starts on the
 * frame that Boot runs; Settle or FramesUntil then drives frames until the answers have been
 * taken. Results are read from Config's static fields, from the server's count of requests and
 * from the progress bar, which stays while there is no configuration and is destroyed when the
 * login screen opens. One table test covers the body of the configuration, and the rest cover the
 * host, the terms text and the life of the loading screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/LoadingController.h"
#include "core/ProgressBarController.h"
#include "core/RemoteConfig.h"
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "tests/core/loading/LoadingFixture.h"

using loading_test::ConfigElement;
using loading_test::kConfigPath;
using loading_test::kTermsPath;
using Attrs = std::vector<std::pair<std::string, std::string>>;

namespace {

class RemoteConfigTest : public loading_test::LoadingFixture {};

// What Config holds once the configuration routine has ended.
struct Expected {
    // The table rows fill this struct by position, so a field that is moved or inserted shifts the
    // values of every row. Neighbours of one type, such as port and httpPort, would swap without a
    // compile error.
    bool done;
    std::string urlIp, fanpage, shareIos, shareAndroid, host;
    int port, httpPort, passUpdate;
    bool ipVn;
    // Text under the progress bar; empty when the configuration was applied in full.
    std::string status;
};

// The values differ from those ResetConfig sets, so a field that was written can be told from one
// that was not. ConfigElement does not escape, hence the "&amp;" in the share link, which must
// arrive in Config as a plain "&".
Attrs AllEight(const std::string& urlIp) {
    return {{"url_ip", urlIp},
            {"link_fanpage", "https://fb.example/vemo"},
            {"link_share_ios", "https://apps.example/ios"},
            {"link_share_android", "https://play.example/app?id=1&amp;ref=share"},
            {"host_server", "game.example"},
            {"port_server", "9944"},
            {"http_port_server", "8088"},
            {"pass_update", "1"}};
}

// Works on its own copy of the list. A name that is not in the list removes nothing, so a misspelt
// one would yield a complete configuration.
Attrs Without(Attrs attrs, const std::string& name) {
    std::erase_if(attrs, [&](const auto& a) { return a.first == name; });
    return attrs;
}

// Replaces the value in place and keeps the attribute's position. It adds nothing when the name is
// absent.
Attrs With(Attrs attrs, const std::string& name, const std::string& value) {
    for (auto& a : attrs)
        if (a.first == name) a.second = value;
    return attrs;
}

}  // namespace

TEST_F(RemoteConfigTest, EachBodyAppliesTheAttributesUpToTheFirstBadOne) {
    const std::string bad = RemoteConfig::kBadConfigText;
    // Start-up empties the links; the others keep what they held.
    const Expected untouched{false, "unset", "", "", "", "unset", 9933, 8080, 0, false, bad};
    // The IP service is a route of the same loopback server, so its requests can be counted with
    // RequestsTo.
    const std::string ipService = server.Url("/json");
    struct Case {
        std::string name;
        std::string body;
        Expected expected;
        // Requests this row alone must cause to the IP service: none for an empty or two-character
        // url_ip, although ipVn is then expected to be true as well.
        int ipRequests;
    };
    const std::string share = "https://play.example/app?id=1&ref=share";
    // Attributes take effect one by one in the order of AllEight and nothing is rolled back. With
    // port_server "99x" the links and "game.example" are in place, while the ports stay 9933 and
    // 8080 and pass_update stays 0, although the later values were good. An empty http_port_server
    // lets 9944 through and stops there. Bodies without a usable Config element give the same
    // result as a missing url_ip, the first attribute.
    const std::vector<Case> cases = {
        {"all eight, with an IP service",
         ConfigElement(AllEight(ipService)),
         {true, ipService, "https://fb.example/vemo", "https://apps.example/ios", share,
          "game.example", 9944, 8088, 1, true, ""},
         1},
        {"empty url_ip",
         ConfigElement(AllEight("")),
         {true, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9944, 8088, 1, true, ""},
         0},
        {"url_ip of two characters",
         ConfigElement(AllEight("ab")),
         {true, "ab", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9944, 8088, 1, true, ""},
         0},
        {"missing url_ip", ConfigElement(Without(AllEight(""), "url_ip")), untouched, 0},
        {"missing host_server",
         ConfigElement(Without(AllEight(""), "host_server")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "unset", 9933,
          8080, 0, true, bad},
         0},
        {"missing pass_update",
         ConfigElement(Without(AllEight(""), "pass_update")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9944, 8088, 0, true, bad},
         0},
        {"port not a number",
         ConfigElement(With(AllEight(""), "port_server", "99x")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9933, 8080, 0, true, bad},
         0},
        {"port beyond int",
         ConfigElement(With(AllEight(""), "port_server", "99999999999")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9933, 8080, 0, true, bad},
         0},
        {"empty http port",
         ConfigElement(With(AllEight(""), "http_port_server", "")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9944, 8080, 0, true, bad},
         0},
        {"pass_update with a fraction",
         ConfigElement(With(AllEight(""), "pass_update", "1.5")),
         {false, "", "https://fb.example/vemo", "https://apps.example/ios", share, "game.example",
          9944, 8088, 0, true, bad},
         0},
        {"no Config element", "<Settings url_ip=\"\" host_server=\"x\"/>", untouched, 0},
        {"Config not a direct child", "<Wrap>" + ConfigElement(AllEight("")) + "</Wrap>", untouched,
         0},
        {"not XML", "Service Unavailable <<>", untouched, 0},
        {"JSON", "{\"url_ip\": \"\", \"host_server\": \"x\"}", untouched, 0},
        {"closes the wrapper early", "</version><version>" + ConfigElement(AllEight("")), untouched,
         0},
        {"empty body", "", untouched, 0},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row needs its own reset; otherwise values
        // from the row before could pass for values this body applied.
        ResetConfig();
        server.SetRoute(kConfigPath, test::HttpServer::Route(c.body));
        server.SetRoute("/json", test::HttpServer::Route("{\"country\":\"VN\"}"));
        // The server's request list grows over all rows, so only the difference from this count
        // belongs to the current one.
        const int ipBefore = RequestsTo("/json");
        Boot(ServerHost());
        // The IP service is asked in a second request that follows the configuration's answer, so
        // waiting for the first answer alone would be too early for ipVn.
        Settle();
        const Expected& e = c.expected;
        EXPECT_EQ(Config::__LOAD_CONFIG_DONE__, e.done);
        EXPECT_EQ(Config::__URL_IP__, e.urlIp);
        EXPECT_EQ(Config::__LINK_FANPAGE__, e.fanpage);
        EXPECT_EQ(Config::__LINK_SHARE_IOS__, e.shareIos);
        EXPECT_EQ(Config::__LINK_SHARE_ANDROID__, e.shareAndroid);
        EXPECT_EQ(Config::__HOST_SERVER__, e.host);
        EXPECT_EQ(Config::__PORT_SERVER__, e.port);
        EXPECT_EQ(Config::__HTTP_PORT_SERVER__, e.httpPort);
        EXPECT_EQ(Config::__PASS_UPDATE__, e.passUpdate);
        EXPECT_EQ(Config::__IS_IP_VN__, e.ipVn);
        EXPECT_EQ(RequestsTo("/json") - ipBefore, c.ipRequests);
        EXPECT_EQ(ProgressBarController::Instance().StatusText(), e.status);
        // After a success the bar may already be destroyed, and StatusOnScreen would then return
        // "<no bar>" instead of the empty text.
        if (!e.done) {
            EXPECT_EQ(StatusOnScreen(), e.status);
        }
        // Without the configuration the loading screen stays, however long it waits.
        client->Advance(0.5);
        // The half second gives the login screen time to open, so a bar that is still there shows
        // that the client is really waiting.
        EXPECT_EQ(Bar() != nullptr, !e.done);
    }
}

TEST_F(RemoteConfigTest, ConfigurationIsAskedOfTheConfigurationHost) {
    server.SetRoute(kConfigPath, test::HttpServer::Route(ConfigElement(AllEight(""))));
    Boot(ServerHost());
    Settle();
    EXPECT_EQ(RequestsTo(kConfigPath), 1);
    EXPECT_TRUE(Config::__LOAD_CONFIG_DONE__);
    // A return to the login screen does not fetch it again.
    SceneMain::Instance->BackToLogin();
    // Frames have to run after the return, or a second request would have had no chance to reach
    // the server before the count is read.
    Settle();
    EXPECT_EQ(RequestsTo(kConfigPath), 1);
}

TEST_F(RemoteConfigTest, TermsTextIsKeptWhole) {
    // Mixes multi-byte characters, both kinds of line end and markup, so trimming, newline
    // conversion or tag stripping would show in the comparison.
    const std::string terms = "ĐIỀU KHOẢN SỬ DỤNG\r\n1. Người chơi phải đủ 18 tuổi.\n<b>2.</b>";
    server.SetRoute(kTermsPath, test::HttpServer::Route(terms));
    Boot(ServerHost());
    Settle();
    EXPECT_EQ(RequestsTo(kTermsPath), 1);
    EXPECT_EQ(Config::__DKSD_URL__, server.Url(kTermsPath));
    EXPECT_EQ(Config::__DKSD_TEXT__, terms);
}

TEST_F(RemoteConfigTest, ServerDownLeavesTheTermsEmptyAndSaysSoOnTheLoadingScreen) {
    // ResetConfig leaves this text empty; the stale value makes sure the failed download itself
    // clears it.
    Config::__DKSD_TEXT__ = "stale";
    // The fixture's own server is running, but the client is pointed at a port where nothing
    // listens.
    Boot("127.0.0.1:" + std::to_string(test::HttpServer::UnusedPort()));
    Settle();
    EXPECT_EQ(Config::__DKSD_TEXT__, "");
    EXPECT_FALSE(Config::__LOAD_CONFIG_DONE__);
    EXPECT_EQ(StatusOnScreen(), RemoteConfig::kNoConnectionText);
    client->Advance(1);
    EXPECT_NE(Bar(), nullptr) << "the login screen must not open";
}

TEST_F(RemoteConfigTest, WithoutAConfigurationHostNothingIsFetchedAndTheWaitIsShown) {
    Boot("");
    client->Advance(1);
    // The two counts complement each other: one sees requests still in flight, the other those
    // that reached the server.
    EXPECT_EQ(Http().ActiveCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(StatusOnScreen(), RemoteConfig::kNoServerText);
    EXPECT_NE(Bar(), nullptr);
    EXPECT_FALSE(ProgressBarController::Instance().IsProgressCompleate());
    // A rebuilt loading screen says it again.
    SceneMain::Instance->BackToLogin();
    // Read with no frame in between, so the text must already be in place when BackToLogin
    // returns.
    EXPECT_EQ(StatusOnScreen(), RemoteConfig::kNoServerText);
}

TEST_F(RemoteConfigTest, ProgressBarCompletesOnlyOnceTheConfigurationIsApplied) {
    // A held route keeps its answer back until ReleaseHeld, which separates a full slider from a
    // finished configuration.
    server.SetRoute(kConfigPath, test::HttpServer::Route(ConfigElement(AllEight(""))).Held());
    Boot(ServerHost());
    auto& progress = ProgressBarController::Instance();
    platform::GameObject* background = LoadingController::Instance().m_ScreenObject.Get();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(background->name(), "Background");
    EXPECT_EQ(Bar()->name(), "Progress_bar");

    client->Frames(10);  // about 0.17 s: the slider is full while the answer is held
    ASSERT_TRUE(progress.m_ProgressSlider);
    EXPECT_EQ(progress.m_ProgressSlider->value(), 1.0f);
    EXPECT_FALSE(Config::__LOAD_CONFIG_DONE__);
    EXPECT_FALSE(progress.IsProgressCompleate());
    EXPECT_EQ(StatusOnScreen(), "");

    server.ReleaseHeld();
    ASSERT_TRUE(FramesUntil([] { return Config::__LOAD_CONFIG_DONE__; }))
        << "the configuration was not applied";
    // The frame that sees it complete destroys the bar and opens the login screen; the
    // background stays under the login screen.
    ASSERT_TRUE(FramesUntil([] { return Bar() == nullptr; })) << "the bar was not destroyed";
    // Completion does not outlast the bar: the flag is down again here, so the next loading screen
    // cannot start out as complete.
    EXPECT_FALSE(progress.IsProgressCompleate());
    EXPECT_TRUE(LoadingController::Instance().m_ScreenObject);

    // A later loading screen completes within about a tenth of a second.
    SceneMain::Instance->BackToLogin();
    EXPECT_EQ(SceneMain::Instance->m_GameState, __LOADING__);
    ASSERT_NE(Bar(), nullptr);
    // The controller is the same object, but the slider is the new bar's and starts again from
    // zero.
    EXPECT_EQ(progress.m_ProgressSlider->value(), 0.0f);
    int frames = 0;
    // The cap of 60 frames ends the loop if the bar never goes; the count would then be 60 and
    // fail the check below. Seven frames are 7/60, about 0.12 s.
    while (Bar() != nullptr && frames < 60) {
        client->Frame();
        ++frames;
    }
    EXPECT_LE(frames, 7) << "at 60 frames a second";
    EXPECT_TRUE(LoadingController::Instance().m_ScreenObject);
}

TEST_F(RemoteConfigTest, LoadingScreenIsRebuiltOnceByEachReturnToLogin) {
    Boot("");
    auto* panel = SceneObjectManager::Instance().UIPanelTransform();
    ASSERT_NE(panel, nullptr);
    // Two returns with no frame between them: the first one's objects must already be out of the
    // panel when the children are counted, or there would be two of each.
    SceneMain::Instance->BackToLogin();
    SceneMain::Instance->BackToLogin();
    int backgrounds = 0, bars = 0;
    for (int i = 0; i < panel->childCount(); ++i) {
        const std::string& name = panel->GetChild(i)->gameObject()->name();
        backgrounds += name == "Background" ? 1 : 0;
        bars += name == "Progress_bar" ? 1 : 0;
    }
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(bars, 1);
    // The controller must point at the rebuilt background, not at one that was destroyed.
    EXPECT_EQ(LoadingController::Instance().m_Transf->parent(), panel);
}
