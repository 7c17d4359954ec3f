/*
 * Loads the sound clips into two maps by name and plays them through two sources on the main
 * camera's object, one for effects and one for music. Init has to run first: it finds or adds the
 * sources and starts the loading routine. Music requests pass through MusicToStart, which decides
 * whether anything has to change, and then StartMusic, which drives the source. The remembered
 * music name and the source's loop flag together tell what is already running.
 */
#include "core/AudioManager.h"

#include <array>

#include "core/Config.h"
#include "core/HubRoutines.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

using platform::audio::AudioListener;
using platform::audio::AudioSource;

namespace {

// In load order.
// clang-format off
constexpr std::array<const char*, 73> kEffectNames{
    "add", "AnBaiRac", "Ba", "BatDauGame", "Bet", "binhlung", "BinhMyPlay", "Button_Click",
    "ChetMayNe", "ChiaBai", "ChiaBai1", "ChiaBai2", "ChiaBai3", "Chon_bai", "CountDown",
    "VidaVor", "finished", "GuiBai", "HaPhom", "JoinRoom", "knock", "lose", "MauBinh",
    "MayHaBuoi", "message", "message_sent", "Mom", "Nhat", "Nhi", "So_Bai", "Start", "tala_ost",
    "Thang", "Thua", "timecount", "to", "ToiTrang", "win", "XepBai", "update_host", "fold",
    "on_turn", "half_time", "minipoker_bet", "minipoker_jackpot", "minipoker_spin",
    "minipoker_win_1", "minipoker_win_2", "minipoker_win", "open_card", "startgame",
    "slot_bonus_click", "slot_button", "slot_high_win", "slot_line_stop", "slot_low_win",
    "slot_medium_win", "slot_Vemo", "slot_spin", "allin_boy", "allin_girl", "call_boy",
    "call_girl", "check", "fold_boy", "fold_girl", "raise_boy", "raise_girl", "xocdia_lose",
    "xocdia_money_back", "xocdia_open_disk", "xocdia_shuffle", "xocdia_win"};
// clang-format on
constexpr std::array<const char*, 3> kMusicNames{"bg_lobby", "bg_login", "slot_bg"};

void LoadInto(std::map<std::string, Audio>& list, const char* name) {
    // A clip that fails to load still gets an entry, holding a null clip, so finding a name in the
    // map does not prove there is something to play.
    Audio audio(name);
    audio.CreateAudioClip();
    list.insert_or_assign(name, std::move(audio));
}

}  // namespace

std::span<const char* const> AudioManager::EffectNames() {
    return kEffectNames;
}

std::span<const char* const> AudioManager::MusicNames() {
    return kMusicNames;
}

bool AudioManager::Init() {
    m_ListGameAudio.clear();
    m_ListBGAudio.clear();
    audioNameBgCurrent.clear();
    mLoopAudio.Reset();
    mLoopAudioBG.Reset();

    if (platform::Camera* camera = platform::Camera::main()) {
        platform::GameObject* object = camera->gameObject();
        if (object->GetComponent<AudioListener>() == nullptr) object->AddComponent<AudioListener>();
        AudioSource* effects = object->GetComponent<AudioSource>();
        mLoopAudio = effects ? effects : object->AddComponent<AudioSource>();
        mLoopAudioBG = object->AddComponent<AudioSource>();
    } else {
        Config::Log("AudioManager: no camera to carry the audio sources", true);
    }

    // The loading routine runs on the hub, so without one both maps stay empty and later play
    // calls find no name.
    if (HubRoutines::hub)
        HubRoutines::Start(LoadAudio());
    else
        Config::Log("AudioManager: no hub to load the sounds on", true);

    // The volume setters skip a missing source, so they must come after the camera block has
    // assigned both.
    SetSoundVolue(1);
    SetMusicVolue(0.75f);
    return true;
}

platform::Routine AudioManager::LoadAudio() {
    for (const char* name : kEffectNames) LoadInto(m_ListGameAudio, name);
    co_await platform::EndOfFrame();
    for (const char* name : kMusicNames) LoadInto(m_ListBGAudio, name);
    co_await platform::EndOfFrame();
}

void AudioManager::PlaySound(const std::string& audio_name) {
    if (Config::__SOUND__ == 0) return;
    const auto it = m_ListGameAudio.find(audio_name);
    if (it == m_ListGameAudio.end() || !mLoopAudio) return;
    mLoopAudio->PlayOneShot(it->second.m_MyAudioClip, 1);
}

// Returns null for "nothing to do", whether the name is unknown or already looping. The pointer
// refers to the map's own entry and lasts until Init clears the map.
const Audio* AudioManager::MusicToStart(const std::string& audio_name) const {
    const auto it = m_ListBGAudio.find(audio_name);
    if (it == m_ListBGAudio.end()) return nullptr;
    if (audio_name == audioNameBgCurrent && mLoopAudioBG && mLoopAudioBG->loop()) return nullptr;
    return &it->second;
}

void AudioManager::StartMusic(const Audio& music) {
    if (!mLoopAudioBG) return;
    mLoopAudioBG->Stop();
    mLoopAudioBG->SetLoop(true);
    mLoopAudioBG->SetClip(music.m_MyAudioClip);
    mLoopAudioBG->Play();
}

void AudioManager::PlayBGMusic(const std::string& audio_name) {
    const Audio* music = MusicToStart(audio_name);
    if (music == nullptr) return;
    // Stored before the setting is checked: with __MUSIC__ at 0, asking for "bg_lobby" plays
    // nothing, but PlayBGMusicBySetting can start it once the setting is 1.
    audioNameBgCurrent = audio_name;
    if (Config::__MUSIC__ == 0) return;
    StartMusic(*music);
}

void AudioManager::PlayBGMusicMiniGames(const std::string& audio_name) {
    const Audio* music = MusicToStart(audio_name);
    if (music == nullptr || Config::__MUSIC__ == 0) return;
    StartMusic(*music);
}

void AudioManager::PlayBGMusicBySetting() {
    if (Config::__MUSIC__ != 1) return;
    // Looks the name up directly, since MusicToStart would return null while the source still
    // loops.
    const auto it = m_ListBGAudio.find(audioNameBgCurrent);
    if (it == m_ListBGAudio.end()) return;
    StartMusic(it->second);
}

void AudioManager::StopBGMusic() {
    if (!mLoopAudioBG) return;
    mLoopAudioBG->Stop();
    // Clearing the loop flag lets MusicToStart accept the same name again; left set, the stopped
    // music would count as still running.
    mLoopAudioBG->SetLoop(false);
}

void AudioManager::SetSoundVolue(float volue) {
    if (mLoopAudio) mLoopAudio->SetVolume(volue);
}

void AudioManager::SetMusicVolue(float volue) {
    if (mLoopAudioBG) mLoopAudioBG->SetVolume(volue);
}
