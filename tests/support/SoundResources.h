#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingBackend.h"

namespace testing_support {

// A resources root of the test's own: the real resources, except that its Sound folder
// holds only the named clips (short silent files), with the recording audio back end in
// place. Both are put back when it goes. Make it before the client, drop it after.
class SoundResources {
  public:
    SoundResources(const std::string& prefix, const std::vector<std::string>& clips);
    ~SoundResources();
    SoundResources(const SoundResources&) = delete;
    SoundResources& operator=(const SoundResources&) = delete;

    platform::audio::RecordingBackend& recorder() { return *recording; }

  private:
    std::filesystem::path root, previousRoot;
    std::unique_ptr<platform::audio::AudioBackend> previousBackend;
    platform::audio::RecordingBackend* recording = nullptr;
};

// A mono 16-bit PCM file of eight silent samples.
std::string TinyWav();

}  // namespace testing_support
