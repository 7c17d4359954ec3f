#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform::ui {

// One named animation of a skeleton and how long a pass of it lasts, in seconds.
struct SkeletonClip {
    std::string name;
    float duration = 1;
};

// Plays named animations of known lengths on tracks, as a skeletal-animation player does,
// without drawing bones: what the program sees is the current animation of each track,
// its time and the events at the end of each pass. Time is the scene's scaled time times
// timeScale, and runs only while the component is active.
class SkeletonAnimation : public Component {
  public:
    static constexpr int kTrackCount = 8;

    const char* TypeName() const override { return "SkeletonAnimation"; }

    std::vector<SkeletonClip> animations;
    float timeScale = 1;  // a negative scale counts as 0
    // Played on track 0 when the component starts, if set.
    std::string animationName;
    bool loop = false;

    // (track, animation name). Complete: at the end of every pass, each loop of a repeating
    // animation included. End: a non-repeating animation reached its end (after Complete).
    using Listener = std::function<void(int track, const std::string& animation)>;
    Listener onComplete;
    Listener onEnd;

    // Replaces what the track plays and starts the animation from its beginning. An unknown
    // name or a track outside 0..kTrackCount-1 is logged and changes nothing.
    bool SetAnimation(int track, std::string_view name, bool repeat);
    // Stops the track; it plays nothing afterwards. No events.
    void ClearTrack(int track);

    bool HasAnimation(std::string_view name) const { return Find(name) != nullptr; }
    // The track's animation; after a non-repeating one ended it stays there, on its last
    // pose. Empty when the track plays nothing.
    const std::string& CurrentAnimation(int track = 0) const;
    // The track has an animation that has not reached its end.
    bool IsPlaying(int track = 0) const;
    // Seconds into the current pass.
    float TrackTime(int track = 0) const;

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Track {
        std::string name;
        float duration = 0;
        bool repeat = false;
        bool ended = false;
        float time = 0;
        unsigned serial = 0;  // changes with every SetAnimation and ClearTrack
    };

    const SkeletonClip* Find(std::string_view name) const;
    const Track* At(int track) const;
    // Runs the end-of-pass events; false when a listener replaced the track or destroyed
    // this component, so the caller stops looking at it.
    bool Notify(int index, unsigned serial, const Listener& listener, const std::string& name);

    Track tracks[kTrackCount];
    unsigned nextSerial = 1;
};

bool ReadField(const nlohmann::json& v, SkeletonClip& out, const TemplateContext& ctx,
               std::string& error);

}  // namespace platform::ui
