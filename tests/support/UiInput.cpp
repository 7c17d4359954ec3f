#include "tests/support/UiInput.h"

#include <algorithm>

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
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const float x : {r.x, r.x + r.width})
        for (const float y : {r.y, r.y + r.height}) {
            const platform::Vector3 w = object->transform()->TransformPoint({x, y, 0});
            x0 = first ? w.x : std::min(x0, w.x);
            x1 = first ? w.x : std::max(x1, w.x);
            y0 = first ? w.y : std::min(y0, w.y);
            y1 = first ? w.y : std::max(y1, w.y);
            first = false;
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace testing_support
