#pragma once

#include "core/CreateInstance.h"
#include "platform/net/RoomHandle.h"

// The Tiến lên đếm lá table.
// The hub calls these operations; the screen itself comes with its own work.
class TLDLController : public CreateInstance<TLDLController> {
  public:
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<TLDLController>;
    TLDLController() = default;
};
