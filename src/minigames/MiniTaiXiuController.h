#pragma once

#include <string>

#include "core/CreateInstance.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"

// The Tài Xỉu panel.
// The hub and the mini-game menu call these operations; the screen itself comes with its
// own work.
class MiniTaiXiuController : public CreateInstance<MiniTaiXiuController> {
  public:
    // The joined Tài Xỉu room, target of the game's requests.
    platform::net::RoomHandle mRoom;

    // After the menu joined the game's room: keeps the room (the panel is not built yet).
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    // The game's own answers; none is taken while there is no panel.
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // Puts the panel at that depth; nothing while there is no panel.
    void SetDepthPanel(int depth);
    void Destroy(bool update_money);

  private:
    friend class CreateInstance<MiniTaiXiuController>;
    MiniTaiXiuController() = default;
};
