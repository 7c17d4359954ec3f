/*
 * Turns a sound name into a file path by probing the resource folder, then hands the new clip to
 * the current back end for preparing.
 */
#include "platform/audio/AudioClip.h"

#include <system_error>

#include "platform/audio/AudioBackend.h"
#include "platform/resources/Resources.h"

namespace platform::audio {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name, std::string_view folder) {
    if (name.empty()) return nullptr;
    const std::filesystem::path base = Resources::Root() / std::string(folder);
    for (const char* extension : {".ogg", ".wav", ".mp3"}) {
        std::filesystem::path file = base / (std::string(name) + extension);
        // With the error_code overload a path that cannot be examined counts as absent instead of
        // throwing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        auto clip = std::make_shared<AudioClip>(std::string(name), std::move(file));
        Backend().Prepare(*clip);
        return clip;
    }
    return nullptr;
}

}  // namespace platform::audio
