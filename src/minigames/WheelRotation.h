#pragma once

#include <cstdint>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/AnimationCurve.h"

enum class WheelStates {
    NonSpinning = 0,
    Spinning = 1,
    FinishSpinning = 2,  // kept for the template's numbers; nothing enters it
};

// Turns the prize wheel to the sector the server named, then opens the win popup and
// stores the new balance. The spin runs on this component, so it ends with the panel.
class WheelRotation : public platform::Component {
  public:
    const char* TypeName() const override { return "WheelRotation"; }

    static constexpr int kSectorCount = 8;

    platform::Ref<platform::Transform> transWheel;
    // Seconds of turning per full turn of a spin.
    float timeCoeff = 1;
    // Elapsed fraction of the spin time to fraction of the turn done; the default eases out.
    platform::ui::AnimationCurve animationCurve = DefaultCurve();
    WheelStates wheelState = WheelStates::NonSpinning;
    float anglePerItem = 360.0f / kSectorCount;
    int rotationQTY = 0;
    int rndIndexSection = 0;

    // Ignored while the wheel turns.
    void Spin(int id, int64_t money);

    // 0 to 1 over 0 to 1, fast at the start and slowing to a stop.
    static platform::ui::AnimationCurve DefaultCurve();

  protected:
    void Start() override;

  private:
    platform::Routine SpinTheWheel(float duration, float target, int id, int64_t money);
    // The wheel's angle about the axis out of the screen, in [0, 360).
    float CurrentAngle() const;
};
