#include "core/UpdateFPS.h"

#include <cmath>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Label.h"

namespace {
// Beyond this a frame time is too short to mean anything (and would not fit an int).
constexpr double kMaxShownRate = 1e9;
}  // namespace

void UpdateFPS::Update() {
    auto* label = gameObject()->GetComponent<platform::ui::Label>();
    if (label == nullptr) return;
    const double delta = platform::Time::deltaTime();
    if (!(delta > 0)) return;  // no time passed: 1 / delta has no value to show
    const double rate = 1.0 / delta;
    if (!(rate < kMaxShownRate)) return;
    label->SetText("FPS: " + std::to_string(static_cast<int>(rate)));
}
