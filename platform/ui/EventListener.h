#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Input.h"

namespace platform::ui {

// Touch callbacks set by code on any object with a TouchArea; each receives the object.
// Assigning a callback replaces the earlier one. It takes drags only while one of the
// drag callbacks is set, so a click-only listener inside a scroll view lets the scroll
// view drag.
class EventListener : public Component, public TouchHandler {
  public:
    const char* TypeName() const override { return "EventListener"; }

    std::function<void(GameObject*)> onClick;
    std::function<void(GameObject*, bool pressed)> onPress;
    std::function<void(GameObject*)> onDragStart;
    std::function<void(GameObject*, Vector2 delta)> onDrag;
    std::function<void(GameObject*)> onDragEnd;

    // The listener on the object, added when it has none; null for a null object.
    static EventListener* Get(GameObject* object);

    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    bool ReceivesDrag() const override {
        return onDragStart != nullptr || onDrag != nullptr || onDragEnd != nullptr;
    }
};

}  // namespace platform::ui
