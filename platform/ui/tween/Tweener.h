#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/tween/AnimationCurve.h"

namespace platform::ui {

// Once runs to the end and finishes; Loop starts over from the beginning; PingPong runs
// back and forth. Loop and PingPong never finish: they run until stopped or removed.
enum class TweenStyle { Once, Loop, PingPong };
// Easing of the progress before the curve (if any) shapes it.
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };
// What a finishing tween does with itself: stays (stopped at its end), or removes its
// component after or before its finished callbacks run.
enum class TweenRemoval { Keep, AfterCallbacks, BeforeCallbacks };

// Base of the tween components: moves a value from `from` to `to` over `duration`
// seconds after `delay`, once a frame in the component's Update, so a tween on an
// inactive object or a disabled tween stands still. Scaled time unless ignoreTimeScale:
// a time scale of 0 freezes it.
//
// Timing: a tween runs from the frame after the one it was added or played in; during
// its delay it leaves the value alone, then applies it every frame. A tween is playing
// while its component is enabled: a new tween plays at once, Stop() (or SetEnabled(false))
// holds it where it stands without finishing it.
//
// Finishing (Once only): the tween applies its end value, stops, then runs its template
// bindings (onFinished, in order) and then its code callbacks (in the order added). A
// callback may play the tween again, remove it, add others or destroy the object: the
// callbacks of that finish still run (one removed by an earlier callback does not), and
// the tween touches nothing of itself once it is gone. Removal after the callbacks skips
// a tween that a callback played again.
class Tweener : public Component {
  public:
    using Callback = std::function<void()>;

    float delay = 0;
    float duration = 1;
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    // Shapes the eased progress (0..1 in, any value out); without keys it changes nothing.
    AnimationCurve animationCurve;
    bool ignoreTimeScale = false;
    TweenRemoval removeOnFinished = TweenRemoval::Keep;
    // Template bindings run when the tween finishes; the sender is the tween's object.
    std::vector<BoundMethod> onFinished;

    // Progress, 0 at `from` and 1 at `to`.
    float factor() const { return static_cast<float>(progress); }
    // Moves to a progress (clamped to 0..1) and applies the value at once.
    void SetFactor(float value);
    // The direction of the current or next play.
    bool IsForward() const { return forward; }
    bool IsPlaying() const { return enabled(); }

    // Plays on from where the tween stands, in the given direction. A tween that stood
    // (stopped or finished) waits its delay again; a running one only turns round.
    void Play(bool playForward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction (`from` forward, `to` in reverse), applied
    // at once; the delay is waited again. Does not start a stopped tween.
    void ResetToBeginning();
    // Holds the tween where it stands; no finished callbacks.
    void Stop() { SetEnabled(false); }

    // Adds a callback for the finish; a one-shot callback is dropped after it has run once.
    // Returns a handle for RemoveFinishedCallback.
    int AddOnFinished(Callback callback, bool oneShot = false);
    // Replaces every code callback with this one (template bindings stay).
    int SetOnFinished(Callback callback);
    // False when the handle names no callback (already removed, or one-shot and run).
    bool RemoveFinishedCallback(int handle);
    // Drops every code callback and every template binding.
    void ClearOnFinished();

    // The progress after easing and the curve: what Apply receives.
    float EasedFactor() const;
    static float Ease(TweenMethod method, float t);

  protected:
    void Update() override;
    // Puts the tweened value at the eased progress (0 is `from`, 1 is `to`; a curve may
    // reach outside).
    virtual void Apply(float eased) = 0;

  private:
    struct Entry {
        int id;
        Callback callback;
        bool oneShot;
    };

    // Arms the delay for the next run; the frame it is armed in does not count.
    void Arm();
    // Moves the progress by dt seconds; true when a Once tween reached its end.
    bool Advance(double dt);
    void Finish();

    double progress = 0;
    bool forward = true;
    bool begun = false;  // delay taken for the current run
    double delayLeft = 0;
    int armFrame = -1;
    int nextId = 1;
    // Shared so that a finish can run the list after a callback destroyed the tween.
    std::shared_ptr<std::vector<Entry>> callbacks = std::make_shared<std::vector<Entry>>();
};

// Removes every component of type T (a tween kind, Tweener for all, or TweenSequence)
// from the object at once, without finished callbacks. Returns how many went.
template <class T>
requires std::is_base_of_v<Component, T>
int RemoveTweens(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) return 0;
    std::vector<Ref<T>> found;
    for (const auto& c : object->AllComponents())
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !t->IsDestroyed())
            found.emplace_back(t);
    int removed = 0;
    for (auto& t : found) {
        if (!t) continue;
        Destroy(t.Get());
        ++removed;
    }
    return removed;
}

}  // namespace platform::ui
