#pragma once

#include <cstdint>
#include <string>

#include "core/CreateInstance.h"
#include "minigames/WheelBehaviour.h"
#include "platform/scene/Object.h"

// The prize wheel.
// The hub calls these operations; the wheel panel itself comes with its own work.
class WheelSpinController : public CreateInstance<WheelSpinController> {
  public:
    // The open panel's behaviour; none while no panel is open.
    platform::Ref<WheelBehaviour> wheelBehaviour;

    // Opens a new wheel panel with the sector prizes of Config::__LIST_ITEM_WHEEL__; a
    // panel still open goes first.
    void Init();
    // Spins the open wheel to stop on sector id; money is the balance applied at the stop.
    void SpinPlay(int id, int64_t money);
    // The spins-left label.
    void SetLbLuotQuay(const std::string& value);
    // Removes the panel; a spin still turning ends with it, without popup or balance.
    void Destroy();

  private:
    friend class CreateInstance<WheelSpinController>;
    WheelSpinController() = default;
};
