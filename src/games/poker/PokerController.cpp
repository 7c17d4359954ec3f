/*
 * Gives the table empty operations, so calling them changes nothing.
 */
#include "games/poker/PokerController.h"

void PokerController::Init(const platform::net::RoomHandle&) {}

void PokerController::Update(float) {}

void PokerController::Destroy() {}
