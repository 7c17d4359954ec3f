#include "minigames/SlotmachineController.h"

void SlotmachineController::Init(const platform::net::RoomHandle& room) {
    m_Room = room;
}

void SlotmachineController::Update(float) {}

bool SlotmachineController::UpdateResponse(const std::string&, const platform::net::ParamObject&) {
    return false;
}

void SlotmachineController::SetDepthPanel(int) {}

void SlotmachineController::Destroy(bool) {}
