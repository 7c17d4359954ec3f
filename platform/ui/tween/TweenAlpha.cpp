/*
 * Fades a rect by blending its alpha between `from` and `to`. The rect is looked up again on each
 * Apply, so a change of target takes effect while the tween runs.
 */
#include "platform/ui/tween/TweenAlpha.h"

#include "platform/scene/GameObject.h"

namespace platform::ui {

UIRect* TweenAlpha::Rect() const {
    if (UIRect* rect = target.Get()) return rect;
    GameObject* object = gameObject();
    return object ? object->GetComponent<UIRect>() : nullptr;
}

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float to) {
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    auto* tween = object->AddComponent<TweenAlpha>();
    tween->duration = duration;
    // Without a rect on the object, `from` keeps its default of 1.
    if (UIRect* rect = tween->Rect()) tween->from = rect->GetAlpha();
    tween->to = to;
    return tween;
}

void TweenAlpha::Apply(float eased) {
    if (UIRect* rect = Rect()) rect->SetAlpha(from + (to - from) * eased);
}

}  // namespace platform::ui
