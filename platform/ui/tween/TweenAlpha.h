#pragma once

#include "platform/scene/Object.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/tween/Tweener.h"

namespace platform::ui {

// Fades a UIRect (sprite, texture, label, panel) through UIRect::SetAlpha; whatever lies
// under it fades with it, since alpha multiplies down the hierarchy.
class TweenAlpha : public Tweener {
  public:
    const char* TypeName() const override { return "TweenAlpha"; }

    float from = 1;
    float to = 1;
    // The rect to fade; while none is set (or it is gone), the first UIRect on the tween's
    // own object. An object with a panel and a sprite can fade each with its own tween.
    Ref<UIRect> target;

    // The rect this tween fades now, or null.
    UIRect* Rect() const;

    // A new alpha tween on the object from the rect's current alpha to `to`, played once
    // from the next frame. Earlier alpha tweens stay; null for a missing object.
    static TweenAlpha* Begin(GameObject* object, float duration, float to);

  protected:
    void Apply(float eased) override;
};

}  // namespace platform::ui
