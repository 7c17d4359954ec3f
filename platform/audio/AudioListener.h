#pragma once

#include "platform/scene/Component.h"

namespace platform::audio {

// Marks the object that hears the scene (the camera's, by habit). Sounds are not placed
// in space, so it carries no settings; the client adds one where its sources live.
class AudioListener final : public Component {
  public:
    const char* TypeName() const override { return "AudioListener"; }
};

}  // namespace platform::audio
