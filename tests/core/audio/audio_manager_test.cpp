#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/Camera.h"
#include "tests/support/SoundResources.h"
#include "tests/support/TestClient.h"

using platform::audio::AudioListener;
using platform::audio::RecordingBackend;
using testing_support::SoundResources;
using testing_support::TestClient;
using Kind = RecordingBackend::Kind;
using Names = std::vector<std::string>;

namespace {

// The client booted on a resources folder of its own: the real one, except that its
// Sound folder holds only a few clips (so "lose", for one, is missing), with the
// recording back end in place.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sound = std::make_unique<SoundResources>(
            "core-audio",
            std::vector<std::string>{"Button_Click", "win", "bg_login", "bg_lobby", "slot_bg"});
        recorder = &sound->recorder();
        client = std::make_unique<TestClient>();
        client->Frame();  // the hub starts and AudioManager::Init runs
        Config::__SOUND__ = 1;
        Config::__MUSIC__ = 1;
    }
    void TearDown() override {
        client.reset();
        sound.reset();
    }

    AudioManager& audio() { return AudioManager::Instance(); }
    Names Played() const {
        Names names;
        for (const auto& e : recorder->Plays()) names.push_back(e.clip);
        return names;
    }
    int Stops() const {
        int n = 0;
        for (const auto& e : recorder->events()) n += e.kind == Kind::Stop;
        return n;
    }

    std::unique_ptr<SoundResources> sound;
    RecordingBackend* recorder = nullptr;
    std::unique_ptr<TestClient> client;
};

}  // namespace

TEST_F(AudioManagerTest, StartUpLoadsEveryNameWithSourcesOnTheListener) {
    EXPECT_EQ(audio().m_ListGameAudio.size(), 73u);
    ASSERT_EQ(audio().m_ListBGAudio.size(), 3u);
    for (const char* name : {"add", "Button_Click", "VidaVor", "slot_Vemo", "xocdia_win"})
        EXPECT_TRUE(audio().m_ListGameAudio.contains(name)) << name;
    for (const char* name : {"bg_lobby", "bg_login", "slot_bg"})
        EXPECT_NE(audio().m_ListBGAudio.at(name).m_MyAudioClip, nullptr) << name;
    // A clip whose file is missing is there, as none.
    ASSERT_TRUE(audio().m_ListGameAudio.contains("lose"));
    EXPECT_EQ(audio().m_ListGameAudio.at("lose").m_MyAudioClip, nullptr);
    EXPECT_EQ(audio().m_ListGameAudio.at("win").path, "Sound");

    ASSERT_TRUE(audio().mLoopAudio);
    ASSERT_TRUE(audio().mLoopAudioBG);
    EXPECT_NE(audio().mLoopAudio.Get(), audio().mLoopAudioBG.Get());
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(audio().mLoopAudio->gameObject(), camera->gameObject());
    EXPECT_EQ(audio().mLoopAudioBG->gameObject(), camera->gameObject());
    EXPECT_NE(camera->gameObject()->GetComponent<AudioListener>(), nullptr);
    EXPECT_FLOAT_EQ(audio().mLoopAudio->volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().mLoopAudioBG->volume(), 0.75f);
}

TEST_F(AudioManagerTest, EffectsAreReadyAtOnceAndMusicOnlyAtTheEndOfTheFrame) {
    audio().Init();
    EXPECT_EQ(audio().m_ListGameAudio.size(), 73u);
    EXPECT_TRUE(audio().m_ListBGAudio.empty());
    recorder->Clear();
    audio().PlaySound("win");
    audio().PlayBGMusic("bg_login");
    EXPECT_EQ(Played(), Names{"win"});
    EXPECT_EQ(audio().audioNameBgCurrent, "") << "music asked for before it loaded is dropped";

    client->Frame();
    EXPECT_EQ(audio().m_ListBGAudio.size(), 3u);
    audio().PlayBGMusic("bg_login");
    EXPECT_EQ(Played(), (Names{"win", "bg_login"}));
}

