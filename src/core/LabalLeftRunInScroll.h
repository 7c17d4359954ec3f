#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/tween/TweenPosition.h"

// A marquee in a scroll view whose child 0 holds the label: when it starts, a text wider
// than the view swings left by the excess and back, waiting 1 s before every leg. The
// text must be in the label by then; later changes are not followed.
class LabalLeftRunInScroll : public platform::Component {
  public:
    const char* TypeName() const override { return "LabalLeftRunInScroll"; }

    platform::Vector3 from;
    platform::Vector3 to;
    bool isReverse = false;

    platform::ui::TweenPosition* CurrentTween() const { return tween.Get(); }

  protected:
    void Start() override;

  private:
    void NextLeg();

    platform::Ref<platform::ui::TweenPosition> tween;
};
