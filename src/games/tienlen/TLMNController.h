#pragma once

#include "core/CreateInstance.h"
#include "platform/net/RoomHandle.h"

// The Tiến lên miền Nam table.
// The hub calls these operations; the screen itself comes with its own work.
class TLMNController : public CreateInstance<TLMNController> {
  public:
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<TLMNController>;
    TLMNController() = default;
};
