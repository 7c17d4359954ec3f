#pragma once

#include "platform/scene/Math.h"
#include "platform/ui/tween/Tweener.h"

namespace platform::ui {

// Scales the object (its local scale).
class TweenScale : public Tweener {
  public:
    const char* TypeName() const override { return "TweenScale"; }

    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};

    // A new tween on the object from its current local scale to `to`, played once from the
    // next frame. Earlier tweens of the kind stay; null for a missing object.
    static TweenScale* Begin(GameObject* object, float duration, Vector3 to);

  protected:
    void Apply(float eased) override;
};

}  // namespace platform::ui
