/*
 * Drives the global Input with a test's touches and keys, and reads texts, sprite names and
 * rectangles back from the scene. The pointer helpers press at a world point and then ask Input
 * which object took the press, so a press that lands on something else counts as not reached. Each
 * press is followed by a release before the helper returns, so no touch is left held for the next
 * one.
 */
#include "tests/support/UiInput.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/Widget.h"

namespace testing_support {

using platform::ui::Input;

namespace {

// `at` is written only when the object has a TouchArea, so callers check for one before they use
// the point.
bool PressAtCentre(platform::GameObject* object, platform::Vector2& at) {
    const auto* area = object ? object->GetComponent<platform::ui::TouchArea>() : nullptr;
    if (area == nullptr) return false;
    at = area->WorldCenter();
    Input::Press(at);
    return Input::Pressed() == object;
}

}  // namespace

bool Click(platform::GameObject* object) {
    platform::Vector2 at;
    const bool reached = PressAtCentre(object, at);
    // Released even when another object took the press, since that press is held too.
    if (object && object->GetComponent<platform::ui::TouchArea>()) Input::Release(at);
    return reached;
}

platform::GameObject* ClickAt(platform::Vector2 world) {
    Input::Press(world);
    platform::GameObject* reached = Input::Pressed();
    Input::Release(world);
    return reached;
}

bool Drag(platform::GameObject* object, platform::Vector2 delta, int steps) {
    platform::Vector2 at;
    const bool reached = PressAtCentre(object, at);
    if (!object || !object->GetComponent<platform::ui::TouchArea>()) return false;
    if (steps < 1) steps = 1;
    platform::Vector2 point = at;
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start, not from the last point, so rounding does not add
        // up: a delta of 100 in 4 steps gives 25, 50, 75, 100.
        point = {at.x + delta.x * static_cast<float>(i) / static_cast<float>(steps),
                 at.y + delta.y * static_cast<float>(i) / static_cast<float>(steps)};
        Input::Move(point);
    }
    Input::Release(point);
    return reached;
}

void Type(std::string_view utf8) {
    Input::TypeText(utf8);
}

void PressEnter() {
    Input::Key(platform::ui::KeyCode::Enter);
}

void PressBackspace() {
    Input::Key(platform::ui::KeyCode::Backspace);
}

std::string LabelText(const platform::GameObject* object) {
    const auto* label = object ? object->GetComponent<platform::ui::Label>() : nullptr;
    return label ? label->text : std::string();
}

std::string SpriteName(const platform::GameObject* object) {
    const auto* sprite = object ? object->GetComponent<platform::ui::Sprite>() : nullptr;
    return sprite ? sprite->spriteName : std::string();
}

platform::Rect WorldRect(const platform::Component& on, const platform::Rect& local) {
    const platform::Vector3 a = on.transform()->TransformPoint({local.x, local.y, 0});
    const platform::Vector3 b =
        on.transform()->TransformPoint({local.x + local.width, local.y + local.height, 0});
    // A mirrored transform can swap the corners; min and abs still give a lower left and a
    // positive size.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

platform::Rect Overlap(const platform::Rect& a, const platform::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0 to 10 and 6 to 16 share 6 to 10, width 4; with 15 to 25 the difference is -5 and is
    // held at 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

platform::Rect WorldRect(const platform::GameObject* object) {
    const auto* widget = object ? object->GetComponent<platform::ui::Widget>() : nullptr;
    return widget ? WorldRect(*widget, widget->LocalRect()) : platform::Rect{};
}

}  // namespace testing_support
