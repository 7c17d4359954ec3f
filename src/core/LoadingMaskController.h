#pragma once

#include "core/CreateInstance.h"

// The wait mask shown while a request or a room join is pending.
// The hub calls these operations; the screen itself comes with its own work.
class LoadingMaskController : public CreateInstance<LoadingMaskController> {
  public:
    void Init();
    void ShowWaitting(bool active);

  private:
    friend class CreateInstance<LoadingMaskController>;
    LoadingMaskController() = default;
};
