#include "minigames/MiniGameBauCuaController.h"

void MiniGameBauCuaController::Update(float) {}

void MiniGameBauCuaController::Destroy() {}
