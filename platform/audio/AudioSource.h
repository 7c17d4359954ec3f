#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform::audio {

// Plays clips on the current back end. Play starts the source's own clip (and restarts
// it when it already plays); PlayOneShot lays a clip over whatever sounds, any number of
// times at once. Stop silences both. A source that is disabled, inactive or destroyed
// stops its sounds; a missing clip (none) plays nothing.
class AudioSource final : public Component {
  public:
    const char* TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<AudioClip>& clip() const { return ownClip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { ownClip = std::move(clip); }

    float volume() const { return sourceVolume; }
    // 0..1 (clamped); sounds already playing follow.
    void SetVolume(float volume);
    bool loop() const { return looping; }
    // Read by the next Play.
    void SetLoop(bool loop) { looping = loop; }
    bool mute() const { return muted; }
    // Muted sounds go on playing at volume 0.
    void SetMute(bool mute);

    void Play();
    // At volume() × volumeScale, once, over everything else.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop();
    // The source's own clip is sounding (one-shots do not count).
    bool isPlaying() const;

  protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

  private:
    struct Voice {
        VoiceId id = 0;
        float scale = 1;
    };
    bool Current(const Voice& v) const;
    float Audible(float scale) const;
    void Forget();

    std::shared_ptr<AudioClip> ownClip;
    float sourceVolume = 1;
    bool looping = false;
    bool muted = false;
    Voice main;
    std::vector<Voice> oneShots;
    int generation = -1;  // of the back end the voices play on
};

}  // namespace platform::audio
