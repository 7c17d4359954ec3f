#pragma once

#include "core/CreateInstance.h"

// The mini-game menu.
// The hub calls these operations; the screen itself comes with its own work.
class ButtonMiniGamesController : public CreateInstance<ButtonMiniGamesController> {
  public:
    void Init();
    void Update(float delta);

  private:
    friend class CreateInstance<ButtonMiniGamesController>;
    ButtonMiniGamesController() = default;
};
