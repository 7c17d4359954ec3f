#pragma once

#include <cstdint>
#include <memory>

namespace platform::audio {

class AudioClip;

// A playing sound; 0 is none.
using VoiceId = std::uint64_t;

// Where sources play their clips: a mixer, silence or a recording for tests.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Decodes the clip ahead of its first play, if the back end decodes at all.
    virtual void Prepare(const AudioClip&) {}
    // Starts the clip at a volume of 0..1, looping or once; a one-shot is a sound laid
    // over whatever else plays. 0 when nothing plays.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once the voice ended or was stopped, and for ids it does not know.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

// The back end in use: a silent one until another is set.
AudioBackend& Backend();
// Replaces the back end and returns the previous one. Voices started on the previous
// one are not carried over: sources treat them as ended.
std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
// Changes with every SetBackend, so a source can tell its voices belong to an old one.
int BackendGeneration();

}  // namespace platform::audio
