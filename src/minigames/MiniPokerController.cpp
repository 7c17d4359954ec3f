#include "minigames/MiniPokerController.h"

void MiniPokerController::Init(const platform::net::RoomHandle& room) {
    mRoom = room;
}

void MiniPokerController::Update(float) {}

bool MiniPokerController::UpdateResponse(const std::string&, const platform::net::ParamObject&) {
    return false;
}

void MiniPokerController::SetDepthPanel(int) {}

void MiniPokerController::Destroy(bool) {}
