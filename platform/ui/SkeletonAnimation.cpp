/*
 * Keeps a clock per track and reports the end of each pass to listeners. SetAnimation copies a
 * clip's name and length into a track, Update advances the tracks in index order, and Notify calls
 * the listeners. Listeners may replace tracks or destroy the component, so each track carries a
 * serial that is compared after every call, and Update stops working on a track whose serial has
 * changed.
 */
#include "platform/ui/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace platform::ui {

// Unknown keys are refused, and a key left out keeps the value already in out. On failure out may
// be partly filled, as keys are stored while they are read.
bool ReadField(const nlohmann::json& v, SkeletonClip& out, const TemplateContext& ctx,
               std::string& error) {
    if (!v.is_object()) {
        error = "expected {\"name\": ..., \"duration\": ...}";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        bool ok = true;
        if (key == "name")
            ok = platform::ReadField(value, out.name, ctx, error);
        else if (key == "duration")
            ok = platform::ReadField(value, out.duration, ctx, error);
        else {
            error = "unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) return false;
    }
    if (out.name.empty()) {
        error = "an animation needs a \"name\"";
        return false;
    }
    return true;
}

const SkeletonClip* SkeletonAnimation::Find(std::string_view name) const {
    // With duplicate names the first one wins. The pointer leads into the animations vector, so it
    // must not be kept across changes to that list.
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

const SkeletonAnimation::Track* SkeletonAnimation::At(int track) const {
    return track >= 0 && track < kTrackCount ? &tracks[track] : nullptr;
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool repeat) {
    const std::string owner = gameObject() ? gameObject()->name() : std::string();
    if (At(track) == nullptr) {
        log::Warning("SkeletonAnimation on '" + owner + "': no track " + std::to_string(track));
        return false;
    }
    const SkeletonClip* clip = Find(name);
    if (clip == nullptr) {
        log::Warning("SkeletonAnimation on '" + owner + "': no animation '" + std::string(name) +
                     "'");
        return false;
    }
    // The clip is copied, so later edits to the list do not reach a playing track. The new serial
    // marks a restart even when the same animation is set again.
    tracks[track] = Track{clip->name, clip->duration, repeat, false, 0, nextSerial++};
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    // Clearing takes a new serial too, so a round of events in progress on this track stops.
    if (At(track) != nullptr) tracks[track] = Track{{}, 0, false, false, 0, nextSerial++};
}

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
    static const std::string none;
    const Track* t = At(track);
    return t ? t->name : none;
}

bool SkeletonAnimation::IsPlaying(int track) const {
    const Track* t = At(track);
    return t && !t->name.empty() && !t->ended;
}

float SkeletonAnimation::TrackTime(int track) const {
    const Track* t = At(track);
    return t ? t->time : 0;
}

void SkeletonAnimation::Start() {
    // An animation already set on track 0 before the start takes precedence over animationName.
    if (!animationName.empty() && CurrentAnimation(0).empty()) SetAnimation(0, animationName, loop);
}

bool SkeletonAnimation::Notify(int index, unsigned serial, const Listener& listener,
                               const std::string& name) {
    if (listener) {
        const Listener copy = listener;  // the listener may replace itself
        copy(index, name);
    }
    // The destroyed check comes first; the serial then tells whether the listener set or cleared
    // this track.
    return !IsDestroyed() && tracks[index].serial == serial;
}

void SkeletonAnimation::Update() {
    const float step = Time::deltaTime() * std::max(timeScale, 0.0f);
    // An animation that a listener starts on a higher track is advanced in this same frame; one on
    // the current or a lower track waits for the next.
    for (int i = 0; i < kTrackCount; ++i) {
        Track& t = tracks[i];
        if (t.name.empty() || t.ended) continue;
        t.time += step;
        const unsigned serial = t.serial;
        const std::string name = t.name;  // the track may change under a listener
        if (!t.repeat) {
            if (t.time < t.duration) continue;
            t.time = std::max(t.duration, 0.0f);
            // Set before the listeners run, so IsPlaying is already false inside them. If
            // onComplete replaces the track, onEnd is not called.
            t.ended = true;
            if (!Notify(i, serial, onComplete, name)) {
                if (IsDestroyed()) return;
                continue;
            }
            if (!Notify(i, serial, onEnd, name) && IsDestroyed()) return;
            continue;
        }
        // A repeating animation completes once per pass; a pass of no length completes
        // once a frame. A long frame may hold several passes (bounded, so a tiny duration
        // cannot flood the listeners).
        int passes = 0;
        if (t.duration <= 0) {
            passes = 1;
            t.time = 0;
        } else if (t.time >= t.duration) {
            // With a duration of 0.5 and a time of 1.7 this gives 3 passes, and 0.2 is left as the
            // time in the new pass. The cap is applied before the cast, which keeps a huge
            // quotient within int.
            const float whole = std::floor(t.time / t.duration);
            passes = static_cast<int>(std::min(whole, 100.0f));
            t.time = std::fmod(t.time, t.duration);
        }
        for (int p = 0; p < passes; ++p) {
            if (!Notify(i, serial, onComplete, name)) {
                if (IsDestroyed()) return;
                break;
            }
        }
    }
}

}  // namespace platform::ui
