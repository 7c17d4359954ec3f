/*
 * Steps a scene in fixed time slices and looks up its objects by path. A frame moves the clock
 * first and then steps the scene, so the step sees the new time; Frames and Advance both repeat
 * the fixed-delta frame. FindInScene finds the root by name and hands each later path part to At.
 */
#include "tests/support/FrameDriver.h"

#include <cctype>

namespace testing_support {

FrameDriver::FrameDriver(float delta) : frameDelta(delta) {
    auto clock = std::make_unique<platform::ManualClock>();
    manualClock = clock.get();
    sceneHolder = std::make_unique<platform::Scene>(std::move(clock));
}

void FrameDriver::Frame() {
    Frame(frameDelta);
}

void FrameDriver::Frame(float delta) {
    manualClock->Advance(delta);
    sceneHolder->Step();
}

void FrameDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// The overshoot is taken off the next call, so it does not add up. With a delta of 0.25,
// Advance(0.6) runs 3 frames and keeps 0.15; a second Advance(0.6) then needs 0.45 and runs 2. The
// delta must be above zero for the loop to end.
void FrameDriver::Advance(double seconds) {
    double left = seconds - carry;
    while (left > 1e-9) {
        Frame();
        left -= frameDelta;
    }
    carry = -left;
}

platform::GameObject* At(platform::GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    if (path.empty()) return root;
    // A '/' makes the path names even after a leading digit: "4.0" is indexes, "4/Button" is
    // names.
    const bool byIndex = std::isdigit(static_cast<unsigned char>(path[0])) &&
                         path.find('/') == std::string_view::npos;
    platform::Transform* t = byIndex ? platform::FindChildByPath(root->transform(), path)
                                     : root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

platform::GameObject* FindInScene(platform::Scene& scene, std::string_view path) {
    const auto slash = path.find('/');
    platform::GameObject* root = scene.FindRoot(path.substr(0, slash));
    if (slash == std::string_view::npos || root == nullptr) return root;
    // Mixed paths: each part is a name, or a dotted index path.
    platform::GameObject* at = root;
    std::string_view rest = path.substr(slash + 1);
    while (at != nullptr && !rest.empty()) {
        const auto next = rest.find('/');
        const std::string_view part = rest.substr(0, next);
        at = At(at, part);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return at;
}

}  // namespace testing_support
