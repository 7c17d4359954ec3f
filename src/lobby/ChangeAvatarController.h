#pragma once

#include "platform/scene/Component.h"

// The avatar button: opens the device's image picker, whose picture the avatar pipeline
// (Tarvel) uploads.
class ChangeAvatarController : public platform::Component {
  public:
    const char* TypeName() const override { return "ChangeAvatarController"; }

    void ChangeAvatar();
};
