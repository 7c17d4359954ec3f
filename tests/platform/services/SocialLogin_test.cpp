/*
 * Pins down how login, profile queries and sharing answer through callbacks. The desktop
 * implementation has no SDK behind it and must still answer each request at once with an error, so
 * callers are not left waiting. The fake answers from scripted fields, records its arguments, and
 * can hold answers back until AnswerHeld, which lets tests separate making a call from receiving
 * its result. The last test swaps the process-wide current object and puts the desktop one back.
 */
#include "platform/services/SocialLogin.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::services::DesktopSocialLogin;
using platform::services::FakeSocialLogin;
using platform::services::GraphResult;
using platform::services::LoginResult;
using platform::services::ShareResult;
using platform::services::SocialLogin;

const std::vector<std::string> kReadPermissions{"public_profile", "email"};

TEST(DesktopSocialLogin, ReportsTheSdkUnavailableOnEveryPath) {
    DesktopSocialLogin sdk;
    // A list rather than a flag, so a second answer to the same Init would show up.
    std::vector<bool> initAnswers;
    bool visibilityCalled = false;
    sdk.Init([&](bool initialised) { initAnswers.push_back(initialised); },
             [&](bool) { visibilityCalled = true; });
    EXPECT_EQ(initAnswers, std::vector<bool>{false});
    EXPECT_FALSE(visibilityCalled);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_NO_THROW(sdk.ActivateApp());

    // The optional tells a callback that never ran from one that delivered an empty result. It is
    // read right after the call, so the desktop answer has to arrive before the call returns.
    std::optional<LoginResult> login;
    sdk.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) { login = r; });
    ASSERT_TRUE(login.has_value()) << "login never answered";
    EXPECT_FALSE(login->LoggedIn());
    // Unavailability is reported as an error, not as a cancellation by the user.
    EXPECT_FALSE(login->cancelled);
    EXPECT_FALSE(login->error.empty());
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.AccessTokenUserId(), "");

    std::optional<GraphResult> graph;
    sdk.GraphQuery("/me?fields=name,email", [&](const GraphResult& r) { graph = r; });
    ASSERT_TRUE(graph.has_value()) << "graph query never answered";
    EXPECT_FALSE(graph->error.empty());
    EXPECT_FALSE(graph->HasDictionary());

    std::optional<ShareResult> share;
    sdk.ShareLink("https://example.test/game", "", "", [&](const ShareResult& r) { share = r; });
    ASSERT_TRUE(share.has_value()) << "share never answered";
    EXPECT_FALSE(share->error.empty());
    EXPECT_TRUE(share->postId.empty());
}

TEST(DesktopSocialLogin, EmptyCallbacksAreTolerated) {
    DesktopSocialLogin sdk;
    // Calling an empty std::function throws std::bad_function_call, so the implementation has to
    // check each callback before using it.
    EXPECT_NO_THROW(sdk.Init({}, {}));
    EXPECT_NO_THROW(sdk.LogInWithReadPermissions(kReadPermissions, {}));
    EXPECT_NO_THROW(sdk.GraphQuery("/me", {}));
    EXPECT_NO_THROW(sdk.ShareLink("https://example.test", "", "", {}));
}

TEST(FakeSocialLogin, InitSucceedsOrFailsOrThrowsAsScripted) {
    FakeSocialLogin sdk;
    std::vector<bool> answers;
    std::vector<bool> shown;
    sdk.Init([&](bool ok) { answers.push_back(ok); }, [&](bool s) { shown.push_back(s); });
    EXPECT_TRUE(sdk.IsInitialized());
    // Stands in for the game being hidden and shown again; it runs the second callback given to
    // Init, which Init itself has not called.
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    FakeSocialLogin failing;
    failing.initSucceeds = false;
    failing.Init([&](bool ok) { answers.push_back(ok); }, {});
    EXPECT_FALSE(failing.IsInitialized());
    // The list is shared with the first fake: true came from its Init and false from the failing
    // one.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    FakeSocialLogin throwing;
    throwing.initThrows = true;
    throwing.activateThrows = true;
    EXPECT_THROW(throwing.Init({}, {}), std::runtime_error);
    EXPECT_THROW(throwing.ActivateApp(), std::runtime_error);
    // Both calls are recorded even though they throw.
    EXPECT_EQ(throwing.calls, (std::vector<std::string>{"Init", "ActivateApp"}));
}

