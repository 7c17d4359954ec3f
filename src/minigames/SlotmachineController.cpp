#include "minigames/SlotmachineController.h"

void SlotmachineController::Update(float) {}

void SlotmachineController::Destroy(bool) {}
