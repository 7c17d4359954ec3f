#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
struct TemplateContext;
}

namespace platform::ui {

// A curve through keyframes (time, value), evaluated at any time: an easing a template can
// carry (a tween's shape, a wheel's spin). Between keys it runs straight (Linear) or along
// a cubic through the keys' tangents (Smooth; tangents of 0 ease in and out of each key).
// Before the first key and after the last it holds their values.
class AnimationCurve {
  public:
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key (Smooth only)
        float outTangent = 0;  // slope leaving the key (Smooth only)
    };
    enum class Interpolation { Linear, Smooth };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation);

    // A straight run from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), slow at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys in time order; a key at the time of an earlier one goes after it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keyframes; }
    Interpolation interpolation() const { return mode; }
    void SetInterpolation(Interpolation value) { mode = value; }
    bool empty() const { return keyframes.empty(); }

    // The curve's value at time t. A curve without keys gives t itself, so an unset curve
    // leaves what it shapes unchanged.
    float Evaluate(float t) const;

  private:
    std::vector<Keyframe> keyframes;
    Interpolation mode = Interpolation::Linear;
};

// Templates: {"keys": [[time, value], [time, value, inTangent, outTangent], ...],
//             "smooth": true}; "smooth" is optional (false: straight runs).
bool ReadField(const nlohmann::json& v, AnimationCurve& out, const platform::TemplateContext&,
               std::string& error);

}  // namespace platform::ui
