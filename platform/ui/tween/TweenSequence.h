#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform::ui {

// Tweens of named properties of one object, run one after another on scaled time, with
// pauses and callbacks between them. Properties: "localPosition", "localScale",
// "rotation" (also "localEulerAngles", degrees) and "alpha" (the first UIRect on the
// object). A step To goes to a value; a step By goes by a change measured from the value
// the property has when that step begins. Each step starts from the value its property
// has when it begins, and the time a frame has left after a step ends flows into the
// next, so the steps add up exactly.
//
//     TweenSequence::Create(symbol)
//         ->AppendTo("localScale", 1.05f, 0.1f)
//         .AppendBy("rotation", Vector3{0, 0, -12}, 0.2f)
//         .AppendTo("localScale", 1.0f, 0.8f)
//         .OnStepComplete([frame] { ... });
//
// The sequence starts on the frame after it is created and removes its component when it
// ends, just before its OnComplete callback runs. Callbacks run in order, in the frame
// their step ends; one may destroy the object or kill the sequence, and then nothing
// further of it runs. Kill() or removing the component stops it without callbacks.
class TweenSequence final : public Component {
  public:
    using Callback = std::function<void()>;

    const char* TypeName() const override { return "TweenSequence"; }

    // A new sequence on the object; null for a missing object.
    static TweenSequence* Create(GameObject* target);

    // A value for "alpha"; for the vector properties the same value on every axis.
    TweenSequence& AppendTo(std::string_view property, Vector3 value, float duration);
    TweenSequence& AppendTo(std::string_view property, float value, float duration);
    TweenSequence& AppendBy(std::string_view property, Vector3 change, float duration);
    TweenSequence& AppendBy(std::string_view property, float change, float duration);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(Callback callback);
    // Runs when the last appended step ends (replaces an earlier one on that step).
    TweenSequence& OnStepComplete(Callback callback);
    TweenSequence& OnComplete(Callback callback);

    // Removes the sequence at once; no callbacks run.
    void Kill();

    // Seconds of all steps appended so far.
    float Duration() const;

    enum class Property { None, LocalPosition, LocalScale, LocalEulerAngles, Alpha };
    // Property::None for a name that is none of the above.
    static Property PropertyByName(std::string_view name);

  protected:
    void Update() override;

  private:
    struct Step {
        Property property = Property::None;
        bool relative = false;
        Vector3 value;
        float duration = 0;
        Callback onComplete;  // the step's own callback, or the body of AppendCallback
        bool begun = false;
        double elapsed = 0;
        Vector3 start;
        Vector3 end;
    };

    TweenSequence& AppendTween(std::string_view property, bool relative, Vector3 value,
                               float duration);
    Vector3 Read(Property property) const;
    void Write(Property property, const Vector3& value);

    std::vector<Step> steps;
    size_t current = 0;
    Callback onComplete;
};

}  // namespace platform::ui
