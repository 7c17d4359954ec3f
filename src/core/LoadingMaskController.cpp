#include "core/LoadingMaskController.h"

void LoadingMaskController::Init() {}

void LoadingMaskController::ShowWaitting(bool) {}
