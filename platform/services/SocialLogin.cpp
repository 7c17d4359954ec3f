/*
 * Answers social login calls through callbacks: the desktop version reports at once that the
 * service is unavailable, and the fake plays a script. Each fake call that takes a callback is
 * recorded first, then its reply goes through Answer, which runs it or queues it for AnswerHeld.
 * Replies carry the scripted result as it was at the time of the call, while login and
 * initialisation state changes only when the reply runs.
 */
#include "platform/services/SocialLogin.h"

#include <stdexcept>

#include "platform/scene/Log.h"

namespace platform::services {
namespace {

std::unique_ptr<SocialLogin>& Slot() {
    static std::unique_ptr<SocialLogin> login;
    return login;
}

}  // namespace

SocialLogin& SocialLogin::Current() {
    if (!Slot()) Slot() = std::make_unique<DesktopSocialLogin>();
    return *Slot();
}

void SocialLogin::SetCurrent(std::unique_ptr<SocialLogin> login) {
    Slot() = std::move(login);
}

// The reason goes to the log because this callback receives only false, whereas the results of the
// other calls carry an error text.
void DesktopSocialLogin::Init(InitCallback onInitComplete, VisibilityCallback) {
    log::Info(kUnavailable);
    if (onInitComplete) onInitComplete(false);
}

void DesktopSocialLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                                  LoginCallback callback) {
    LoginResult result;
    result.error = kUnavailable;
    if (callback) callback(result);
}

void DesktopSocialLogin::GraphQuery(const std::string&, GraphCallback callback) {
    GraphResult result;
    result.error = kUnavailable;
    if (callback) callback(result);
}

void DesktopSocialLogin::ShareLink(const std::string&, const std::string&, const std::string&,
                                   ShareCallback callback) {
    ShareResult result;
    result.error = kUnavailable;
    if (callback) callback(result);
}

// With holdAnswers off, the client's callback runs before the call that caused it returns.
void FakeSocialLogin::Answer(std::function<void()> answer) {
    if (holdAnswers)
        held.push_back(std::move(answer));
    else
        answer();
}

void FakeSocialLogin::AnswerHeld() {
    // An answer may make new calls; those wait for the next round.
    auto answers = std::move(held);
    // A moved-from vector has no guaranteed contents, so it is cleared to start the next round
    // empty.
    held.clear();
    for (auto& answer : answers) answer();
}

// Does nothing until Init has stored a visibility callback.
void FakeSocialLogin::SetGameShown(bool isGameShown) {
    if (visibility) visibility(isGameShown);
}

void FakeSocialLogin::Init(InitCallback onInitComplete, VisibilityCallback onHideGame) {
    calls.emplace_back("Init");
    // Thrown after the call is recorded but before the visibility callback is stored or a reply
    // made, so onInitComplete is never called.
    if (initThrows) throw std::runtime_error("scripted SDK failure in Init");
    visibility = std::move(onHideGame);
    const bool succeeds = initSucceeds;
    Answer([this, succeeds, callback = std::move(onInitComplete)] {
        // Set before the callback, so code inside it already sees the new state. A failed Init
        // doesn't reset an earlier success.
        if (succeeds) initialized = true;
        if (callback) callback(succeeds);
    });
}

void FakeSocialLogin::ActivateApp() {
    calls.emplace_back("ActivateApp");
    if (activateThrows) throw std::runtime_error("scripted SDK failure in ActivateApp");
}

void FakeSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               LoginCallback callback) {
    calls.emplace_back("LogInWithReadPermissions");
    loginPermissions.push_back(permissions);
    Answer([this, result = loginAnswer, callback = std::move(callback)] {
        // A failed login leaves an earlier login and its userId in place.
        if (result.LoggedIn()) {
            loggedIn = true;
            userId = result.userId;
        }
        if (callback) callback(result);
    });
}

void FakeSocialLogin::GraphQuery(const std::string& query, GraphCallback callback) {
    calls.emplace_back("GraphQuery");
    graphQueries.push_back(query);
    // This reply changes no state of the fake, so unlike those of Init and the login it doesn't
    // capture this.
    Answer([result = graphAnswer, callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

void FakeSocialLogin::ShareLink(const std::string& url, const std::string& title,
                                const std::string& description, ShareCallback callback) {
    calls.emplace_back("ShareLink");
    shares.push_back({url, title, description});
    Answer([result = shareAnswer, callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

}  // namespace platform::services
