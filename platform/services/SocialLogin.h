#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::services {

// The answer to a login: cancelled, failed with a text, or logged in.
struct LoginResult {
    bool cancelled = false;
    std::string error;
    // The access token's user id once logged in.
    std::string userId;

    bool LoggedIn() const { return !cancelled && error.empty(); }
};

// The answer to a graph query: an error text, or the answer's dictionary
// ("id", "name", "email", ...).
struct GraphResult {
    std::string error;
    // An object when the query answered one; null otherwise.
    nlohmann::json resultDictionary;

    bool HasDictionary() const { return error.empty() && resultDictionary.is_object(); }
};

// The answer to a link share: cancelled, failed with a text, posted with a post id,
// or done without one.
struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
};

// The social network's SDK: initialisation, login with read permissions, the access
// token's user id, graph queries and link sharing. Callbacks run on the caller's thread,
// possibly before the call returns. Init and ActivateApp may throw when the SDK fails.
class SocialLogin {
  public:
    using InitCallback = std::function<void(bool initialised)>;
    // Told when the SDK's own screens hide the game (false) and give it back (true).
    using VisibilityCallback = std::function<void(bool isGameShown)>;
    using LoginCallback = std::function<void(const LoginResult&)>;
    using GraphCallback = std::function<void(const GraphResult&)>;
    using ShareCallback = std::function<void(const ShareResult&)>;

    virtual ~SocialLogin() = default;
    virtual bool IsInitialized() = 0;
    virtual void Init(InitCallback onInitComplete, VisibilityCallback onHideGame) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback callback) = 0;
    virtual bool IsLoggedIn() = 0;
    // Empty while nobody is logged in.
    virtual std::string AccessTokenUserId() = 0;
    // A GET of the graph path, e.g. "/me?fields=name,email".
    virtual void GraphQuery(const std::string& query, GraphCallback callback) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title,
                           const std::string& description, ShareCallback callback) = 0;

    // The SDK in use: the desktop one unless a test set another.
    static SocialLogin& Current();
    static void SetCurrent(std::unique_ptr<SocialLogin> login);
};

// The desktop has no such SDK: it answers as a phone without it would. Init reports
// not initialised, every login, query and share answers an error.
class DesktopSocialLogin final : public SocialLogin {
  public:
    static constexpr const char* kUnavailable = "Facebook is not available on this device";

    bool IsInitialized() override { return false; }
    void Init(InitCallback onInitComplete, VisibilityCallback onHideGame) override;
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override;
    bool IsLoggedIn() override { return false; }
    std::string AccessTokenUserId() override { return {}; }
    void GraphQuery(const std::string& query, GraphCallback callback) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   ShareCallback callback) override;
};

// For tests: answers as scripted, at once or when AnswerHeld() is called, and records
// every call.
class FakeSocialLogin final : public SocialLogin {
  public:
    struct Share {
        std::string url;
        std::string title;
        std::string description;
    };

    bool IsInitialized() override { return initialized; }
    void Init(InitCallback onInitComplete, VisibilityCallback onHideGame) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override;
    bool IsLoggedIn() override { return loggedIn; }
    std::string AccessTokenUserId() override { return loggedIn ? userId : std::string(); }
    void GraphQuery(const std::string& query, GraphCallback callback) override;
    void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                   ShareCallback callback) override;

    // Runs the answers held back so far, in call order.
    void AnswerHeld();
    // Calls the visibility callback given to Init, as the SDK's screens would.
    void SetGameShown(bool isGameShown);

    // Script.
    bool initSucceeds = true;
    bool initThrows = false;
    bool activateThrows = false;
    // A login that answers logged in also logs the fake in as answer.userId.
    LoginResult loginAnswer{false, {}, "1000000001"};
    GraphResult graphAnswer{
        {}, nlohmann::json{{"id", "1000000001"}, {"name", "Test User"}, {"email", "u@x.test"}}};
    ShareResult shareAnswer;
    // When set, callbacks wait for AnswerHeld() instead of running inside the call.
    bool holdAnswers = false;

    // State.
    bool initialized = false;
    bool loggedIn = false;
    std::string userId;

    // Records: the calls by name ("Init", "ActivateApp", "LogInWithReadPermissions",
    // "GraphQuery", "ShareLink") and their arguments.
    std::vector<std::string> calls;
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<std::string> graphQueries;
    std::vector<Share> shares;

  private:
    void Answer(std::function<void()> answer);

    VisibilityCallback visibility;
    std::vector<std::function<void()>> held;
};

}  // namespace platform::services
