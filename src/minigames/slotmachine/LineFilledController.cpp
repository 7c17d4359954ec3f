/*
 * Animates a fill by adding speed times the frame time on each update until it reaches 1. The
 * sprite's own fill amount is the stored progress: Update reads it back through Fill, and SetFill
 * spreads the same amount over the segments.
 */
#include "minigames/slotmachine/LineFilledController.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

void LineFilledController::Start() {
    speed = 5;
    isShow = false;
}

void LineFilledController::EnableLine(bool enable) {
    SetFill(0);
    isShow = enable;
}

void LineFilledController::EnableLineForce(bool enable) {
    SetFill(enable ? 1.0f : 0.0f);
}

float LineFilledController::Fill() const {
    const auto* sprite = gameObject()->GetComponent<platform::ui::Sprite>();
    return sprite ? sprite->fillAmount() : 0;
}

void LineFilledController::Update() {
    if (!isShow) return;
    // At speed 5 an empty indicator is full after 0.2 seconds.
    float fill = Fill() + speed * platform::Time::deltaTime();
    if (fill >= 1) {
        fill = 1;
        isShow = false;
    }
    SetFill(fill);
}

void LineFilledController::SetFill(float amount) {
    if (auto* sprite = gameObject()->GetComponent<platform::ui::Sprite>())
        sprite->SetFillAmount(amount);
    // Segment k of n is drawn over the k-th n-th of the fill.
    const float n = static_cast<float>(segments.size());
    // With 4 segments and amount 0.6, amount * n is 2.4: segments 0 and 1 are full, 2 is at 0.4
    // and 3 is empty.
    for (size_t k = 0; k < segments.size(); ++k)
        if (auto* segment = segments[k].Get())
            segment->SetFillAmount(std::clamp(amount * n - static_cast<float>(k), 0.0f, 1.0f));
}
