#pragma once

#include "core/CreateInstance.h"

// The loading background.
// The hub calls these operations; the screen itself comes with its own work.
class LoadingController : public CreateInstance<LoadingController> {
  public:
    void Init();
    void Destroy();

  private:
    friend class CreateInstance<LoadingController>;
    LoadingController() = default;
};
