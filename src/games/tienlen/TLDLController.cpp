#include "games/tienlen/TLDLController.h"

void TLDLController::Init(const platform::net::RoomHandle&) {}

void TLDLController::Update(float) {}

void TLDLController::Destroy() {}
