/*
 * Leaves Init, Update and Destroy empty, so they do no work.
 */
#include "games/xocdia/XocDiaController.h"

void XocDiaController::Init(const platform::net::RoomHandle&) {}

void XocDiaController::Update(float) {}

void XocDiaController::Destroy() {}
