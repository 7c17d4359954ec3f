/*
 * Forwards touch events to whichever callbacks are assigned and drops those without one. Get
 * reuses a listener already on the object, so callers share its callback slots.
 */
#include "platform/ui/EventListener.h"

#include "platform/scene/GameObject.h"

namespace platform::ui {

EventListener* EventListener::Get(GameObject* object) {
    // A destroyed object also gives null, so the result needs a check before callbacks are
    // assigned to it.
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    if (auto* listener = object->GetComponent<EventListener>()) return listener;
    return object->AddComponent<EventListener>();
}

// Each callback runs from a copy: it may assign a new one while it runs.
void EventListener::OnPress(bool pressed) {
    if (auto callback = onPress) callback(gameObject(), pressed);
}

void EventListener::OnClick() {
    if (auto callback = onClick) callback(gameObject());
}

void EventListener::OnDragStart() {
    if (auto callback = onDragStart) callback(gameObject());
}

void EventListener::OnDrag(Vector2 delta) {
    if (auto callback = onDrag) callback(gameObject(), delta);
}

void EventListener::OnDragEnd() {
    if (auto callback = onDragEnd) callback(gameObject());
}

}  // namespace platform::ui
