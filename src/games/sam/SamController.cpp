#include "games/sam/SamController.h"

void SamController::Init(const platform::net::RoomHandle&) {}

void SamController::Update(float) {}

void SamController::Destroy() {}
