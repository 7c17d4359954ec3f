#pragma once

#include <functional>

#include "core/CreateInstance.h"

// The outcome of a rewarded video, as reported to the lobby and sent to the server.
enum VIDEO_TYPE {
    WATCH_VIDEO_NOT_COMPLETE = 0,
    ADMOB_REWARD_VIDEO = 1,
    REWARDED_AD = 2,
    ADMOB_INTERSTITIAL = 3,
    ERROR = 4,
};

// Rewarded and interstitial advertisements.
// The hub and the lobby call these operations; showing the videos comes with its own work.
class AdsController : public CreateInstance<AdsController> {
  public:
    using BaseEventDelegate = std::function<void(VIDEO_TYPE)>;

    // Who is told the outcome of a rewarded video; assigned, never combined.
    BaseEventDelegate OnVideoFinished;

    void Init();
    void Update(float delta);
    void ShowRewardVideo();
    // Shows an interstitial when the advertisement service has one ready.
    void ShowInterstitialAd();

  private:
    friend class CreateInstance<AdsController>;
    AdsController() = default;
};
