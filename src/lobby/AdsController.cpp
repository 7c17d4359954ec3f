/*
 * Plays rewarded and interstitial videos and reports the outcome of rewarded ones through
 * OnVideoFinished. ShowRewardVideo resets the count, ShowRewardedAd checks support and readiness,
 * and the result arrives later in HandleShowResult.
 */
#include "lobby/AdsController.h"

using platform::services::Advertisements;
using platform::services::ShowResult;

void AdsController::Init() {
    countRequest = 0;
    m_AdsGameID = kAdsGameIdSetting;
}

void AdsController::Update(float) {}

void AdsController::ShowRewardVideo() {
    // Makes the next finished video reportable; calling ShowRewardedAd directly after a reported
    // reward would leave the count at 1 and the new one unreported.
    countRequest = 0;
    ShowRewardedAd();
}

void AdsController::ShowRewardedAd() {
    auto& ads = Advertisements::Current();
    if (!ads.IsSupported()) {
        if (OnVideoFinished) OnVideoFinished(ERROR);
        return;
    }
    // Not ready: nothing at all; the player may tap again.
    if (!ads.IsReady(kRewardedPlacement)) return;
    // The controller lives as long as the process, so the callback may hold it.
    ads.Show(kRewardedPlacement, [this](ShowResult result) { HandleShowResult(result); });
}

void AdsController::HandleShowResult(ShowResult result) {
    if (result != ShowResult::Finished) {
        if (OnVideoFinished) OnVideoFinished(WATCH_VIDEO_NOT_COMPLETE);
        return;
    }
    if (OnVideoFinished && countRequest <= 0) {
        // Raised before the callback runs, so a new ShowRewardVideo started inside it keeps its
        // reset to 0.
        ++countRequest;
        OnVideoFinished(REWARDED_AD);
    }
}

void AdsController::ShowInterstitialAd() {
    auto& ads = Advertisements::Current();
    if (!ads.IsSupported() || !ads.IsReady(kInterstitialPlacement)) return;
    ads.Show(kInterstitialPlacement,
             [this](ShowResult result) { HandleShowResultInterstitial(result); });
}

void AdsController::HandleShowResultInterstitial(ShowResult result) {
    if (result == ShowResult::Finished && OnVideoFinished && countRequest <= 0) ++countRequest;
}
