#include "lobby/LockAdsController.h"

#include <climits>

#include "core/Config.h"
#include "core/UtilsFunction.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace {

// Whole seconds of the wait; a wait beyond the int range reads as the largest one
// instead of overflowing the conversion.
int WholeSeconds(float wait) {
    if (!(wait < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(wait);
}

}  // namespace

void LockAdsController::Update() {
    const float wait = Config::__WAIT_TIME_ADS__;
    const bool waiting = wait >= 0;
    std::string text =
        waiting ? UtilsFunction::Instance().GetTimeBySecond(WholeSeconds(wait)) : std::string();
    if (!written || text != shown) {
        if (auto* label = gameObject()->GetComponent<platform::ui::Label>()) label->SetText(text);
        shown = std::move(text);
        written = true;
    }
    platform::Transform* t = transform();
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!waiting);
}
