#include "tests/support/UiInput.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/Widget.h"

namespace testing_support {

using platform::ui::Input;

namespace {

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

platform::Rect WorldRect(const platform::GameObject* object) {
    const auto* widget = object ? object->GetComponent<platform::ui::Widget>() : nullptr;
    if (widget == nullptr) return {};
    const platform::Rect r = widget->LocalRect();
    // Two opposite corners are enough for a widget that is not turned.
    const platform::Vector3 a = object->transform()->TransformPoint({r.x, r.y, 0});
    const platform::Vector3 b =
        object->transform()->TransformPoint({r.x + r.width, r.y + r.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace testing_support
