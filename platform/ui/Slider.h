#pragma once

#include <functional>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Input.h"

namespace platform::ui {

class Sprite;

enum class SliderDirection { Horizontal, Vertical };  // left to right, bottom to top

// A value in 0..1 shown by a foreground sprite: a filled sprite's fill amount follows the
// value, any other sprite's width (or height) is that share of its full size. An optional
// thumb rides along the foreground at the value. A press on the slider's own object moves
// the value to the point, a drag moves it with the finger (the slider's object or thumb
// needs a TouchArea for that).
class Slider : public Component, public TouchHandler {
  public:
    const char* TypeName() const override { return "Slider"; }

    Ref<Sprite> foreground;
    Ref<GameObject> thumb;
    SliderDirection direction = SliderDirection::Horizontal;

    std::vector<BoundMethod> onChange;                       // template bindings
    std::vector<std::function<void(float)>> onValueChanged;  // code callbacks

    float value() const { return current; }
    // Clamped to 0..1 (NaN counts as 0); the foreground and thumb follow, and the
    // callbacks run when the value changed.
    void SetValue(float v);
    // The same without the callbacks (for a view that mirrors its own position).
    void SetValueWithoutNotify(float v);

    void OnPress(bool pressed) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    bool ReceivesDrag() const override { return true; }

  protected:
    void Awake() override;
    void Start() override;  // again: a slider made in code gets its parts after Awake

  private:
    void Apply();
    // Width and height of the foreground at the value 1.
    Vector2 FullSize();
    // The foreground's rectangle at full size, local to it.
    Rect FullRect();
    // The value under a world point, unclamped.
    float ValueAt(Vector2 world);

    float current = 0;
    float dragValue = 0;  // follows the finger past the ends, so coming back is exact
    bool awake = false;   // the foreground is only measured once the tree is complete
    bool sizeKnown = false;
    Vector2 fullSize;
};

}  // namespace platform::ui
