#pragma once

#include "core/CreateInstance.h"
#include "platform/net/RoomHandle.h"

// The Ba Cây table.
// The hub calls these operations; the screen itself comes with its own work.
class BaCayController : public CreateInstance<BaCayController> {
  public:
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<BaCayController>;
    BaCayController() = default;
};
