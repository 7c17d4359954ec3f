#pragma once

#include <cstdint>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

// A pot on the table: a chip flies from where the money comes from into the pot, a short
// stack of six chips builds up and the amount shows in short form. The table places,
// shows and hides the pot object; this only runs the flight, the stack and the label of
// one pot. Children: 0 the pot icon, 1.0 to 1.5 the chips of the stack (1.0 stays), 2.0
// the flying chip; the root carries the amount label.
class PotBetController : public platform::Component {
  public:
    const char* TypeName() const override { return "PotBetController"; }

    static constexpr const char* kIcon = "0";
    static constexpr const char* kStack = "1";
    static constexpr const char* kFlyingChip = "2.0";
    static constexpr int kChips = 6;
    static constexpr float kFlightTime = 0.2f;

    platform::RoutineHandle currRoutine;

    // Shows money with a chip flight from the world position of trf. The earlier call's
    // flight and stack stop at once, so an older amount is never written after this one.
    void SetMoneyPot(int64_t money, platform::Transform* trf);
    // Empties the label and hides the icon and the chips; a flight or stack under way
    // still completes.
    void HidePot();
    // The chip stack that a landed flight starts on this pot.
    platform::Routine EffectChip(int64_t money);

  protected:
    void Start() override;

  private:
    platform::GameObject* Part(const char* path) const;
    platform::GameObject* Chip(int i) const;
    void SetAmount(const std::string& text) const;
    void StopStack();
};
