#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/Input.h"

namespace platform::ui {

// Moves an object with the finger: each drag move shifts the target (its own object
// unless the template names another) by the move, then reports the dragged object.
// Switched on and off with SetEnabled (the "enabled" field of a template); while off it
// takes no drags, so they go to the nearest handler above, as if it were not there.
// The program reads and resets the target's local position itself.
class DragMove : public Component, public TouchHandler {
  public:
    const char* TypeName() const override { return "DragMove"; }

    // What moves; its own object when not set.
    Ref<GameObject> target;
    // After each move, with this handler's object.
    std::function<void(GameObject*)> onMove;
    // When the drag ends, with this handler's object.
    std::function<void(GameObject*)> onDragEnd;

    // The handler on the object, added when it has none; null for a null object.
    static DragMove* Get(GameObject* object);

    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    bool ReceivesDrag() const override { return true; }
};

}  // namespace platform::ui
