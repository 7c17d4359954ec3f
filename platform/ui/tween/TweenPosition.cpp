/*
 * Begin takes the object's local position as the start, and Apply writes the blended point
 * straight back, so other code setting localPosition meanwhile is overwritten by the next Apply.
 */
#include "platform/ui/tween/TweenPosition.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform::ui {

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 to) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    auto* tween = object->AddComponent<TweenPosition>();
    tween->duration = duration;
    tween->from = object->transform()->localPosition;
    tween->to = to;
    return tween;
}

void TweenPosition::Apply(float eased) {
    if (Transform* t = transform()) t->localPosition = Vector3::Lerp(from, to, eased);
}

}  // namespace platform::ui
