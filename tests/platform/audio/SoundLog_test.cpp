/*
 * Checks the back end layer that writes one line to a file for each started sound and passes the
 * sound on to the back end it wraps. The first test stacks it over a recorder, plays through real
 * sources on a driven scene and compares both the file and the recorder's events. The second
 * covers a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/audio/SoundLog.h"
#include "platform/scene/Time.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::audio;
using testing_support::FrameDriver;

namespace {

std::filesystem::path TempFile(const std::string& name) {
    // Process id and test name keep the paths of different runs and tests apart.
    return std::filesystem::temp_directory_path() /
           (std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name);
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// The log sits over the back end that plays: each start is written with the scene's frame,
// and the sounds still reach the back end, which stops and reports them as before.
TEST(SoundLog, WritesEachEffectAndMusicStartWithItsFrameAndPlaysThemOn) {
    const auto file = TempFile("sounds.log");
    auto recording = std::make_unique<RecordingBackend>();
    // Kept because ownership moves twice: into the log here, and with the log into the global back
    // end. It stays valid until the log is destroyed.
    RecordingBackend* recorder = recording.get();
    auto log = std::make_unique<SoundLog>(std::move(recording),
                                          [] { return static_cast<long>(Time::frameCount()); });
    std::string error;
    // Opened before SetBackend, since log is empty after the move.
    ASSERT_TRUE(log->Open(file, error)) << error;
    auto previous = SetBackend(std::move(log));

    FrameDriver driver;
    GameObject* camera = driver.scene().CreateObject("Main Camera");
    camera->AddComponent<AudioListener>();
    auto* effects = camera->AddComponent<AudioSource>();
    auto* music = camera->AddComponent<AudioSource>();
    const auto click = std::make_shared<AudioClip>("Button_Click", "Sound/Button_Click.ogg");
    music->SetClip(std::make_shared<AudioClip>("bg_login", "Sound/bg_login.ogg"));
    music->SetLoop(true);
    music->SetVolume(0.75f);

    // Three frames, then two more: the music starts in frame 3 and both effects in frame 5.
    driver.Frames(3);
    music->Play();
    driver.Frames(2);
    effects->PlayOneShot(click, 1);
    // Also silences the click already sounding, but the file gets no line for that, nor for the
    // later stop: only starts are written.
    effects->SetMute(true);
    effects->PlayOneShot(click, 1);  // started, but nobody hears it
    const long frame = Time::frameCount();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    // The log and the recorder under it stay until the checks are done.
    const auto ours = SetBackend(std::move(previous));

    const std::vector<std::string> expected = {"3 music bg_login 0.75",
                                               std::to_string(frame) + " effect Button_Click 1.00",
                                               std::to_string(frame) + " effect Button_Click 0.00"};
    EXPECT_EQ(Lines(file), expected);
    EXPECT_EQ(frame, 5);
    ASSERT_EQ(recorder->Plays().size(), 3u);
    EXPECT_EQ(recorder->events().back().kind, RecordingBackend::Kind::Stop);
    std::filesystem::remove(file);
}

TEST(SoundLog, AFileThatCannotBeWrittenIsNamed) {
    // No back end or frame counter is needed, as nothing is played.
    SoundLog log(nullptr, nullptr);
    std::string error;
    // The parent folder is never created, so the file cannot be opened, and the error must give
    // the full path.
    const auto file = TempFile("missing") / "sounds.log";
    EXPECT_FALSE(log.Open(file, error));
    EXPECT_EQ(error, "cannot write " + file.string());
}
