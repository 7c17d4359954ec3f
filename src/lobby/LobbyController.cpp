#include "lobby/LobbyController.h"

void LobbyController::Init(int) {}

void LobbyController::Update(float) {}

void LobbyController::Destroy() {}

void LobbyController::LoadTopRich() {}
