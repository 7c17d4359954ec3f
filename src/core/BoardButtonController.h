#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// The close button of a board (the button's parent). Boards are opened and closed by
// fading, never hidden: a transparent board takes no touches, so it blocks nothing.
class BoardButtonController : public platform::Component {
  public:
    const char* TypeName() const override { return "BoardButtonController"; }

    void CloseButtonOnClick(platform::GameObject* go);
    // Plays the click, then fades the board to 1 (open) or 0 (closed) over 0.2 s. A call
    // during a running fade adds a second tween, which decides the end value.
    void EnableBoard(bool enable);

  protected:
    void Start() override;
};
