#include "minigames/MiniTaiXiuController.h"

void MiniTaiXiuController::Update(float) {}

void MiniTaiXiuController::Destroy(bool) {}
