/*
 * Stores keyframes sorted by time, evaluates the curve between them and reads curves from JSON.
 * The constructor, the two factories and ReadField all pass their keys through AddKey, and
 * Evaluate's binary search depends on the order it keeps.
 */
#include "platform/ui/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::ui {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : mode(interpolation) {
    for (const auto& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Linear);
}

// The keys' tangents default to 0, which flattens the curve at both ends.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Smooth);
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keyframes.begin(), keyframes.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keyframes.insert(at, key);
}

float AnimationCurve::Evaluate(float t) const {
    if (keyframes.empty()) return t;
    // These two returns also guarantee that the search below finds a key with another before it.
    if (t <= keyframes.front().time) return keyframes.front().value;
    if (t >= keyframes.back().time) return keyframes.back().value;
    // First key after t; the one before it starts the segment.
    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    // Here a.time <= t < b.time. Where two inner keys share a time, the later one starts the
    // segment at that time, which makes a jump in value.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    const float s = (t - a.time) / span;
    if (mode == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite: the tangents are slopes per unit of time, so they scale with the span.
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Weights of the two values and two tangents. From 0 to 1 with zero tangents, s = 0.25 gives
    // h01 = 0.15625, below the 0.25 of a straight run.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool ReadField(const nlohmann::json& v, AnimationCurve& out, const platform::TemplateContext&,
               std::string& error) {
    if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array()) {
        error = "expected {\"keys\": [[time, value], ...]}";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        // Unknown keys are errors, so a misspelt "smooth" is reported instead of ignored.
        if (key != "keys" && key != "smooth") {
            error = "unknown curve key \"" + key + "\"";
            return false;
        }
    }
    auto mode = AnimationCurve::Interpolation::Linear;
    if (auto it = v.find("smooth"); it != v.end()) {
        if (!it->is_boolean()) {
            error = "\"smooth\" must be true or false";
            return false;
        }
        if (it->get<bool>()) mode = AnimationCurve::Interpolation::Smooth;
    }
    std::vector<AnimationCurve::Keyframe> keys;
    for (const auto& k : v["keys"]) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            error = "a curve key is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        // A two-number key leaves both tangents at 0.
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < k.size(); ++i) {
            // NAN stands in for a non-number, so the finite test below rejects both. The range is
            // checked before the cast, since converting a double beyond float's range is
            // undefined.
            const double d = k[i].is_number() ? k[i].get<double>() : NAN;
            if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
                error = "curve keys hold numbers in the range of a float";
                return false;
            }
            f[i] = static_cast<float>(d);
        }
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    // Assigned only after every key has passed, so a failed read leaves `out` untouched. The keys
    // may come in any order, and an empty list gives a curve that returns t.
    out = AnimationCurve(std::move(keys), mode);
    return true;
}

}  // namespace platform::ui
