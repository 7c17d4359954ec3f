/*
 * Holds one clamped value and mirrors it in a foreground sprite and an optional thumb. Presses and
 * drags turn world points into shares of the foreground's full rectangle and go through SetValue,
 * which updates the visuals before it runs callbacks. The full size is measured before Apply first
 * resizes the foreground, because afterwards the sprite's own size reflects the value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {
namespace {

float Clamp01(float v) {
    // NaN is tested first because std::clamp would return it unchanged.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp01(v);
    Apply();
}

void Slider::SetValue(float v) {
    const float before = current;
    SetValueWithoutNotify(v);
    // The comparison uses the clamped value, so pushing further past an end that is already
    // reached notifies nobody.
    if (current == before) return;
    const float now = current;
    // Copies: a callback may add or clear callbacks, or destroy the slider.
    const auto callbacks = onValueChanged;
    for (const auto& c : callbacks)
        if (c) c(now);
    if (IsDestroyed()) return;
    const auto bindings = onChange;
    for (const auto& b : bindings) b.Invoke(gameObject());
}

Vector2 Slider::FullSize() {
    Sprite* fg = foreground.Get();
    // Measured once and then kept: reading the width again after Apply has set it to 30% would
    // make that the new full size.
    if (!sizeKnown && fg != nullptr) {
        fullSize = {static_cast<float>(fg->width()), static_cast<float>(fg->height())};
        sizeKnown = true;
    }
    return fullSize;
}

Rect Slider::FullRect() {
    const Vector2 size = FullSize();
    const Sprite* fg = foreground.Get();
    const int p = fg ? static_cast<int>(fg->pivot) : static_cast<int>(Pivot::Center);
    const int column = p % 3, row = p / 3;  // as Widget places its rectangle
    // Column 0 puts the origin at the left edge and row 0 at the top. At a width of 200, column 0
    // spans 0..200 and column 1 spans -100..100.
    const float cx = (1 - column) * size.x / 2, cy = (row - 1) * size.y / 2;
    return {cx - size.x / 2, cy - size.y / 2, size.x, size.y};
}

void Slider::Apply() {
    Sprite* fg = foreground.Get();
    // A value set before Awake is only stored; Awake then applies it.
    if (fg == nullptr || !awake) return;
    const Vector2 size = FullSize();
    const bool horizontal = direction == SliderDirection::Horizontal;
    if (fg->type == SpriteType::Filled) {
        fg->SetFillAmount(current);
    } else if (horizontal) {
        fg->SetWidth(static_cast<int>(std::lround(size.x * current)));
    } else {
        fg->SetHeight(static_cast<int>(std::lround(size.y * current)));
    }
    if (GameObject* t = thumb.Get()) {
        const Rect r = FullRect();
        const Vector3 local = horizontal ? Vector3{r.x + r.width * current, r.y + r.height / 2, 0}
                                         : Vector3{r.x + r.width / 2, r.y + r.height * current, 0};
        const Vector3 world = fg->transform()->TransformPoint(local);
        // The thumb takes x and y from the foreground but keeps its own depth.
        t->transform()->SetPosition({world.x, world.y, t->transform()->position().z});
    }
}

float Slider::ValueAt(Vector2 world) {
    Sprite* fg = foreground.Get();
    if (fg == nullptr) return current;
    const Vector3 local = fg->transform()->InverseTransformPoint({world.x, world.y, 0});
    const Rect r = FullRect();
    // With the rectangle starting at -100 and 200 wide, a local x of 50 gives 0.75. A foreground
    // without extent returns the current value, so a press changes nothing.
    if (direction == SliderDirection::Horizontal)
        return r.width > 0 ? (local.x - r.x) / r.width : current;
    return r.height > 0 ? (local.y - r.y) / r.height : current;
}

void Slider::OnPress(bool pressed) {
    if (pressed) SetValue(ValueAt(Input::CurrentPoint()));
}

void Slider::OnDragStart() {
    dragValue = current;
}

void Slider::OnDrag(Vector2 delta) {
    Sprite* fg = foreground.Get();
    if (fg == nullptr) return;
    // Subtracting the transformed origin removes the foreground's position and leaves only its
    // rotation and scale in the movement.
    const Vector3 a = fg->transform()->InverseTransformPoint({0, 0, 0});
    const Vector3 b = fg->transform()->InverseTransformPoint({delta.x, delta.y, 0});
    const Rect r = FullRect();
    if (direction == SliderDirection::Horizontal) {
        if (r.width > 0) dragValue += (b.x - a.x) / r.width;
    } else if (r.height > 0) {
        dragValue += (b.y - a.y) / r.height;
    }
    SetValue(dragValue);
}

void Slider::Awake() {
    awake = true;
    Apply();
}

void Slider::Start() {
    Apply();
}

}  // namespace platform::ui
