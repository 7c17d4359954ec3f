#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::audio {

// A sound by name: the file <resources>/<folder>/<name>.ogg, .wav or .mp3 (the first that
// exists). The back end decodes it; the clip only names it.
class AudioClip {
  public:
    AudioClip(std::string name, std::filesystem::path file)
        : clipName(std::move(name)), clipFile(std::move(file)) {}

    // None when no file of that name exists: a missing sound is simply silent. The
    // current back end is asked to prepare it (decode) at once.
    static std::shared_ptr<AudioClip> Load(std::string_view name,
                                           std::string_view folder = "Sound");

    const std::string& name() const { return clipName; }
    const std::filesystem::path& file() const { return clipFile; }

  private:
    std::string clipName;
    std::filesystem::path clipFile;
};

}  // namespace platform::audio
