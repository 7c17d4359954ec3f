#pragma once

#include "core/CreateInstance.h"

// The dialog that a lost connection opens.
// The hub calls these operations; the screen itself comes with its own work.
class DisconnectDialogController : public CreateInstance<DisconnectDialogController> {
  public:
    void Init();

  private:
    friend class CreateInstance<DisconnectDialogController>;
    DisconnectDialogController() = default;
};
