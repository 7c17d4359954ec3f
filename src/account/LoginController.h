#pragma once

#include "core/CreateInstance.h"

// The login screen.
// The hub calls these operations; the screen itself comes with its own work.
class LoginController : public CreateInstance<LoginController> {
  public:
    void Init();
    void Update(float delta);
    void Destroy();

  private:
    friend class CreateInstance<LoginController>;
    LoginController() = default;
};
