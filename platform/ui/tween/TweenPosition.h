#pragma once

#include "platform/scene/Math.h"
#include "platform/ui/tween/Tweener.h"

namespace platform::ui {

// Moves the object's local position.
class TweenPosition : public Tweener {
  public:
    const char* TypeName() const override { return "TweenPosition"; }

    Vector3 from;
    Vector3 to;

    // A new tween on the object from its current local position to `to`, played once from the
    // next frame. Earlier tweens of the kind stay; null for a missing object.
    static TweenPosition* Begin(GameObject* object, float duration, Vector3 to);

  protected:
    void Apply(float eased) override;
};

}  // namespace platform::ui
