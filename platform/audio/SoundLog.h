#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

// Plays through another back end and writes a line for every clip started:
//   FRAME effect|music NAME VOLUME
// a looping clip is music, any other an effect; VOLUME is what it started at (0 is not
// heard). The frame comes from the function given. For automation: what a run played.
class SoundLog final : public AudioBackend {
  public:
    SoundLog(std::unique_ptr<AudioBackend> inner, std::function<long()> frame);

    // False with the reason when the file cannot be written.
    bool Open(const std::filesystem::path& file, std::string& error);

    void Prepare(const AudioClip& clip) override { inner->Prepare(clip); }
    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool oneShot) override;
    void SetVolume(VoiceId voice, float volume) override { inner->SetVolume(voice, volume); }
    void Stop(VoiceId voice) override { inner->Stop(voice); }
    bool IsPlaying(VoiceId voice) const override { return inner->IsPlaying(voice); }

  private:
    std::unique_ptr<AudioBackend> inner;
    std::function<long()> frame;
    std::ofstream out;
};

}  // namespace platform::audio
