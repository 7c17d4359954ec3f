#include "core/SystemDialogController.h"

void SystemDialogController::Init() {}

void SystemDialogController::Update(float) {}

void SystemDialogController::ShowSysDialog(const std::string&, float) {}
