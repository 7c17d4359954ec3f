/*
 * Switches a component on and off and passes its routines to the runner of the scene its owner is
 * in. The scene is looked up through the owner on each call, so a component without one gets an
 * empty handle and its stop calls do nothing.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

Component::~Component() = default;

void Component::Update() {
    ownUpdate = false;
}

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // Until the component is awake on an active object only the flag changes; GameObject::Refresh
    // reads it on activation and calls OnEnable then.
    if (!awoken || owner == nullptr || !owner->activeInHierarchy() || IsDestroyed()) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

bool Component::IsActiveAndEnabled() const {
    return isEnabled && owner != nullptr && owner->activeInHierarchy() && !IsDestroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = owner ? owner->scene() : nullptr;
    if (scene == nullptr || IsDestroyed()) {
        log::Warning("Routine not started: its owner is in no scene");
        return {};
    }
    return scene->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = owner ? owner->scene() : nullptr) scene->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = owner ? owner->scene() : nullptr) scene->routines().StopAllOf(this);
}

}  // namespace platform
