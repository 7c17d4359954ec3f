/*
 * Checks how a sound source turns its calls into voices, using a back end that records events
 * instead of playing them. The fixture points the resources at a temporary folder of placeholder
 * files, installs the recorder and builds one object with a listener and a source. Tests load
 * clips by name, drive the source and then read either the recorded events in order or the list of
 * what is still sounding. FinishOnce lets the voices that do not loop come to their end. The
 * resource root and back end are global, so TearDown puts the earlier ones back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/resources/Resources.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::audio;
using testing_support::FrameDriver;
using Kind = RecordingBackend::Kind;

namespace {

// A resources folder with a few sound files (their bytes are never decoded here) and the
// recording back end in place for the test's length.
class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep test runs going on at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() /
               ("audio_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Sound");
        for (const char* file : {"Button_Click.ogg", "win.wav", "bg_login.mp3"})
            std::ofstream(root / "Sound" / file) << "sound";
        previousRoot = Resources::Root();
        Resources::SetRoot(root);
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move below, which hands ownership over; the pointer is good for as long
        // as that back end is installed or held by someone.
        recorder = backend.get();
        previousBackend = SetBackend(std::move(backend));
        object = driver.scene().CreateObject("Main Camera");
        object->AddComponent<AudioListener>();
        source = object->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // What this returns is dropped, so the back end in place during the test is destroyed
        // here. The driver and its scene are members and go only after TearDown.
        SetBackend(std::move(previousBackend));
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root, previousRoot;
    std::unique_ptr<AudioBackend> previousBackend;
    RecordingBackend* recorder = nullptr;
    FrameDriver driver;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioFixture, ClipsLoadByNameFromTheSoundFolderAndMissingOnesAreNone) {
    struct Case {
        const char* name;
        const char* file;  // expected file name, or null for none
    };
    // Names come without an extension, and three different ones are found. An empty name gives no
    // clip, just like an unknown one.
    for (const Case& c :
         {Case{"Button_Click", "Button_Click.ogg"}, Case{"win", "win.wav"},
          Case{"bg_login", "bg_login.mp3"}, Case{"lose", nullptr}, Case{"", nullptr}}) {
        const auto clip = AudioClip::Load(c.name);
        if (c.file == nullptr) {
            EXPECT_EQ(clip, nullptr) << c.name;
        } else {
            ASSERT_NE(clip, nullptr) << c.name;
            EXPECT_EQ(clip->name(), c.name);
            EXPECT_EQ(clip->file().filename(), c.file);
        }
    }
}

TEST_F(AudioFixture, PlayStartsTheOwnClipWithVolumeAndLoopAndRestartsIt) {
    source->SetClip(AudioClip::Load("bg_login"));
    source->SetVolume(0.75f);
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(recorder->Plays().size(), 1u);
    // A copy, since its voice id is compared after further events have been recorded.
    const auto first = recorder->Plays()[0];
    EXPECT_EQ(first.clip, "bg_login");
    EXPECT_FLOAT_EQ(first.volume, 0.75f);
    EXPECT_TRUE(first.loop);
    EXPECT_FALSE(first.oneShot);
    EXPECT_TRUE(source->isPlaying());

    source->Play();  // from the start: the running voice is stopped first
    // Play, stop, play: the restart is a new voice, not a rewind of the old one.
    ASSERT_EQ(recorder->events().size(), 3u);
    EXPECT_EQ(recorder->events()[1].kind, Kind::Stop);
    EXPECT_EQ(recorder->events()[1].voice, first.voice);
    EXPECT_EQ(recorder->events()[2].kind, Kind::Play);
    EXPECT_EQ(recorder->Playing(), std::vector<std::string>{"bg_login"});

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
    EXPECT_TRUE(recorder->Playing().empty());
}

TEST_F(AudioFixture, OneShotsOverlapEachOtherAndTheOwnClip) {
    source->SetClip(AudioClip::Load("bg_login"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    const auto click = AudioClip::Load("Button_Click");
    // With the scale left out the one-shot gets 0.5 * 1 = 0.5; the next one gets 0.5 * 0.5 = 0.25.
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.5f);
    const auto plays = recorder->Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);  // source volume × scale
    EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);
    EXPECT_EQ(recorder->Playing(),
              (std::vector<std::string>{"bg_login", "Button_Click", "Button_Click"}));
    EXPECT_EQ(recorder->Plays().size(), 3u);  // no stop in between

    // The one-shots end by themselves; the looping clip goes on.
    recorder->FinishOnce();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(recorder->Playing(), std::vector<std::string>{"bg_login"});
}

TEST_F(AudioFixture, OneShotsAloneDoNotCountAsPlayingAndStopSilencesThem) {
    const auto win = AudioClip::Load("win");
    source->PlayOneShot(win);
    source->PlayOneShot(win);
    // isPlaying speaks for the source's own clip only, while Stop further down ends the one-shots
    // too.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->Playing().size(), 2u);
    source->Stop();
    EXPECT_TRUE(recorder->Playing().empty());
}

TEST_F(AudioFixture, AMissingClipPlaysNothing) {
    source->SetClip(AudioClip::Load("lose"));  // no such file: none
    source->Play();
    source->PlayOneShot(AudioClip::Load("ChiaBai"));
    // Nothing at all reaches the back end, not even a stop.
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, VolumeAndMuteFollowIntoPlayingSounds) {
    source->SetClip(AudioClip::Load("bg_login"));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClip::Load("win"), 0.5f);
    // Removes the two starts, so that the loop below finds only volume events.
    recorder->Clear();
    source->SetVolume(2);  // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->SetVolume(0.4f);
    source->SetMute(true);
    std::vector<float> volumes;
    for (const auto& e : recorder->events()) {
        ASSERT_EQ(e.kind, Kind::Volume);
        volumes.push_back(e.volume);
    }
    // Each change reaches both voices, the own clip first and then the one-shot at half of it: 2
    // is clamped to 1 and gives 1 and 0.5, then 0.4 and 0.2, then the mute gives 0 and 0.
    EXPECT_EQ(volumes, (std::vector<float>{1, 0.5f, 0.4f, 0.2f, 0, 0}));
    EXPECT_TRUE(source->isPlaying());  // muted, still playing
}

TEST_F(AudioFixture, LoopIsReadByTheNextPlayAndAOnceClipEnds) {
    source->SetClip(AudioClip::Load("win"));
    source->Play();
    EXPECT_FALSE(recorder->Plays().back().loop);
    recorder->FinishOnce();
    EXPECT_FALSE(source->isPlaying());
    // Setting the loop does not bring an ended clip back; it takes a new Play.
    source->SetLoop(true);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(recorder->Plays().back().loop);
    // Has no effect on a looping voice, which is what the next check shows.
    recorder->FinishOnce();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, AnInactiveSourcePlaysNothingAndDisablingOrDestroyingStopsIt) {
    source->SetClip(AudioClip::Load("bg_login"));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(AudioClip::Load("win"));
    // Ends the looping clip and the one-shot alike, and Play is ignored until the object is active
    // again.
    object->SetActive(false);
    EXPECT_TRUE(recorder->Playing().empty());
    recorder->Clear();
    source->Play();
    EXPECT_TRUE(recorder->events().empty());

    object->SetActive(true);
    // Started again so that there is a voice for Destroy to end; otherwise the last check would
    // hold without it.
    source->Play();
    Destroy(object);
    EXPECT_TRUE(recorder->Playing().empty());
}

TEST_F(AudioFixture, VoicesOfAReplacedBackEndCountAsEnded) {
    source->SetClip(AudioClip::Load("bg_login"));
    source->SetLoop(true);
    source->Play();
    auto replacement = std::make_unique<RecordingBackend>();
    RecordingBackend* second = replacement.get();
    // Holds the replaced back end until the test body ends. It is destroyed before TearDown runs,
    // so recorder must not be left pointing at it.
    auto first = SetBackend(std::move(replacement));
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // must not reach the new back end with an old voice id
    EXPECT_TRUE(second->events().empty());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(second->Plays().size(), 1u);
    recorder = second;  // TearDown restores the original back end either way
}
