/*
 * Begin reads the current scale as the start and Apply writes the blend: from (1, 1, 1) to (2, 2,
 * 2), an eased value of 0.5 gives 1.5 per axis.
 */
#include "platform/ui/tween/TweenScale.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform::ui {

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 to) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    auto* tween = object->AddComponent<TweenScale>();
    tween->duration = duration;
    tween->from = object->transform()->localScale;
    tween->to = to;
    return tween;
}

void TweenScale::Apply(float eased) {
    if (Transform* t = transform()) t->localScale = Vector3::Lerp(from, to, eased);
}

}  // namespace platform::ui
