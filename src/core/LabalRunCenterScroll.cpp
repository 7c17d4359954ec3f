/*
 * Lays out a label inside its panel, centring a text that fits and swinging a wider one between
 * its two ends. RunLabel clears the previous swing, measures the text and, if needed, starts one
 * tween; its finish calls NextLeg, which turns that same tween round each time.
 */
#include "core/LabalRunCenterScroll.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace {
constexpr float kLegTime = 2.0f;
constexpr float kMinDelay = 0.5f;
constexpr float kMaxDelay = 3.0f;
}  // namespace

void LabalRunCenterScroll::RunLabel() {
    if (IsDestroyed() || gameObject() == nullptr) return;
    platform::Transform* holder = transform()->GetChild(0);
    if (holder == nullptr) return;
    platform::GameObject* labelObject = holder->gameObject();
    auto* label = labelObject->GetComponent<platform::ui::Label>();
    if (label == nullptr) return;

    // The old tween goes before anything is measured or moved; otherwise a repeated call would
    // leave two tweens pulling at one label, or an old one moving a text that now fits.
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(labelObject);
    finishedCallbacks.clear();
    tween.Reset();

    const platform::ui::Panel* panel = platform::ui::Panel::Of(gameObject());
    const int panelWidth = panel ? static_cast<int>(panel->width()) : 0;
    const int d = static_cast<int>(label->printedSize().x) - panelWidth;
    // With a centre pivot, local x is the middle of the text, which both the centring and the
    // swing ends below rely on.
    label->pivot = platform::ui::Pivot::Center;

    platform::Vector3 position = holder->localPosition;
    if (d <= 0) {
        // Only x is reset; the label keeps its y and z.
        position.x = 0;
        holder->localPosition = position;
        return;
    }
    // The text's left end meets the panel's left edge.
    position.x = static_cast<float>(d / 2);
    holder->localPosition = position;
    from = position;
    // A text 300 wide in a panel of 200 has d = 100 and swings from x = 50 to -50, where its right
    // end meets the right edge. An odd d of 101 gives 50 and -51.
    to = {std::trunc(from.x - static_cast<float>(d)), std::trunc(from.y), std::trunc(from.z)};

    auto* added = labelObject->AddComponent<platform::ui::TweenPosition>();
    added->from = from;
    added->to = to;
    added->duration = kLegTime;
    added->delay = platform::Random::Range(kMinDelay, kMaxDelay);
    added->style = platform::ui::TweenStyle::Once;
    // NextLeg replays this tween, so it has to stay on the label after finishing.
    added->removeOnFinished = platform::ui::TweenRemoval::Keep;
    isReverse = false;
    tween = added;
    finishedCallbacks.push_back(added->AddOnFinished([self = platform::Ref(this)] {
        if (self) self->NextLeg();
    }));
}

void LabalRunCenterScroll::NextLeg() {
    platform::ui::TweenPosition* running = tween.Get();
    if (running == nullptr) return;
    // A finished tween waits its delay again before the next leg.
    if (isReverse)
        running->PlayForward();
    else
        running->PlayReverse();
    // Flipped after use: the first finish finds false and runs back to the start, the second finds
    // true and runs forward again.
    isReverse = !isReverse;
}
