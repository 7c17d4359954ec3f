#pragma once

#include "platform/scene/Math.h"
#include "platform/ui/tween/Tweener.h"

namespace platform::ui {

// Turns the object: its local Euler angles, in degrees, each axis on its own (a turn
// to (0, 0, 180) is a half turn about the axis out of the screen).
class TweenRotation : public Tweener {
  public:
    const char* TypeName() const override { return "TweenRotation"; }

    Vector3 from;
    Vector3 to;

    // A new tween on the object from its current local angles to `to`, played once from the
    // next frame. Earlier tweens of the kind stay; null for a missing object.
    static TweenRotation* Begin(GameObject* object, float duration, Vector3 to);

  protected:
    void Apply(float eased) override;
};

}  // namespace platform::ui
