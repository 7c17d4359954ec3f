#pragma once

#include <cstdint>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// The routine of the mini games' win popups: 1.2 seconds after it starts the win sound
// plays and the label counts from money_old to money_old + money_change over dTime, with
// "+ " while the running value is above 0; the exact amount holds for 3 seconds, then the
// popup object goes. Run it on a component of the popup, so that it ends with the popup.
platform::Routine CountWinThenRemove(platform::Ref<platform::GameObject> popup,
                                     platform::Ref<platform::ui::Label> moneyLabel,
                                     int64_t money_old, int64_t money_change, float dTime,
                                     std::string spaceChar);
