#pragma once

#include "core/CreateInstance.h"

// The lobby screen.
// The hub calls these operations; the screen itself comes with its own work.
class LobbyController : public CreateInstance<LobbyController> {
  public:
    void Init(int type);
    void Update(float delta);
    void Destroy();
    void LoadTopRich();

  private:
    friend class CreateInstance<LobbyController>;
    LobbyController() = default;
};
