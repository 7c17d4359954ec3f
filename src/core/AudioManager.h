#pragma once

#include <map>
#include <span>
#include <string>

#include "core/Audio.h"
#include "core/CreateInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"

// Sound effects by name and one looping background music, gated by Config::__SOUND__
// and Config::__MUSIC__. A name that is not loaded (yet) is ignored by every call.
class AudioManager : public CreateInstance<AudioManager> {
  public:
    // The effect source (volume 1) and the music source (volume 0.75), both on the
    // object of the scene's audio listener.
    platform::Ref<platform::audio::AudioSource> mLoopAudio;
    platform::Ref<platform::audio::AudioSource> mLoopAudioBG;
    std::map<std::string, Audio> m_ListGameAudio;
    std::map<std::string, Audio> m_ListBGAudio;
    // The screen's music: the last name PlayBGMusic accepted. It outlives the music
    // being turned off, so turning it on again restarts the right one.
    std::string audioNameBgCurrent;

    // Sets up the sources and starts loading on the hub: the effects are ready when it
    // returns, the music clips at the end of the frame. Always true.
    bool Init();
    // Once, over whatever sounds; effects never cut each other or the music.
    void PlaySound(const std::string& audio_name);
    // Makes the name the screen's music and plays it, unless it already loops.
    void PlayBGMusic(const std::string& audio_name);
    // A mini game's music; the screen's music stays what it was.
    void PlayBGMusicMiniGames(const std::string& audio_name);
    // Restarts the screen's music from its beginning.
    void PlayBGMusicBySetting();
    void StopBGMusic();
    void SetSoundVolue(float volue);
    void SetMusicVolue(float volue);

    // The names Init loads from "Sound/", in load order: each has a clip in resources/.
    static std::span<const char* const> EffectNames();
    static std::span<const char* const> MusicNames();

  private:
    friend class CreateInstance<AudioManager>;
    AudioManager() = default;

    platform::Routine LoadAudio();
    // Music that is known and not already looping under the same name.
    const Audio* MusicToStart(const std::string& audio_name) const;
    void StartMusic(const Audio& music);
};
