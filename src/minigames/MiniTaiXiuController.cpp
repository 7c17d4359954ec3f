#include "minigames/MiniTaiXiuController.h"

void MiniTaiXiuController::Init(const platform::net::RoomHandle& room) {
    mRoom = room;
}

void MiniTaiXiuController::Update(float) {}

bool MiniTaiXiuController::UpdateResponse(const std::string&, const platform::net::ParamObject&) {
    return false;
}

void MiniTaiXiuController::SetDepthPanel(int) {}

void MiniTaiXiuController::Destroy(bool) {}
