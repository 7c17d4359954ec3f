/*
 * Stands in for a mixer by logging requests and keeping a map of the voices that count as playing.
 * Play adds to both, while Stop and FinishOnce take voices out of the map; FinishOnce leaves no
 * event in the log. Volume changes and stops for unknown or ended voices are ignored and not
 * logged.
 */
#include "platform/audio/RecordingBackend.h"

#include "platform/audio/AudioClip.h"

namespace platform::audio {

VoiceId RecordingBackend::Play(const AudioClip& clip, float volume, bool loop, bool oneShot) {
    const VoiceId voice = nextVoice++;
    voices[voice] = {clip.name(), loop};
    log.push_back({Kind::Play, clip.name(), volume, loop, oneShot, voice});
    return voice;
}

void RecordingBackend::SetVolume(VoiceId voice, float volume) {
    const auto it = voices.find(voice);
    if (it == voices.end()) return;
    log.push_back({Kind::Volume, it->second.clip, volume, it->second.loop, false, voice});
}

void RecordingBackend::Stop(VoiceId voice) {
    const auto it = voices.find(voice);
    if (it == voices.end()) return;
    log.push_back({Kind::Stop, it->second.clip, 0, it->second.loop, false, voice});
    voices.erase(it);
}

bool RecordingBackend::IsPlaying(VoiceId voice) const {
    return voices.contains(voice);
}

void RecordingBackend::FinishOnce() {
    std::erase_if(voices, [](const auto& entry) { return !entry.second.loop; });
}

std::vector<RecordingBackend::Event> RecordingBackend::Plays() const {
    std::vector<Event> plays;
    for (const Event& e : log)
        if (e.kind == Kind::Play) plays.push_back(e);
    return plays;
}

std::vector<std::string> RecordingBackend::Playing() const {
    std::vector<std::string> names;
    // Ids only grow and the map is sorted by id, so this walk yields the order of starting.
    for (const auto& [voice, v] : voices) names.push_back(v.clip);
    return names;
}

}  // namespace platform::audio
