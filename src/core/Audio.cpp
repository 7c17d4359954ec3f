/*
 * Loads the clip for the stored name and folder, replacing the one held.
 */
#include "core/Audio.h"

void Audio::CreateAudioClip() {
    m_MyAudioClip = platform::audio::AudioClip::Load(m_clipname, path);
}
