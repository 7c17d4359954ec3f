#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

// Plays nothing and lists what it was asked to do, for tests. A voice plays until it is
// stopped or, when it does not loop, until FinishOnce ends it.
class RecordingBackend final : public AudioBackend {
  public:
    enum class Kind { Play, Stop, Volume };
    struct Event {
        Kind kind = Kind::Play;
        std::string clip;
        float volume = 0;
        bool loop = false;
        bool oneShot = false;
        VoiceId voice = 0;
    };

    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void SetVolume(VoiceId voice, float volume) override;
    // Recorded only when the voice was still playing.
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // Ends every voice that does not loop, as if its clip had played to the end.
    void FinishOnce();

    const std::vector<Event>& events() const { return log; }
    // The Play events alone, in order.
    std::vector<Event> Plays() const;
    // Names of the clips sounding now, in the order they started.
    std::vector<std::string> Playing() const;
    void Clear() { log.clear(); }

  private:
    struct Voice {
        std::string clip;
        bool loop = false;
    };
    std::vector<Event> log;
    std::map<VoiceId, Voice> voices;  // those still playing
    VoiceId nextVoice = 1;
};

}  // namespace platform::audio
