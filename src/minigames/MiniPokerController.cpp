#include "minigames/MiniPokerController.h"

void MiniPokerController::Update(float) {}

void MiniPokerController::Destroy(bool) {}
