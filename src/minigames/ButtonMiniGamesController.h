#pragma once

#include "core/CreateInstance.h"
#include "platform/scene/GameObject.h"

// The mini-game menu.
// The hub calls these operations; the screen itself comes with its own work.
class ButtonMiniGamesController : public CreateInstance<ButtonMiniGamesController> {
  public:
    void Init();
    void Update(float delta);
    // The menu's entries; also the lobby's tiles and the hub's automatic join call them.
    void BtTaiXiuOnClick(platform::GameObject* go);
    void BtMiniPokerOnClick(platform::GameObject* go);
    void BtSlotmachineOnClick(platform::GameObject* go);
    void BtBauCuaOnClick(platform::GameObject* go);

  private:
    friend class CreateInstance<ButtonMiniGamesController>;
    ButtonMiniGamesController() = default;
};
