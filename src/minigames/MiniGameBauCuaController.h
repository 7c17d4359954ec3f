#pragma once

#include "core/CreateInstance.h"

// The Bầu Cua panel.
// The hub calls these operations; the screen itself comes with its own work.
class MiniGameBauCuaController : public CreateInstance<MiniGameBauCuaController> {
  public:
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<MiniGameBauCuaController>;
    MiniGameBauCuaController() = default;
};
