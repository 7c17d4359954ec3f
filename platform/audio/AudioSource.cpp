/*
 * Tracks the voices one source has started, a main one and a list of one-shots, and drives them
 * through the current back end. An id means something only to the back end that issued it, so the
 * methods that start, stop or adjust voices call Forget first, which drops the ids of a replaced
 * back end and the one-shots that have ended. The stored generation ties the ids to their back
 * end.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace platform::audio {

bool AudioSource::Current(const Voice& v) const {
    return v.id != 0 && generation == BackendGeneration();
}

// A scale above 1 can make up for a low source volume, but the product is capped: 0.5 at scale 3
// gives 1.
float AudioSource::Audible(float scale) const {
    return muted ? 0.0f : std::clamp(sourceVolume * scale, 0.0f, 1.0f);
}

void AudioSource::Forget() {
    // Voices of a replaced back end are gone with it.
    if (generation != BackendGeneration()) {
        main = {};
        oneShots.clear();
        generation = BackendGeneration();
    }
    std::erase_if(oneShots, [](const Voice& v) { return !Backend().IsPlaying(v.id); });
}

void AudioSource::SetVolume(float volume) {
    sourceVolume = std::clamp(volume, 0.0f, 1.0f);
    Forget();
    if (Current(main)) Backend().SetVolume(main.id, Audible(main.scale));
    for (const Voice& v : oneShots) Backend().SetVolume(v.id, Audible(v.scale));
}

void AudioSource::SetMute(bool mute) {
    if (muted == mute) return;
    muted = mute;
    // Reapplies the unchanged volume so that Audible, now seeing the new mute flag, reaches the
    // voices already playing.
    SetVolume(sourceVolume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        log::Warning("Cannot play a disabled audio source on '" +
                     (gameObject() ? gameObject()->name() : std::string()) + "'");
        return;
    }
    Forget();
    if (Current(main)) Backend().Stop(main.id);
    main = {};
    if (!ownClip) return;
    // Forget has brought the generation up to date, so the new id counts as current.
    main.id = Backend().Play(*ownClip, Audible(1), looping, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        log::Warning("Cannot play a disabled audio source on '" +
                     (gameObject() ? gameObject()->name() : std::string()) + "'");
        return;
    }
    Forget();
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId id = Backend().Play(*clip, Audible(scale), false, true);
    if (id != 0) oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
    Forget();
    if (Current(main)) Backend().Stop(main.id);
    for (const Voice& v : oneShots) Backend().Stop(v.id);
    main = {};
    oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return Current(main) && Backend().IsPlaying(main.id);
}

}  // namespace platform::audio
