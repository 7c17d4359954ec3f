#pragma once

#include "core/CreateInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// The dialog that a lost connection opens; its button (child 0) goes back to the loading
// and login screens. Every lost connection that shows a dialog adds one; the return to
// the login screen clears them all with the UI panel.
class DisconnectDialogController : public CreateInstance<DisconnectDialogController> {
  public:
    // The dialog built last.
    platform::Ref<platform::GameObject> m_Object;

    void Init();
    void gotoLogin(platform::GameObject* go);
    void Destroy();

  private:
    friend class CreateInstance<DisconnectDialogController>;
    DisconnectDialogController() = default;
};
