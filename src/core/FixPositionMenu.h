#pragma once

#include "platform/scene/Component.h"

// Places children 0 to 3 in four equal slots across the object's own sprite when it
// starts: x = -3w/8, -w/8, w/8, 3w/8 (whole units), y = z = 0.
class FixPositionMenu : public platform::Component {
  public:
    const char* TypeName() const override { return "FixPositionMenu"; }

  protected:
    void Start() override;
};
