#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// How the showing of a placement ended.
enum class ShowResult { Failed, Skipped, Finished };

// The device's advertisement network: whether it works here, whether a named placement
// has a video ready, and showing one with a callback told how it ended. The callback runs
// on the caller's thread, possibly before Show returns.
class Advertisements {
  public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~Advertisements() = default;
    virtual bool IsSupported() = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement, ResultCallback onResult) = 0;

    // The network in use: the desktop one unless a test set another.
    static Advertisements& Current();
    static void SetCurrent(std::unique_ptr<Advertisements> advertisements);
};

// The desktop has no advertisement network: not supported, nothing ever ready, and a
// show fails at once.
class DesktopAdvertisements final : public Advertisements {
  public:
    bool IsSupported() override { return false; }
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string& placement, ResultCallback onResult) override;
};

// For tests: supported and ready as scripted; a show answers the scripted result at once,
// or waits for AnswerHeld(); every show is recorded.
class FakeAdvertisements final : public Advertisements {
  public:
    bool IsSupported() override { return supported; }
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, ResultCallback onResult) override;
    // Runs the held shows' callbacks with the result, in call order.
    void AnswerHeld(ShowResult result);

    // Script.
    bool supported = true;
    std::vector<std::string> ready{"rewardedVideo", "video"};
    ShowResult result = ShowResult::Finished;
    bool holdAnswers = false;

    // Records: the placements shown, in order.
    std::vector<std::string> shown;

  private:
    std::vector<ResultCallback> held;
};

}  // namespace platform::services
