#include "minigames/ButtonMiniGamesController.h"

void ButtonMiniGamesController::Init() {}

void ButtonMiniGamesController::Update(float) {}
