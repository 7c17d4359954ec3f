#include "account/LoginController.h"

void LoginController::Init() {}

void LoginController::Update(float) {}

void LoginController::Destroy() {}
