#include "lobby/AdsController.h"

void AdsController::Init() {}

void AdsController::Update(float) {}

void AdsController::ShowRewardVideo() {}
