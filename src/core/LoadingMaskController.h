#pragma once

#include "core/CreateInstance.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// The wait mask shown while a connection, a login, a request or a room join is pending.
// Its template is stored hidden; while shown it covers the screen and takes every touch.
class LoadingMaskController : public CreateInstance<LoadingMaskController> {
  public:
    // The mask's transform; the object is m_ScreenObject (none until the first Init).
    platform::Ref<platform::Transform> m_Transform;

    // Builds a new mask under the UI panel, hidden as the template stores it.
    void Init();
    // Shows or hides the mask; not counted, so one hide undoes any number of shows.
    // Nothing happens while there is no mask.
    void ShowWaitting(bool active);

  private:
    friend class CreateInstance<LoadingMaskController>;
    LoadingMaskController() = default;
};
