#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/ui/tween/TweenPosition.h"

// A marquee on a clipping panel whose child 0 holds the label (the seat's nick): a text
// that fits is centred and still; a wider one swings between its two ends, pausing at
// each end for a delay drawn once per RunLabel.
class LabalRunCenterScroll : public platform::Component {
  public:
    const char* TypeName() const override { return "LabalRunCenterScroll"; }

    // The two ends of the current swing.
    platform::Vector3 from;
    platform::Vector3 to;
    // The next leg runs back toward `from`.
    bool isReverse = false;

    // Lays the label out again after its text changed; stops the old swing.
    void RunLabel();

    // The swing's tween on the label, or null when the text fits.
    platform::ui::TweenPosition* CurrentTween() const { return tween.Get(); }

  private:
    void NextLeg();

    platform::Ref<platform::ui::TweenPosition> tween;
    std::vector<int> finishedCallbacks;
};
