#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/WheelRotation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// The root of the wheel panel: the sector labels, the spins-left label and the two
// buttons' handlers.
class WheelBehaviour : public platform::Component {
  public:
    const char* TypeName() const override { return "WheelBehaviour"; }

    // Label k sits on sector k.
    std::vector<platform::Ref<platform::ui::Label>> listItemLb;
    platform::Ref<WheelRotation> wheelRotation;
    platform::Ref<platform::ui::Label> lbLuotQuay;

    // The sector prizes of Config::__LIST_ITEM_WHEEL__, short; labels beyond the list keep
    // the template's text.
    void SetInfoWheel();
    // The spin button: asks the server on every press, also while the wheel turns.
    void SpinWheel();
    // The close button.
    void CloseSpinWheel();
    void SpinPlay(int id, int64_t money);
    void SetLbLuotQuay(const std::string& value);
};
