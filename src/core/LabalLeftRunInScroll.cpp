/*
 * Swings a label too wide for its panel left and back with a single tween. Start measures the
 * excess and sets up the first leg; each finish then calls NextLeg, which replays the same tween
 * the other way, so the swing goes on as long as the tween exists.
 */
#include "core/LabalLeftRunInScroll.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace {
constexpr float kLegTime = 2.0f;
constexpr float kDelay = 1.0f;
}  // namespace

void LabalLeftRunInScroll::Start() {
    platform::Transform* holder = transform()->GetChild(0);
    if (holder == nullptr) return;
    platform::GameObject* labelObject = holder->gameObject();
    const auto* label = labelObject->GetComponent<platform::ui::Label>();
    if (label == nullptr) return;
    const platform::ui::Panel* panel = platform::ui::Panel::Of(gameObject());
    const int panelWidth = panel ? static_cast<int>(panel->width()) : 0;
    // The excess is the travel: a text 300 wide in a panel of 200 gives 100, so a label at x = 0
    // moves to -100.
    const int d = static_cast<int>(label->printedSize().x) - panelWidth;
    if (d <= 0) return;

    platform::ui::RemoveTweens<platform::ui::TweenPosition>(labelObject);
    // The label keeps the pivot and place the template gave it.
    from = holder->localPosition;
    to = {std::trunc(from.x - static_cast<float>(d)), std::trunc(from.y), std::trunc(from.z)};
    auto* added = labelObject->AddComponent<platform::ui::TweenPosition>();
    added->from = from;
    added->to = to;
    added->duration = kLegTime;
    added->delay = kDelay;
    added->style = platform::ui::TweenStyle::Once;
    // The tween must outlive its finish, because NextLeg plays it again through the stored
    // reference.
    added->removeOnFinished = platform::ui::TweenRemoval::Keep;
    isReverse = false;
    tween = added;
    // The callback holds a reference that it tests first, not a bare pointer, so a finish after
    // this component is gone does nothing.
    added->AddOnFinished([self = platform::Ref(this)] {
        if (self) self->NextLeg();
    });
}

void LabalLeftRunInScroll::NextLeg() {
    platform::ui::TweenPosition* running = tween.Get();
    if (running == nullptr) return;
    // The flag tells the leg to come: false after the first forward leg, so the tween runs back,
    // then it flips.
    if (isReverse)
        running->PlayForward();
    else
        running->PlayReverse();
    isReverse = !isReverse;
}
