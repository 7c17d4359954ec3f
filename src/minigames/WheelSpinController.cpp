#include "minigames/WheelSpinController.h"

void WheelSpinController::Init() {}

void WheelSpinController::SpinPlay(int, int64_t) {}

void WheelSpinController::SetLbLuotQuay(const std::string&) {}
