#include "platform/ui/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Time.h"

namespace platform::ui {
namespace {
// Frame times are floats: a run of 12 frames of 1/60 s may sum to a hair under 0.2 s.
// Ends closer than this count as reached, so a tween never finishes a frame late.
constexpr double kEpsilon = 1e-5;
}  // namespace

float Tweener::Ease(TweenMethod method, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
        case TweenMethod::Linear:
            return t;
        case TweenMethod::EaseIn:
            return 1 - std::cos(t * pi / 2);
        case TweenMethod::EaseOut:
            return std::sin(t * pi / 2);
        case TweenMethod::EaseInOut:
            return (1 - std::cos(t * pi)) / 2;
    }
    return t;
}

float Tweener::EasedFactor() const {
    const float eased = Ease(method, factor());
    return animationCurve.empty() ? eased : animationCurve.Evaluate(eased);
}

void Tweener::SetFactor(float value) {
    progress = std::clamp(static_cast<double>(value), 0.0, 1.0);
    Apply(EasedFactor());
}

void Tweener::Arm() {
    begun = false;
    armFrame = Time::frameCount();
}

void Tweener::Play(bool playForward) {
    if (!enabled()) Arm();
    forward = playForward;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    Arm();
    progress = forward ? 0.0 : 1.0;
    Apply(EasedFactor());
}

int Tweener::AddOnFinished(Callback callback, bool oneShot) {
    const int id = nextId++;
    callbacks->push_back({id, std::move(callback), oneShot});
    return id;
}

int Tweener::SetOnFinished(Callback callback) {
    callbacks->clear();
    return AddOnFinished(std::move(callback));
}

bool Tweener::RemoveFinishedCallback(int handle) {
    return std::erase_if(*callbacks, [handle](const Entry& e) { return e.id == handle; }) > 0;
}

void Tweener::ClearOnFinished() {
    callbacks->clear();
    onFinished.clear();
}

void Tweener::Update() {
    // Played during this frame: the first step belongs to the next one.
    if (Time::frameCount() == armFrame) return;
    double dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!begun) {
        begun = true;
        delayLeft = std::max(delay, 0.0f);
    }
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > kEpsilon) return;
        // What the frame had left after the delay already moves the value.
        dt = std::max(-delayLeft, 0.0);
        delayLeft = 0;
    }
    const bool finished = Advance(dt);
    Apply(EasedFactor());
    if (finished) Finish();
}

bool Tweener::Advance(double dt) {
    if (duration <= 0) {
        progress = forward ? 1.0 : 0.0;
        return style == TweenStyle::Once;
    }
    const double step = dt / duration;
    switch (style) {
        case TweenStyle::Once:
            progress += forward ? step : -step;
            if (forward && progress >= 1 - kEpsilon) {
                progress = 1;
                return true;
            }
            if (!forward && progress <= kEpsilon) {
                progress = 0;
                return true;
            }
            return false;
        case TweenStyle::Loop: {
            // A whole cycle shows the start of the next one.
            double p = progress + (forward ? step : -step);
            p -= std::floor(p + kEpsilon);
            progress = std::clamp(p, 0.0, 1.0);
            return false;
        }
        case TweenStyle::PingPong: {
            // Unfolded onto one period of 2: forward legs in [0, 1], reverse legs in (1, 2).
            double w = (forward ? progress : 2 - progress) + step;
            w = std::fmod(w, 2.0);
            forward = w <= 1;
            progress = forward ? w : 2 - w;
            return false;
        }
    }
    return false;
}

void Tweener::Finish() {
    // Stopped first, so that a callback can play the tween again.
    SetEnabled(false);
    Ref<Tweener> self(this);
    Ref<GameObject> sender(gameObject());
    const TweenRemoval removal = removeOnFinished;
    const std::vector<BoundMethod> bindings = onFinished;
    const std::shared_ptr<std::vector<Entry>> list = callbacks;
    std::vector<int> ids;
    ids.reserve(list->size());
    for (const auto& e : *list) ids.push_back(e.id);

    if (removal == TweenRemoval::BeforeCallbacks) Destroy(this);
    // From here on `this` may be gone: only the copies above are used.
    for (const auto& binding : bindings) binding.Invoke(sender.Get());
    for (const int id : ids) {
        auto it =
            std::find_if(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; });
        if (it == list->end()) continue;  // removed by an earlier callback
        Callback callback = it->callback;
        if (it->oneShot) list->erase(it);
        if (callback) callback();
    }
    if (removal == TweenRemoval::AfterCallbacks && self && !self->enabled()) Destroy(self.Get());
}

}  // namespace platform::ui
