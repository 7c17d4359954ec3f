#pragma once

#include <string>

#include "core/StepScope.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"

class ScreenBase;

// The clocks of a table screen. Each is moved on by the table's per-frame update and acts
// only on the children it was given; the server's own clock ends every phase, so a clock
// that runs out only hides.

// TurnTimer: the slider on the seat to act empties over the turn's time, and "half_time"
// sounds once when less than a half and more than a third of the turn is left.
class TurnTimer {
  public:
    // Seconds left, and whether the half-time sound is still to come.
    float mCountdownTime = 0;
    bool mHaflTime = false;
    platform::Ref<platform::ui::Slider> mSliderTime;

    // Runs the slider for the seconds; without a slider nothing moves.
    void Start(platform::ui::Slider* slider, float seconds);
    void Stop() { mCountdownTime = 0; }
    // The slider shows the time left as a share of the turn's whole length.
    void Update(float delta, float turnLength);
    bool Running() const { return mCountdownTime > 0; }
};

// StartCountdown: the countdown to the next match, in whole seconds on its label; one
// "CountDown" sound at each change of the shown number. Started at 10 it shows 9 first and
// 0 in its last second; stopped (or run out) it hides on the next frame and stays idle.
class StartCountdown {
  public:
    float mTimeToStart = 0;
    int mCountDownTimeSound = 0;

    StartCountdown(const ScreenBase& screen, const char* box, const char* label)
        : screen(screen), box(box), label(label) {}

    void Start(float seconds);
    void Stop() { mTimeToStart = 0; }
    void Update(float delta);
    // Back to idle with nothing shown yet (a new table).
    void Reset() { mTimeToStart = 0; }

  private:
    const ScreenBase& screen;
    const char* box;
    const char* label;
};

// A ring or bar that empties over a window of time: the fill sprite follows the share
// left, the caption (if the countdown has one) names the window. Two countdowns may share
// one bar; the one updated last that frame is shown. The bar hides when its time runs out
// and when the scope it was started in stops.
class RingCountdown {
  public:
    RingCountdown(const ScreenBase& screen, const char* bar, const char* fill,
                  const char* caption = nullptr, std::string text = {})
        : screen(screen), bar(bar), fill(fill), caption(caption), text(std::move(text)) {}

    // Seconds left and the window's whole length.
    float mCountdownTime = 0;
    float mTimeWait = 15;

    // Runs the window of the seconds; the scope's stop hides the bar.
    void Start(float seconds, StepScope& scope);
    // Ends the window; the bar stays as it was last shown.
    void Cancel() { mCountdownTime = 0; }
    // Ends the window and hides the bar.
    void Stop();
    void Update(float delta);
    bool Running() const { return mTimeWait > 0 && mCountdownTime > 0; }

  private:
    const ScreenBase& screen;
    const char* bar;
    const char* fill;
    const char* caption;
    std::string text;
    platform::RoutineHandle watch;
};
