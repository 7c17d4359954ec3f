/*
 * Counts the table's clocks down by each frame's delta and shows the rest on a slider, a label or
 * a fill sprite. Start only sets up state; the display follows with the next Update.
 */
#include "table/TableClocks.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/ScreenController.h"
#include "platform/ui/Sprite.h"

void TurnTimer::Start(platform::ui::Slider* slider, float seconds) {
    mCountdownTime = seconds;
    mHaflTime = true;
    mSliderTime = slider;
}

void TurnTimer::Update(float delta, float turnLength) {
    platform::ui::Slider* slider = mSliderTime.Get();
    if (turnLength <= 0 || slider == nullptr) return;
    if (mCountdownTime > 0) {
        mCountdownTime -= delta;
        slider->SetValue(mCountdownTime / turnLength);
        // In a turn of 15 s the sound falls between 7.5 and 5 s left; a frame that jumps from 8 to
        // 4 skips it.
        if (mCountdownTime < turnLength * 0.5f && mCountdownTime > turnLength / 3 && mHaflTime) {
            mHaflTime = false;
            AudioManager::Instance().PlaySound("half_time");
        }
    } else {
        mCountdownTime = 0;
        slider->gameObject()->SetActive(false);
    }
}

void StartCountdown::Start(float seconds) {
    mTimeToStart = seconds;
    // No shown number is -1, so the first Update of a countdown sounds.
    mCountDownTimeSound = -1;
}

void StartCountdown::Update(float delta) {
    // Zero passes on purpose: after Stop, the next Update goes below zero, hides the box, and
    // later ones return here.
    if (mTimeToStart < 0) return;
    mTimeToStart -= delta;
    if (mTimeToStart <= 0) {
        screen.SetActive(box, false);
        return;
    }
    const int t = static_cast<int>(mTimeToStart);
    if (t != mCountDownTimeSound) {
        mCountDownTimeSound = t;
        AudioManager::Instance().PlaySound("CountDown");
    }
    screen.SetLabel(label, std::to_string(t));
    screen.SetActive(box, true);
}

void RingCountdown::Start(float seconds, StepScope& scope) {
    mCountdownTime = mTimeWait = seconds;
    // Stands in the scope for the window: its stop hides the bar.
    if (scope.IsPending(watch)) return;
    // The ring is a parameter, not a capture, because a coroutine keeps its parameters while the
    // temporary lambda's captures would be gone after the first suspension. A restart keeps the
    // pending watch, which reads the renewed time.
    watch = scope.Start(
        [](const RingCountdown* ring) -> platform::Routine {
            co_await platform::WaitUntil([ring] { return !ring->Running(); });
        }(this),
        [this] { Stop(); });
}

void RingCountdown::Stop() {
    mCountdownTime = 0;
    screen.SetActive(bar, false);
}

void RingCountdown::Update(float delta) {
    if (!Running()) return;
    mCountdownTime -= delta;
    const float r = mCountdownTime / mTimeWait;
    if (mCountdownTime <= 0 || r < 0 || r > 1) {
        screen.SetActive(bar, false);
        return;
    }
    if (caption != nullptr) screen.SetLabel(caption, text);
    if (platform::GameObject* object = screen.Child(fill))
        if (auto* sprite = object->GetComponent<platform::ui::Sprite>()) sprite->SetFillAmount(r);
    screen.SetActive(bar, true);
}
