#include "games/tienlen/TLMNController.h"

void TLMNController::Init(const platform::net::RoomHandle&) {}

void TLMNController::Update(float) {}

void TLMNController::Destroy() {}
