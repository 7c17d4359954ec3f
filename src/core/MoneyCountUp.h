#pragma once

#include <cstdint>
#include <string>

#include "core/SaturatedMath.h"
#include "core/StepScope.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// Counts a label from money_old to money_old + money_change in 21 steps, dTime / 21 apart,
// the first at once: step k shows money_old + k * (money_change / 21), the last the exact
// sum, with spaceChar between groups of three digits. With plusBeforePositive, "+ " goes
// before the text while the running value is above 0. A label destroyed meanwhile only
// loses its texts; the timing stays.
platform::Routine CountMoneyUp(platform::Ref<platform::ui::Label> moneyLabel, int64_t money_old,
                               int64_t money_change, float dTime, std::string spaceChar,
                               bool plusBeforePositive);

// CountMoneyUp in the scope; stopped early, the label shows the last text at once.
platform::RoutineHandle CountMoneyUpIn(StepScope& scope, platform::Ref<platform::ui::Label> label,
                                       int64_t money_old, int64_t money_change, float dTime,
                                       std::string spaceChar, bool plusBeforePositive);
