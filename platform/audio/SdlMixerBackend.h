#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace platform::audio {

// Plays clips through SDL_mixer, each voice on its own mixer channel, so one-shots lay
// over each other and over the music. When no sound device can be opened (a machine
// without one, CI) it stays silent, which it logs once. Clips are decoded once per file
// and kept while the back end lives. Main thread only.
class SdlMixerBackend final : public AudioBackend {
  public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // A device is open.
    bool open() const { return deviceOpen; }

    void Prepare(const AudioClip& clip) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

  private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The channel that plays the voice now, or -1.
    int ChannelOf(VoiceId voice) const;

    std::map<std::filesystem::path, Mix_Chunk*> chunks;  // null: does not decode
    std::vector<VoiceId> channelVoices;                  // by channel
    VoiceId nextVoice = 1;
    bool audioStarted = false;
    bool deviceOpen = false;
};

}  // namespace platform::audio
