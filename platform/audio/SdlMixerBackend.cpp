/*
 * Maps voice ids onto SDL_mixer channels. Play takes a free channel and writes a fresh id into
 * channelVoices at that channel's index; the other voice calls look the id up there through
 * ChannelOf. Since each voice gets a new id, one whose channel was taken over by a later sound is
 * simply no longer found. Decoded chunks stay in a map by file until the destructor frees them.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Log.h"

namespace platform::audio {
namespace {

constexpr int kFirstChannelCount = 32;
constexpr int kMaxChannelCount = 256;

int MixerVolume(float volume) {
    // Scales 0..1 to SDL_mixer's 0..128 with rounding, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
    audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioStarted) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        deviceOpen = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!deviceOpen) {
        log::Warning(std::string("No sound device (") + SDL_GetError() + "): sounds are silent");
        return;
    }
    channelVoices.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels halt before the chunks are freed, because a playing channel still reads its chunk.
    if (deviceOpen) Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    if (deviceOpen) Mix_CloseAudio();
    // Audio may have started although no device opened, so this part of the teardown has its own
    // flag.
    if (audioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlMixerBackend::Chunk(const AudioClip& clip) {
    if (auto it = chunks.find(clip.file()); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().string().c_str());
    if (chunk == nullptr)
        log::Warning("The sound " + clip.file().string() + " does not decode (" + Mix_GetError() +
                     "): it stays silent");
    // A failed decode is kept as null, so the file is neither retried nor logged again.
    chunks.emplace(clip.file(), chunk);
    return chunk;
}

void SdlMixerBackend::Prepare(const AudioClip& clip) {
    if (deviceOpen) Chunk(clip);
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop, bool) {
    if (!deviceOpen) return 0;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Doubling takes 32 channels to 64, 128 and 256, where growth stops; from then on a sound that
    // finds no free channel gets 0.
    if (channel < 0 && channelVoices.size() < static_cast<size_t>(kMaxChannelCount)) {
        // Every channel is busy: more voices, so that sounds still overlap.
        const int count = Mix_AllocateChannels(static_cast<int>(channelVoices.size()) * 2);
        channelVoices.resize(static_cast<size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoices.size()) return 0;
    Mix_Volume(channel, MixerVolume(volume));
    const VoiceId voice = nextVoice++;
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto it = std::find(channelVoices.begin(), channelVoices.end(), voice);
    if (it == channelVoices.end()) return -1;
    const int channel = static_cast<int>(it - channelVoices.begin());
    // The id stays in its slot after a sound ends by itself, so the mixer has to confirm that the
    // channel is still playing.
    return Mix_Playing(channel) ? channel : -1;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelVoices[static_cast<size_t>(channel)] = 0;
    }
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

}  // namespace platform::audio
