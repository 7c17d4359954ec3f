/*
 * Runs the SDL mixer back end itself, once with a driver that does not exist and once with SDL's
 * dummy driver, so no sound hardware is needed. The helpers write a playable file, collect logged
 * warnings and set the SDL_AUDIODRIVER variable for one scope. That variable has to be set before
 * the back end is created, so each test declares its ScopedDriver first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/scene/Log.h"

using namespace platform;
using namespace platform::audio;

namespace {

// Half a second of a quiet 440 Hz tone, 16-bit mono PCM.
void WriteWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 22050, samples = rate / 2;
    std::vector<std::int16_t> pcm(samples);
    // i * 880 / 22050 counts half periods of about 25 samples; its parity picks the sign, which
    // makes a square wave.
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>((i * 440 * 2 / rate) % 2 ? 2000 : -2000);
    std::ofstream out(file, std::ios::binary);
    // Numbers are written in the machine's own byte order, which matches the format on
    // little-endian machines.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = samples * 2;
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 bytes of header and 22050 of samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, 22050 samples and 44100 bytes a second, 2
    // bytes per sample frame, 16 bits.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

struct LogCapture {
    std::vector<std::string> warnings;
    // The sink captures this, so the object must stay where it is until the destructor puts the
    // earlier sink back. warnings is declared first and thus exists before a message can arrive.
    log::Sink previous = log::SetSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    ~LogCapture() { log::SetSink(previous); }
};

class ScopedDriver {
  public:
    explicit ScopedDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~ScopedDriver() {
        if (previous.empty())
            ::unsetenv("SDL_AUDIODRIVER");
        else
            ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    }

  private:
    std::string previous;
};

}  // namespace

TEST(SdlMixerBackend, WithoutADeviceItIsSilentAndSaysSoOnce) {
    ScopedDriver driver("no_such_driver");
    LogCapture logs;
    SdlMixerBackend backend;
    EXPECT_FALSE(backend.open());
    const AudioClip clip("win", "/nonexistent/win.wav");
    EXPECT_EQ(backend.Play(clip, 1, false, false), 0u);
    EXPECT_EQ(backend.Play(clip, 1, false, true), 0u);
    // One warning for the failed opening and both refused plays together.
    EXPECT_EQ(logs.warnings.size(), 1u);
}

TEST(SdlMixerBackend, PlaysOverlappingVoicesOnTheDummyDevice) {
    ScopedDriver driver("dummy");
    const auto dir =
        std::filesystem::temp_directory_path() / ("mixer_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    WriteWav(dir / "tone.wav");
    {
        // The inner scope destroys the back end before the folder with its file is removed.
        SdlMixerBackend backend;
        if (!backend.open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        const AudioClip tone("tone", dir / "tone.wav");
        const VoiceId music = backend.Play(tone, 0.75f, true, false);
        const VoiceId a = backend.Play(tone, 1, false, true);
        const VoiceId b = backend.Play(tone, 1, false, true);
        // 0 is the id returned when nothing was started.
        ASSERT_NE(music, 0u);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        EXPECT_NE(a, b);
        EXPECT_TRUE(backend.IsPlaying(music));
        EXPECT_TRUE(backend.IsPlaying(a));
        EXPECT_TRUE(backend.IsPlaying(b));
        backend.Stop(a);
        EXPECT_FALSE(backend.IsPlaying(a));
        EXPECT_TRUE(backend.IsPlaying(b));
        EXPECT_TRUE(backend.IsPlaying(music));

        // Begins only here, so that just the warnings about the unreadable file are counted.
        LogCapture logs;
        const AudioClip broken("broken", dir / "missing.wav");
        EXPECT_EQ(backend.Play(broken, 1, false, false), 0u);
        EXPECT_EQ(backend.Play(broken, 1, false, false), 0u);
        EXPECT_EQ(logs.warnings.size(), 1u);  // a file that does not decode is told once
    }
    std::filesystem::remove_all(dir);
}
