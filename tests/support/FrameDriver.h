#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace testing_support {

// A scene on a manual clock, stepped at a fixed delta.
class FrameDriver {
  public:
    explicit FrameDriver(float delta = 1.0f / 60);

    platform::Scene& scene() { return *sceneHolder; }
    platform::ManualClock& clock() { return *manualClock; }
    float delta() const { return frameDelta; }

    // One frame of the fixed delta (or the given one).
    void Frame();
    void Frame(float delta);
    void Frames(int n);
    // Frames of the fixed delta until at least `seconds` have passed on the clock.
    void Advance(double seconds);
    // Frames until the condition holds or maxFrames went by; true when it held.
    template <class F>
    bool FramesUntil(F condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

  private:
    platform::ManualClock* manualClock = nullptr;
    std::unique_ptr<platform::Scene> sceneHolder;
    float frameDelta;
    double carry = 0;  // what Advance stepped past the asked time
};

// Reaches an object: a dotted index path below `root` ("4.0.1"), or names separated by
// '/' below the root ("Panel/Button"). Null when missing.
platform::GameObject* At(platform::GameObject* root, std::string_view path);
// A root of the scene by name, then names or indices below it: "UIRoot/Camera/0.2".
platform::GameObject* FindInScene(platform::Scene& scene, std::string_view path);

}  // namespace testing_support
