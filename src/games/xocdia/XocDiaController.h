#pragma once

#include "core/CreateInstance.h"
#include "platform/net/RoomHandle.h"

// The Xóc Đĩa table.
// The hub calls these operations; the screen itself comes with its own work.
class XocDiaController : public CreateInstance<XocDiaController> {
  public:
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<XocDiaController>;
    XocDiaController() = default;
};
