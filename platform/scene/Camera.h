#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Camera final : public Component {
  public:
    const char* TypeName() const override { return "Camera"; }

    float aspect = 1280.0f / 720.0f;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    float orthographicSize = 360;
    int depth = 0;

    // The scene's main camera: the first enabled camera on an object named "Main Camera",
    // else the first enabled camera of the active scene.
    static Camera* main();
};

}  // namespace platform
