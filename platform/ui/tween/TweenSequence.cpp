/*
 * The Append calls queue steps, and Update works through them from the index current, finishing as
 * many as the frame's time covers and stopping at the first that needs more. A step's start and
 * end are worked out on its first turn through Read, and its values go out through Write. Finished
 * steps stay in the list, so current only grows and Duration counts them too. An empty list ends
 * on the first Update.
 */
#include "platform/ui/tween/TweenSequence.h"

#include <algorithm>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRect.h"

namespace platform::ui {
namespace {
// Frame times are floats; an end this close counts as reached (see Tweener).
constexpr double kEpsilon = 1e-5;
}  // namespace

TweenSequence* TweenSequence::Create(GameObject* target) {
    if (target == nullptr || target->IsDestroyed()) return nullptr;
    return target->AddComponent<TweenSequence>();
}

TweenSequence::Property TweenSequence::PropertyByName(std::string_view name) {
    if (name == "localPosition") return Property::LocalPosition;
    if (name == "localScale") return Property::LocalScale;
    if (name == "rotation" || name == "localEulerAngles") return Property::LocalEulerAngles;
    if (name == "alpha") return Property::Alpha;
    return Property::None;
}

TweenSequence& TweenSequence::AppendTween(std::string_view property, bool relative, Vector3 value,
                                          float duration) {
    Step step;
    step.property = PropertyByName(property);
    // An unknown name keeps its time, so the steps after it stay on schedule.
    if (step.property == Property::None)
        log::Error("TweenSequence: unknown property \"" + std::string(property) + "\"");
    step.relative = relative;
    step.value = value;
    // A negative duration becomes 0, which ends the step in the same pass that begins it.
    step.duration = std::max(duration, 0.0f);
    steps.push_back(std::move(step));
    return *this;
}

TweenSequence& TweenSequence::AppendTo(std::string_view property, Vector3 value, float duration) {
    return AppendTween(property, false, value, duration);
}

TweenSequence& TweenSequence::AppendTo(std::string_view property, float value, float duration) {
    // Alpha takes its value from x alone, so filling all three axes serves it and the vector
    // properties alike.
    return AppendTween(property, false, {value, value, value}, duration);
}

TweenSequence& TweenSequence::AppendBy(std::string_view property, Vector3 change, float duration) {
    return AppendTween(property, true, change, duration);
}

TweenSequence& TweenSequence::AppendBy(std::string_view property, float change, float duration) {
    return AppendTween(property, true, {change, change, change}, duration);
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    Step step;
    // The property stays None, so Write changes nothing for this step and it only uses up time.
    step.duration = std::max(seconds, 0.0f);
    steps.push_back(std::move(step));
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback callback) {
    // A step of zero length whose only effect is the call at its end. The function sits in the
    // slot OnStepComplete writes, so OnStepComplete right after this replaces it.
    Step step;
    step.onComplete = std::move(callback);
    steps.push_back(std::move(step));
    return *this;
}

TweenSequence& TweenSequence::OnStepComplete(Callback callback) {
    if (steps.empty()) {
        log::Warning("TweenSequence::OnStepComplete before any step: ignored");
        return *this;
    }
    steps.back().onComplete = std::move(callback);
    return *this;
}

TweenSequence& TweenSequence::OnComplete(Callback callback) {
    onComplete = std::move(callback);
    return *this;
}

void TweenSequence::Kill() {
    Destroy(this);
}

float TweenSequence::Duration() const {
    float total = 0;
    for (const auto& s : steps) total += s.duration;
    return total;
}

Vector3 TweenSequence::Read(Property property) const {
    Transform* t = transform();
    switch (property) {
        case Property::LocalPosition:
            return t->localPosition;
        case Property::LocalScale:
            return t->localScale;
        case Property::LocalEulerAngles:
            return t->localEulerAngles;
        case Property::Alpha: {
            const UIRect* rect = gameObject()->GetComponent<UIRect>();
            // Alpha travels in x: a relative change of 0.5 from alpha 0.25 ends at x 0.75, and
            // Write ignores y and z.
            return {rect ? rect->GetAlpha() : 0.0f, 0, 0};
        }
        case Property::None:
            break;
    }
    return {};
}

void TweenSequence::Write(Property property, const Vector3& value) {
    Transform* t = transform();
    switch (property) {
        case Property::LocalPosition:
            t->localPosition = value;
            break;
        case Property::LocalScale:
            t->localScale = value;
            break;
        case Property::LocalEulerAngles:
            t->localEulerAngles = value;
            break;
        case Property::Alpha:
            if (UIRect* rect = gameObject()->GetComponent<UIRect>()) rect->SetAlpha(value.x);
            break;
        case Property::None:
            break;
    }
}

void TweenSequence::Update() {
    double dt = Time::deltaTime();
    Ref<TweenSequence> self(this);
    while (current < steps.size()) {
        Step& step = steps[current];
        // Done once per step: reading a relative step's start again after Write had moved the
        // property would add the change anew each frame.
        if (!step.begun) {
            step.begun = true;
            step.start = Read(step.property);
            step.end = step.relative ? step.start + step.value : step.value;
        }
        const double left = step.duration - step.elapsed;
        // With 0.05 s left and a frame of 0.08 s, the step ends and 0.03 s passes to the next.
        // Inside this branch left exceeds the epsilon, so duration is above 0 and can be divided
        // by.
        if (dt + kEpsilon < left) {
            step.elapsed += dt;
            Write(step.property, Vector3::Lerp(step.start, step.end,
                                               static_cast<float>(step.elapsed / step.duration)));
            return;
        }
        dt = std::max(dt - left, 0.0);
        step.elapsed = step.duration;
        Write(step.property, step.end);
        // Copied before the call: a callback may append steps (moving the list) or end us.
        Callback callback = step.onComplete;
        ++current;
        if (callback) {
            // The reference step may dangle once a callback has appended, so nothing after the
            // call uses it. The loop rereads the size, which lets new steps begin in this same
            // frame.
            callback();
            if (!self) return;
        }
    }
    // Moved out of the member first, so the function can still be called after Destroy.
    Callback done = std::move(onComplete);
    Destroy(this);
    if (done) done();
}

}  // namespace platform::ui