TEST_F(AudioManagerTest, PlaySoundPlaysTheEffectOnceOverEverythingElse) {
    audio().PlayBGMusic("bg_login");
    recorder->Clear();
    audio().PlaySound("Button_Click");
    audio().PlaySound("Button_Click");
    const auto plays = recorder->Plays();
    ASSERT_EQ(plays.size(), 2u);
    for (const auto& e : plays) {
        EXPECT_EQ(e.clip, "Button_Click");
        EXPECT_TRUE(e.oneShot);
        EXPECT_FALSE(e.loop);
        EXPECT_FLOAT_EQ(e.volume, 1.0f);
    }
    EXPECT_EQ(Stops(), 0) << "effects cut neither each other nor the music";
    EXPECT_EQ(recorder->Playing(), (Names{"bg_login", "Button_Click", "Button_Click"}));
}

TEST_F(AudioManagerTest, NoEffectPlaysWhenOffUnknownOrMissing) {
    recorder->Clear();
    Config::__SOUND__ = 0;
    audio().PlaySound("Button_Click");
    Config::__SOUND__ = 1;
    audio().PlaySound("lose");      // listed, but its file is missing
    audio().PlaySound("no_such");   // not listed
    audio().PlaySound("bg_login");  // music, not an effect
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(AudioManagerTest, PlayBGMusicLoopsOneClipAndKeepsTheSameNameGoing) {
    recorder->Clear();
    audio().PlayBGMusic("bg_login");
    auto plays = recorder->Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "bg_login");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.75f);
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_login");

    recorder->Clear();
    audio().PlayBGMusic("bg_login");
    audio().PlayBGMusic("no_such");
    EXPECT_TRUE(recorder->events().empty()) << "the same music is not restarted";
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_login");

    audio().PlayBGMusic("bg_lobby");
    EXPECT_EQ(recorder->Playing(), Names{"bg_lobby"});
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_lobby");

    audio().StopBGMusic();
    EXPECT_TRUE(recorder->Playing().empty());
    EXPECT_FALSE(audio().mLoopAudioBG->loop());
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_lobby");
    recorder->Clear();
    audio().PlayBGMusic("bg_lobby");
    EXPECT_EQ(Played(), Names{"bg_lobby"}) << "after a stop the same name plays again";
}

TEST_F(AudioManagerTest, MusicOffRemembersTheNameForTheSettingToRestart) {
    Config::__MUSIC__ = 0;
    recorder->Clear();
    audio().PlayBGMusic("bg_lobby");
    audio().PlayBGMusicMiniGames("slot_bg");
    audio().PlayBGMusicBySetting();
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_lobby");

    Config::__MUSIC__ = 1;
    audio().PlayBGMusicBySetting();
    EXPECT_EQ(recorder->Playing(), Names{"bg_lobby"});
    recorder->Clear();
    audio().PlayBGMusicBySetting();
    EXPECT_EQ(Stops(), 1) << "the setting restarts even the music that plays";
    EXPECT_EQ(Played(), Names{"bg_lobby"});
}

TEST_F(AudioManagerTest, SlotMachineMusicLeavesTheScreenMusicToComeBack) {
    audio().PlayBGMusic("bg_login");
    audio().PlayBGMusicMiniGames("slot_bg");
    EXPECT_EQ(recorder->Playing(), Names{"slot_bg"});
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_login");

    recorder->Clear();
    audio().PlayBGMusic("bg_login");
    audio().PlayBGMusicMiniGames("bg_login");
    EXPECT_TRUE(recorder->events().empty()) << "the screen's music name is looping already";

    audio().PlayBGMusicBySetting();  // the slot machine's close
    EXPECT_EQ(recorder->Playing(), Names{"bg_login"});

    audio().PlayBGMusicMiniGames("slot_bg");
    audio().PlayBGMusic("bg_lobby");
    EXPECT_EQ(recorder->Playing(), Names{"bg_lobby"});
    EXPECT_EQ(audio().audioNameBgCurrent, "bg_lobby");
}
