#pragma once

#include "core/CreateInstance.h"

// The loading background (template Background of the area Login). It stays under the
// login screen until the lobby is built.
class LoadingController : public CreateInstance<LoadingController> {
  public:
    // Replaces any previous background and builds the progress bar over it.
    void Init();
    void Destroy();

  private:
    friend class CreateInstance<LoadingController>;
    LoadingController() = default;
};
