#pragma once

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

// Plays nothing: the default, and what a client without a sound device uses.
class SilentBackend final : public AudioBackend {
  public:
    VoiceId Play(const AudioClip&, float, bool, bool) override { return 0; }
    void SetVolume(VoiceId, float) override {}
    void Stop(VoiceId) override {}
    bool IsPlaying(VoiceId) const override { return false; }
};

}  // namespace platform::audio
