#include "lobby/AdsController.h"

void AdsController::Init() {}

void AdsController::Update(float) {}

void AdsController::ShowRewardVideo() {}

// No advertisement service on this platform yet: nothing is ever ready.
void AdsController::ShowInterstitialAd() {}
