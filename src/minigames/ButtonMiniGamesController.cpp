#include "minigames/ButtonMiniGamesController.h"

void ButtonMiniGamesController::Init() {}

void ButtonMiniGamesController::Update(float) {}

void ButtonMiniGamesController::BtTaiXiuOnClick(platform::GameObject*) {}

void ButtonMiniGamesController::BtMiniPokerOnClick(platform::GameObject*) {}

void ButtonMiniGamesController::BtSlotmachineOnClick(platform::GameObject*) {}

void ButtonMiniGamesController::BtBauCuaOnClick(platform::GameObject*) {}
