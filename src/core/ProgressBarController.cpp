#include "core/ProgressBarController.h"

void ProgressBarController::Update(float) {}

bool ProgressBarController::IsProgressCompleate() const {
    return false;
}

void ProgressBarController::Destroy() {}
