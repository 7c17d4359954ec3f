/*
 * Checks how the lookup decides whether the player is in Vietnam. A stored country code settles it
 * without a request; otherwise the service at __URL_IP__ is asked, and a usable answer sets the
 * flag and is stored in lower case. Each test boots without a configuration host, then sets the
 * address and the flag by hand and runs the lookup as a routine on the hub until it ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/IpManager.h"
#include "core/SceneMain.h"
#include "platform/resources/Preferences.h"
#include "tests/core/loading/LoadingFixture.h"

using platform::Preferences;

namespace {

class IpCountryTest : public loading_test::LoadingFixture {
  protected:
    // Runs the lookup on the hub of a client without a configuration host (so nothing
    // else is downloaded) until it ends.
    void RunLookup() {
        SceneMain* hub = SceneMain::Instance.Get();
        ASSERT_NE(hub, nullptr);
        const platform::RoutineHandle handle =
            hub->StartRoutine(IpManager::Instance().GetCountryCode());
        // The routine needs frames to take its answer, so the scene is asked after each frame
        // whether the handle still runs.
        ASSERT_TRUE(FramesUntil([&] { return !client->scene().routines().IsRunning(handle); }))
            << "the lookup did not end";
    }
};

}  // namespace

TEST_F(IpCountryTest, StoredCodeOrServiceAnswerDecidesWhetherThePlayerIsInVietnam) {
    struct Case {
        std::string name;
        std::optional<std::string> stored;  // the preference before the lookup
        bool reachable;
        std::optional<std::string> answer;  // none: the service is not there (404)
        bool flagBefore;
        bool flagAfter;
        std::string storedAfter;  // "" : no preference
        int requests;
    };
    // Stored codes are paired with an opposite answer, or none, to show that the service is not
    // consulted. Valid JSON without a usable country turns the flag off and stores nothing, while
    // a body that is not JSON, or a 404, leaves the flag alone. That is why the non-JSON body is
    // tried with both starting values.
    const std::vector<Case> cases = {
        {"stored vn", "vn", true, "{\"country\":\"US\"}", false, true, "vn", 0},
        {"stored us", "us", true, "{\"country\":\"VN\"}", true, false, "us", 0},
        {"stored upper-case VN", "VN", true, std::nullopt, false, true, "VN", 0},
        {"answer VN", std::nullopt, true, "{\"ip\":\"1.2.3.4\",\"country\":\"VN\"}", false, true,
         "vn", 1},
        {"answer US", std::nullopt, true, "{\"country\":\"US\"}", true, false, "us", 1},
        {"no country", std::nullopt, true, "{\"ip\":\"1.2.3.4\"}", true, false, "", 1},
        {"country not a text", std::nullopt, true, "{\"country\":84}", true, false, "", 1},
        {"an array", std::nullopt, true, "[\"VN\"]", true, false, "", 1},
        {"not JSON keeps true", std::nullopt, true, "<html>VN</html>", true, true, "", 1},
        {"not JSON keeps false", std::nullopt, true, "VN", false, false, "", 1},
        {"service missing", std::nullopt, true, std::nullopt, true, true, "", 1},
        {"no network", std::nullopt, false, "{\"country\":\"VN\"}", true, false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetConfig();
        server.SetRoute(
            "/json", test::HttpServer::Route(c.answer.value_or("Not Found"), c.answer ? 200 : 404));
        Boot("");
        const size_t before = server.RequestCount();
        // Must follow Boot, because each new client comes with a fresh data folder.
        if (c.stored) Preferences::SetString("countryCode", *c.stored);
        client->device().reachable = c.reachable;
        Config::__URL_IP__ = server.Url("/json");
        Config::__IS_IP_VN__ = c.flagBefore;
        RunLookup();
        EXPECT_EQ(Config::__IS_IP_VN__, c.flagAfter);
        EXPECT_EQ(Preferences::GetString("countryCode"), c.storedAfter);
        EXPECT_EQ(server.RequestCount() - before, static_cast<size_t>(c.requests));
    }
}

TEST_F(IpCountryTest, StoredCodeIsUsedOnTheNextStartWithoutAskingAgain) {
    server.SetRoute("/json", test::HttpServer::Route("{\"country\":\"VN\"}"));
    Boot("");
    Config::__URL_IP__ = server.Url("/json");
    RunLookup();
    ASSERT_EQ(server.RequestCount(), 1u);
    Preferences::Reload();  // as a restart reads the store again
    // Put back to false so that the true below can only come from the stored code.
    Config::__IS_IP_VN__ = false;
    RunLookup();
    EXPECT_TRUE(Config::__IS_IP_VN__);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(IpCountryTest, UnreachableServiceLeavesTheFlagAsItWas) {
    Boot("");
    // The device still reports a network here and only the connection fails, so the flag is kept.
    // In the "no network" case above, the lookup turns it off without sending anything.
    Config::__URL_IP__ =
        "http://127.0.0.1:" + std::to_string(test::HttpServer::UnusedPort()) + "/json";
    Config::__IS_IP_VN__ = true;
    RunLookup();
    EXPECT_TRUE(Config::__IS_IP_VN__);
    EXPECT_FALSE(Preferences::HasKey("countryCode"));
}
