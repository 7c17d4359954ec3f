/*
 * Clamps fill amounts to 0..1, testing NaN first since std::clamp would pass it through.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

float ClampFill(float amount) {
    if (std::isnan(amount)) return 0;
    return std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace platform::ui