TEST(FakeSocialLogin, LoginAnswersAsScriptedAndOnlyASuccessLogsIn) {
    // answer holds the cancelled flag, the error text and the user id, in that order; loggedIn is
    // the state expected once it has been delivered.
    struct Case {
        const char* name;
        LoginResult answer;
        bool loggedIn;
    };
    const std::vector<Case> cases{
        {"success", {false, "", "42"}, true},
        {"cancelled", {true, "", ""}, false},
        {"error", {false, "network down", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case, so a login from the success case cannot carry over.
        FakeSocialLogin sdk;
        sdk.loginAnswer = c.answer;
        std::optional<LoginResult> got;
        sdk.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult& r) { got = r; });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->cancelled, c.answer.cancelled);
        EXPECT_EQ(got->error, c.answer.error);
        EXPECT_EQ(sdk.IsLoggedIn(), c.loggedIn);
        // The id from the answer becomes readable only after a success; otherwise it stays empty.
        EXPECT_EQ(sdk.AccessTokenUserId(), c.loggedIn ? "42" : "");
        EXPECT_EQ(sdk.loginPermissions, std::vector<std::vector<std::string>>{kReadPermissions});
    }
}

TEST(FakeSocialLogin, GraphAndShareAnswerAsScriptedAndRecordTheirArguments) {
    FakeSocialLogin sdk;
    std::optional<GraphResult> graph;
    sdk.GraphQuery("/me?fields=name,email", [&](const GraphResult& r) { graph = r; });
    // Without any scripting the fake answers with a ready-made profile, so tests need not set one
    // up.
    ASSERT_TRUE(graph.has_value() && graph->HasDictionary());
    EXPECT_EQ(graph->resultDictionary.at("name"), "Test User");
    EXPECT_EQ(graph->resultDictionary.at("email"), "u@x.test");

    sdk.graphAnswer = GraphResult{"bad token", nullptr};
    sdk.GraphQuery("/me", [&](const GraphResult& r) { graph = r; });
    // The optional still held the first profile, so a false here shows that the error answer
    // replaced it.
    EXPECT_FALSE(graph->HasDictionary());
    // No error, but the value is a plain string; HasDictionary has to look at the kind of value
    // and not just at the error text.
    sdk.graphAnswer = GraphResult{"", "not a dictionary"};
    sdk.GraphQuery("/me", [&](const GraphResult& r) { graph = r; });
    EXPECT_FALSE(graph->HasDictionary());
    EXPECT_EQ(sdk.graphQueries, (std::vector<std::string>{"/me?fields=name,email", "/me", "/me"}));

    // Cancelled, failed, posted with an id, and finished with no id. The last has all fields empty
    // and must reach the caller unchanged.
    const std::vector<ShareResult> shareAnswers{
        {true, "", ""}, {false, "denied", ""}, {false, "", "post-7"}, {false, "", ""}};
    for (const auto& answer : shareAnswers) {
        sdk.shareAnswer = answer;
        std::optional<ShareResult> got;
        sdk.ShareLink("https://x.test/s", "t", "d", [&](const ShareResult& r) { got = r; });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->cancelled, answer.cancelled);
        EXPECT_EQ(got->error, answer.error);
        EXPECT_EQ(got->postId, answer.postId);
    }
    ASSERT_EQ(sdk.shares.size(), 4u);
    EXPECT_EQ(sdk.shares[0].url, "https://x.test/s");
    EXPECT_EQ(sdk.shares[0].title, "t");
    EXPECT_EQ(sdk.shares[0].description, "d");
}

TEST(FakeSocialLogin, HeldAnswersWaitAndRunInCallOrder) {
    FakeSocialLogin sdk;
    // From here on calls are queued; neither the callbacks nor the initialised and logged-in
    // states change until AnswerHeld.
    sdk.holdAnswers = true;
    std::vector<std::string> order;
    sdk.Init([&](bool) { order.push_back("init"); }, {});
    sdk.LogInWithReadPermissions(kReadPermissions, [&](const LoginResult&) {
        order.push_back("login");
        // A call made from inside an answer waits for the next round.
        sdk.GraphQuery("/me", [&](const GraphResult&) { order.push_back("graph"); });
    });
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.IsLoggedIn());

    // Runs the answers that were waiting when it was called, in call order. The graph query made
    // inside the login answer joins the queue but does not run in this round; otherwise "graph"
    // would already be in the list.
    sdk.AnswerHeld();
    EXPECT_EQ(order, (std::vector<std::string>{"init", "login"}));
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.IsLoggedIn());
    // The second round delivers the graph answer queued during the first.
    sdk.AnswerHeld();
    EXPECT_EQ(order, (std::vector<std::string>{"init", "login", "graph"}));
}

TEST(SocialLoginCurrent, IsTheDesktopSdkUntilATestSetsAnother) {
    EXPECT_NE(dynamic_cast<DesktopSocialLogin*>(&SocialLogin::Current()), nullptr);
    auto fake = std::make_unique<FakeSocialLogin>();
    auto* raw = fake.get();
    SocialLogin::SetCurrent(std::move(fake));
    EXPECT_EQ(&SocialLogin::Current(), raw);
    // Null brings the desktop implementation back, so later tests do not meet the fake; raw must
    // not be used after this.
    SocialLogin::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopSocialLogin*>(&SocialLogin::Current()), nullptr);
}

}  // namespace
