#pragma once

#include <functional>
#include <string>

#include "core/CreateInstance.h"
#include "platform/services/Advertisements.h"

// The outcome of a rewarded video, as reported to the lobby and sent to the server.
enum VIDEO_TYPE {
    WATCH_VIDEO_NOT_COMPLETE = 0,
    ADMOB_REWARD_VIDEO = 1,
    REWARDED_AD = 2,
    ADMOB_INTERSTITIAL = 3,
    ERROR = 4,
};

// Rewarded and interstitial advertisements through the device's advertisement network.
class AdsController : public CreateInstance<AdsController> {
  public:
    using BaseEventDelegate = std::function<void(VIDEO_TYPE)>;

    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kInterstitialPlacement = "video";
    // The advertisement network's id of this game.
    static constexpr const char* kAdsGameIdSetting = "3801247";

    std::string m_AdsGameID;
    // Who is told the outcome of a rewarded video; assigned, never combined.
    BaseEventDelegate OnVideoFinished;
    // Rewards reported since the last ShowRewardVideo: a finished video is reported
    // only while this is 0 or less, so a result that comes twice pays once.
    int countRequest = 0;

    void Init();
    void Update(float delta);
    void ShowRewardVideo();
    void ShowRewardedAd();
    void HandleShowResult(platform::services::ShowResult result);
    // Shows an interstitial when the advertisement network has one ready.
    void ShowInterstitialAd();
    void HandleShowResultInterstitial(platform::services::ShowResult result);

  private:
    friend class CreateInstance<AdsController>;
    AdsController() = default;
};
