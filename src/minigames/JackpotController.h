#pragma once

#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// Three jackpot labels, one per bet level, of the slot machine or of Mini Poker: each
// change of the stored jackpots is counted on its label from the value last taken.
class JackpotController : public platform::Component {
  public:
    const char* TypeName() const override { return "JackpotController"; }

    static constexpr int kLevels = 3;
    static constexpr float kCountSeconds = 2.0f;

    platform::Ref<platform::ui::Label> jackpotLabel1;
    platform::Ref<platform::ui::Label> jackpotLabel2;
    platform::Ref<platform::ui::Label> jackpotLabel3;
    bool isSlot = false;
    bool isMiniPoker = false;
    int64_t jackpotCurrent1 = 0;
    int64_t jackpotCurrent2 = 0;
    int64_t jackpotCurrent3 = 0;

  protected:
    void Start() override;
    void Update() override;

  private:
    // The levels of one game against its stored jackpots; counts is that game's handles.
    void Follow(const std::vector<int64_t>& jackpots, platform::RoutineHandle (&counts)[kLevels]);

    platform::RoutineHandle slotCounts[kLevels];
    platform::RoutineHandle miniPokerCounts[kLevels];
};
