#pragma once

#include <cstdint>
#include <string>

#include "core/CreateInstance.h"

// The prize wheel.
// The hub calls these operations; the wheel panel itself comes with its own work.
class WheelSpinController : public CreateInstance<WheelSpinController> {
  public:
    // Opens a new wheel panel with the sector prizes of Config::__LIST_ITEM_WHEEL__.
    void Init();
    // Spins the open wheel to stop on sector id; money is the balance applied at the stop.
    void SpinPlay(int id, int64_t money);
    // The spins-left label.
    void SetLbLuotQuay(const std::string& value);

  private:
    friend class CreateInstance<WheelSpinController>;
    WheelSpinController() = default;
};
