#include "minigames/MiniGameBauCuaController.h"

void MiniGameBauCuaController::Init(const platform::net::RoomHandle& room) {
    mRoom = room;
}

void MiniGameBauCuaController::Update(float) {}

bool MiniGameBauCuaController::UpdateResponse(const std::string&,
                                              const platform::net::ParamObject&) {
    return false;
}

void MiniGameBauCuaController::SetDepthPanel(int) {}

void MiniGameBauCuaController::Destroy() {}
