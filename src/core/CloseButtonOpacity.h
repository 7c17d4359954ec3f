#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// A close button whose parent is the board: a click fades the board's sprite and panel
// to 0 over 0.2 s, without a sound. Only the screen's own code opens such a board again.
class CloseButtonOpacity : public platform::Component {
  public:
    const char* TypeName() const override { return "CloseButtonOpacity"; }

    void CloseBoard(platform::GameObject* go);

  protected:
    void Start() override;
};
