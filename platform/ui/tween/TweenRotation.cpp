/*
 * The Euler angles are blended as plain numbers with no search for the shorter way: from 350 to 10
 * on one axis, the halfway value is 180, not 0.
 */
#include "platform/ui/tween/TweenRotation.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform::ui {

TweenRotation* TweenRotation::Begin(GameObject* object, float duration, Vector3 to) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    auto* tween = object->AddComponent<TweenRotation>();
    tween->duration = duration;
    tween->from = object->transform()->localEulerAngles;
    tween->to = to;
    return tween;
}

void TweenRotation::Apply(float eased) {
    if (Transform* t = transform()) t->localEulerAngles = Vector3::Lerp(from, to, eased);
}

}  // namespace platform::ui
