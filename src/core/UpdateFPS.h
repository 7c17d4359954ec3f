#pragma once

#include "platform/scene/Component.h"

// Shows "FPS: " and the frame rate of the last frame on the label of its own object. A
// frame of no time (the game frozen by a time scale of 0) keeps the last text.
class UpdateFPS : public platform::Component {
  public:
    const char* TypeName() const override { return "UpdateFPS"; }

  protected:
    void Update() override;
};
