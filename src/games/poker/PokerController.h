#pragma once

#include "core/CreateInstance.h"
#include "platform/net/RoomHandle.h"

// The Poker table.
// The hub calls these operations; the screen itself comes with its own work.
class PokerController : public CreateInstance<PokerController> {
  public:
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<PokerController>;
    PokerController() = default;
};
