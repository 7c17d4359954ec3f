#pragma once

#include "core/CreateInstance.h"

// The slot-machine panel.
// The hub calls these operations; the screen itself comes with its own work.
class SlotmachineController : public CreateInstance<SlotmachineController> {
  public:
    void Update(float delta);
    void Destroy(bool update_money);

  private:
    friend class CreateInstance<SlotmachineController>;
    SlotmachineController() = default;
};
