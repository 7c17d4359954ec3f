#include "core/LoadingController.h"

void LoadingController::Init() {}

void LoadingController::Destroy() {}
