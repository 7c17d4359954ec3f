/*
 * Wraps another back end: Play notes the clip in a text file before passing the call on, and the
 * caller gets the inner back end's voice ids unchanged.
 */
#include "platform/audio/SoundLog.h"

#include <cstdio>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentBackend.h"

namespace platform::audio {

// A null back end becomes a silent one, so the forwarding calls need no null check.
SoundLog::SoundLog(std::unique_ptr<AudioBackend> backend, std::function<long()> frameNow)
    : inner(backend ? std::move(backend) : std::make_unique<SilentBackend>()),
      frame(std::move(frameNow)) {}

bool SoundLog::Open(const std::filesystem::path& file, std::string& error) {
    out.open(file, std::ios::binary | std::ios::trunc);
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

VoiceId SoundLog::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    // After a failed open or write the stream tests false: logging ends, playback goes on.
    if (out) {
        char level[16];
        std::snprintf(level, sizeof level, "%.2f", static_cast<double>(volume));
        // Each line at once, so that a run stopped midway keeps what it played.
        out << (frame ? frame() : 0) << (loop ? " music " : " effect ") << clip.name() << ' '
            << level << '\n'
            << std::flush;
    }
    return inner->Play(clip, volume, loop, oneShot);
}

}  // namespace platform::audio
