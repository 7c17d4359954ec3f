#pragma once

#include <string>

#include "core/CreateInstance.h"

// The toast: one message at a time over every screen.
// The hub calls these operations; the screen itself comes with its own work.
class SystemDialogController : public CreateInstance<SystemDialogController> {
  public:
    void Init();
    void Update(float delta);
    void ShowSysDialog(const std::string& message, float dTime);

  private:
    friend class CreateInstance<SystemDialogController>;
    SystemDialogController() = default;
};
