/*
 * Turns drag steps into movement of the target or the handler's own object, then tells the
 * callbacks.
 */
#include "platform/ui/DragMove.h"

#include "platform/scene/Transform.h"

namespace platform::ui {

DragMove* DragMove::Get(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    if (auto* handler = object->GetComponent<DragMove>()) return handler;
    return object->AddComponent<DragMove>();
}

void DragMove::OnDrag(Vector2 delta) {
    GameObject* moved = target ? target.Get() : gameObject();
    if (moved == nullptr) return;
    Transform* t = moved->transform();
    // Only x and y change: a delta of (3, -2) takes (10, 5, 1) to (13, 3, 1).
    t->SetPosition(t->position() + Vector3{delta.x, delta.y, 0});
    // A copy: the callback may replace itself or destroy the object.
    if (auto callback = onMove) callback(gameObject());
}

void DragMove::OnDragEnd() {
    if (auto callback = onDragEnd) callback(gameObject());
}

}  // namespace platform::ui
