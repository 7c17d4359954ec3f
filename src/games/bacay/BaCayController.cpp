/*
 * Gives the table empty operations, so calling them changes nothing.
 */
#include "games/bacay/BaCayController.h"

void BaCayController::Init(const platform::net::RoomHandle&) {}

void BaCayController::Update(float) {}

void BaCayController::Destroy() {}
