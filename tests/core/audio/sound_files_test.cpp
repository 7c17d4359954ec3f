#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/Resources.h"

namespace {

// A clip as the window build's mixer holds it: decoded by SDL_mixer into the device's
// format (16-bit, interleaved), one channel of it kept.
struct Decoded {
    std::vector<int> samples;
    int rate = 0;
    std::string error;
};

// The mixer opened on SDL's dummy driver, which needs no sound device.
class Mixer {
  public:
    Mixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started) {
            Mix_Init(MIX_INIT_OGG);
            open = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
        if (open) Mix_QuerySpec(&rate, &format, &channels);
    }
    ~Mixer() {
        if (open) Mix_CloseAudio();
        if (started) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool ready() const { return open && format == AUDIO_S16SYS && channels > 0; }

    Decoded Decode(const std::filesystem::path& file) const {
        Decoded out;
        out.rate = rate;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (chunk == nullptr) {
            out.error = Mix_GetError();
            return out;
        }
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / sizeof(int16_t);
        for (size_t i = 0; i < count; i += static_cast<size_t>(channels))
            out.samples.push_back(pcm[i]);
        Mix_FreeChunk(chunk);
        return out;
    }

  private:
    bool started = false, open = false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
};

std::vector<std::string> Names(std::span<const char* const> list) {
    return {list.begin(), list.end()};
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int Peak(const std::vector<int>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

double Rms(const std::vector<int>& samples, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, samples.size());
    for (size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

constexpr int kFullScale = 32767;

class SoundFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { mixer = new Mixer(); }
    static void TearDownTestSuite() {
        delete mixer;
        mixer = nullptr;
    }

    // The clip the client finds for the name, decoded; fails the test when there is
    // none, it is not the .ogg of resources/Sound or it does not decode.
    static Decoded Load(const std::string& name) {
        const auto clip = platform::audio::AudioClip::Load(name);
        if (clip == nullptr) {
            ADD_FAILURE() << "no clip";
            return {};
        }
        EXPECT_EQ(clip->file(), platform::Resources::Root() / "Sound" / (name + ".ogg"));
        Decoded decoded = mixer->Decode(clip->file());
        EXPECT_EQ(decoded.error, "") << "does not decode";
        return decoded;
    }

    // Loud, not clipped, and sounding from its first moment.
    static void ExpectHeard(const Decoded& clip) {
        ASSERT_FALSE(clip.samples.empty());
        const int peak = Peak(clip.samples, 0, clip.samples.size());
        EXPECT_GE(peak, kFullScale * 7 / 10) << "not near full scale";
        EXPECT_LT(peak, kFullScale) << "clipped";
        const size_t ms20 = static_cast<size_t>(clip.rate / 50);
        EXPECT_GE(Peak(clip.samples, 0, ms20), peak / 50) << "starts with silence";
    }

    static Mixer* mixer;
};

Mixer* SoundFiles::mixer = nullptr;

}  // namespace

TEST_F(SoundFiles, EveryEffectIsAShortLoudClipOfItsOwn) {
    ASSERT_TRUE(mixer->ready()) << SDL_GetError();
    for (const std::string& name : Names(AudioManager::EffectNames())) {
        SCOPED_TRACE(name);
        const Decoded clip = Load(name);
        ExpectHeard(clip);
        EXPECT_LT(clip.samples.size(), static_cast<size_t>(clip.rate) * 4) << "not a short effect";
    }
}

TEST_F(SoundFiles, EveryMusicIsALoopOf20To60SecondsWithoutABreakWhereItStartsOver) {
    ASSERT_TRUE(mixer->ready()) << SDL_GetError();
    for (const std::string& name : Names(AudioManager::MusicNames())) {
        SCOPED_TRACE(name);
        const Decoded clip = Load(name);
        ExpectHeard(clip);
        const auto& s = clip.samples;
        ASSERT_GE(s.size(), static_cast<size_t>(clip.rate) * 20);
        EXPECT_LE(s.size(), static_cast<size_t>(clip.rate) * 60);
        // The step from the last sample back to the first is no larger than the steps the
        // music takes anywhere (a cut-off tail would jump), and the end has not faded out.
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 999 / 1000]);
        const size_t ms100 = static_cast<size_t>(clip.rate / 10);
        EXPECT_GE(Rms(s, s.size() - ms100, s.size()), Rms(s, 0, s.size()) / 8) << "fades out";
    }
}

TEST_F(SoundFiles, NoTwoClipsAreTheSameFileOrTheSameSound) {
    ASSERT_TRUE(mixer->ready()) << SDL_GetError();
    std::vector<std::string> names = Names(AudioManager::EffectNames());
    for (const std::string& name : Names(AudioManager::MusicNames())) names.push_back(name);
    std::map<size_t, std::string> files, sounds;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto file = platform::Resources::Root() / "Sound" / (name + ".ogg");
        const std::string bytes = FileBytes(file);
        ASSERT_FALSE(bytes.empty());
        const auto [sameFile, newFile] = files.emplace(std::hash<std::string>{}(bytes), name);
        EXPECT_TRUE(newFile) << "the same file as " << sameFile->second;
        // Equal sound in two files (another stream serial, say) is a copy too.
        const std::vector<int> pcm = mixer->Decode(file).samples;
        const std::string_view view(reinterpret_cast<const char*>(pcm.data()),
                                    pcm.size() * sizeof(int));
        const auto [sameSound, newSound] =
            sounds.emplace(std::hash<std::string_view>{}(view), name);
        EXPECT_TRUE(newSound) << "the same sound as " << sameSound->second;
    }
}
