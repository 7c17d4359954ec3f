// The settings board of the lobby: its two switches change the sound and music settings,
// store them for the next start and apply them to the audio; the lobby's settings button
// opens the board and its close button closes it.
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/UtilsFunction.h"
#include "lobby/SettingController.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/resources/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/SoundResources.h"

using namespace lobby_test;
using LC = LobbyController;
using platform::Preferences;
using Kind = platform::audio::RecordingBackend::Kind;

namespace {

// Scene paths by child index. The switches and the close button are children of "4.0", and the
// sprite that shows a switch's state is the first child of that switch, hence the extra ".0".
constexpr const char* kSoundSwitch = "4.0.0";
constexpr const char* kSoundSprite = "4.0.0.0";
constexpr const char* kMusicSwitch = "4.0.1";
constexpr const char* kMusicSprite = "4.0.1.0";
constexpr const char* kCloseButton = "4.0.2";

// The recorder lists clicks and music together, and this tells them apart by name. A further music
// clip has to be added here and to the clips loaded in SetUp, or the music checks would miss it.
bool IsMusic(const std::string& clip) {
    return clip == "bg_login" || clip == "bg_lobby" || clip == "slot_bg";
}

class LobbySettings : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Before the client, so that its audio loads from these clips.
        sound = std::make_unique<testing_support::SoundResources>(
            "lobby-settings",
            std::vector<std::string>{"Button_Click", "bg_login", "bg_lobby", "slot_bg"});
    }
    // The base goes first, so whatever it shuts down still has its clips and recorder.
    void TearDown() override {
        LobbyFixture::TearDown();
        sound.reset();
    }

    platform::audio::RecordingBackend& recorder() { return sound->recorder(); }
    // Counts since the last Clear; a comparison that holds adds 1.
    int Clicks() {
        int n = 0;
        for (const auto& e : recorder().Plays()) n += e.clip == "Button_Click";
        return n;
    }
    // The music clips started since the last Clear, in order.
    std::vector<std::string> MusicPlays() {
        std::vector<std::string> clips;
        for (const auto& e : recorder().Plays())
            if (IsMusic(e.clip)) clips.push_back(e.clip);
        return clips;
    }
    // What is playing at this moment, whereas MusicPlays is the history. A clip that was started
    // and then replaced is in the history but not here.
    std::vector<std::string> MusicSounding() {
        std::vector<std::string> clips;
        for (const auto& clip : recorder().Playing())
            if (IsMusic(clip)) clips.push_back(clip);
        return clips;
    }
    static std::string SpriteName(const char* path) {
        GameObject* o = L(path);
        auto* sprite = o ? o->GetComponent<platform::ui::Sprite>() : nullptr;
        return sprite ? sprite->spriteName : "<no sprite>";
    }
    // The result -1 marks a missing board, which no real alpha can be mistaken for.
    static float BoardAlpha() {
        GameObject* board = L(LC::kSettingBoard);
        return board ? UtilsFunction::Instance().GetAlphaByTranfrom(board->transform()) : -1;
    }
    // Waits out the fade, since the switches are to be tapped on a fully open board.
    void OpenBoard() {
        Tap(LC::kSettingButton);
        client->Advance(0.3);
        ASSERT_FLOAT_EQ(BoardAlpha(), 1) << "the settings board did not open";
    }

    std::unique_ptr<testing_support::SoundResources> sound;
};

}  // namespace

TEST_F(LobbySettings, TheSettingsButtonFadesTheBoardInAndItsCloseButtonClosesIt) {
    EnterLobbyWithInfo();
    ASSERT_NE(L(LC::kSettingBoard)->GetComponent<SettingController>(), nullptr);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0) << "the board starts closed";
    // Drops what was played while entering the lobby, so the click count below starts at zero.
    recorder().Clear();
    Tap(LC::kSettingButton);
    // A third of the way through the fade. The wide bounds leave room for its curve and still rule
    // out a jump to either end.
    client->Advance(0.1);
    EXPECT_GT(BoardAlpha(), 0.2f);
    EXPECT_LT(BoardAlpha(), 0.8f) << "a fade, not a jump";
    client->Advance(0.2);
    EXPECT_FLOAT_EQ(BoardAlpha(), 1);
    EXPECT_EQ(Clicks(), 0) << "opening the settings board is silent";

    Tap(kCloseButton);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(BoardAlpha(), 0);
    EXPECT_EQ(Clicks(), 1) << "the close button clicks";
}

TEST_F(LobbySettings, TheSwitchesStartFromTheStoredSettings) {
    // The client is booted before the preferences are written and the lobby entered afterwards, so
    // the stored values are there when the settings are read. The two values differ, so a switch
    // that read the other's key would show the wrong sprite.
    Boot();
    Preferences::SetString("default_setting", "1");
    Preferences::SetInt("sound", 0);
    Preferences::SetInt("music", 1);
    EnterLobbyWithInfo();
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Config::__MUSIC__, 1);
    EXPECT_EQ(SpriteName(kSoundSprite), "button_off");
    EXPECT_EQ(SpriteName(kMusicSprite), "button_on");
}

TEST_F(LobbySettings, TheSoundSwitchClicksUnderTheOldSettingThenFlipsAndStoresIt) {
    EnterLobbyWithInfo();
    ASSERT_EQ(Config::__SOUND__, 1);
    ASSERT_EQ(SpriteName(kSoundSprite), "button_on");
    OpenBoard();

    struct Step {
        int sound;
        const char* sprite;
        int clicks;  // the switch's own click, heard only while the sound was on
    };
    // The click comes before the flip, so it is heard under the old setting: turning the sound off
    // still clicks, turning it on does not. The third step shows that a full round leaves the
    // switch working as at first.
    const Step steps[] = {{0, "button_off", 1}, {1, "button_on", 0}, {0, "button_off", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sound);
        recorder().Clear();
        Tap(kSoundSwitch);
        EXPECT_EQ(Config::__SOUND__, s.sound);
        // The default of -1 is neither setting, so a value that was not stored cannot pass for
        // off.
        EXPECT_EQ(Preferences::GetInt("sound", -1), s.sound);
        EXPECT_EQ(SpriteName(kSoundSprite), s.sprite);
        EXPECT_EQ(Clicks(), s.clicks);
        EXPECT_EQ(Config::__MUSIC__, 1) << "the music setting is not touched";
        EXPECT_EQ(SpriteName(kMusicSprite), "button_on");
    }
    EXPECT_EQ(MusicSounding(), std::vector<std::string>{"bg_login"}) << "the music goes on";
}

TEST_F(LobbySettings, TheMusicSwitchStopsTheMusicAndRestartsTheScreensMusicByState) {
    EnterLobbyWithInfo();
    ASSERT_EQ(AudioManager::Instance().audioNameBgCurrent, "bg_login");
    ASSERT_EQ(MusicSounding(), std::vector<std::string>{"bg_login"});
    OpenBoard();

    struct Case {
        const char* name;
        GameState state;
        bool slotMachineOpen;
        std::vector<std::string> started;  // music started by turning it on, in order
        std::string sounding;
    };
    // In order: the last case makes "bg_lobby" the screen's music.
    const Case cases[] = {
        {"lobby", __LOBBY__, false, {"bg_login"}, "bg_login"},
        {"lobby with the slot machine open", __LOBBY__, true, {"bg_login"}, "bg_login"},
        {"login", __LOGIN__, false, {"bg_login"}, "bg_login"},
        {"table", __GAME_PLAY__, false, {"bg_login", "bg_lobby"}, "bg_lobby"},
        {"table again", __GAME_PLAY__, false, {"bg_lobby"}, "bg_lobby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->hub()->m_GameState = c.state;
        if (c.slotMachineOpen) {
            // The slot machine's music sounds now but does not become the screen's music: after
            // off and on, "bg_login" returns and not "slot_bg".
            AudioManager::Instance().PlayBGMusicMiniGames("slot_bg");
            ASSERT_EQ(MusicSounding(), std::vector<std::string>{"slot_bg"});
        }

        recorder().Clear();
        Tap(kMusicSwitch);
        EXPECT_EQ(Config::__MUSIC__, 0);
        EXPECT_EQ(Preferences::GetInt("music", -1), 0);
        EXPECT_EQ(SpriteName(kMusicSprite), "button_off");
        EXPECT_TRUE(MusicSounding().empty()) << "the music did not stop";
        EXPECT_EQ(Clicks(), 1);

        // Separates the two taps, so that the starts and the click counted below belong to turning
        // the music on.
        recorder().Clear();
        Tap(kMusicSwitch);
        EXPECT_EQ(Config::__MUSIC__, 1);
        EXPECT_EQ(Preferences::GetInt("music", -1), 1);
        EXPECT_EQ(SpriteName(kMusicSprite), "button_on");
        EXPECT_EQ(MusicPlays(), c.started) << "each start plays the clip from its beginning";
        // Of two starts just the last one may still sound; two clips at once would fail here.
        EXPECT_EQ(MusicSounding(), std::vector<std::string>{c.sounding});
        EXPECT_EQ(AudioManager::Instance().audioNameBgCurrent, c.sounding);
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(Config::__SOUND__, 1) << "the sound setting is not touched";
    }
    // Puts back the state that the cases overwrote directly in the hub.
    client->hub()->m_GameState = __LOBBY__;
}

TEST_F(LobbySettings, BothSwitchesSurviveARestart) {
    // The process id keeps test processes running side by side out of each other's folder. The
    // folder is removed first in case an earlier run left one under the same id.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("casino-settings-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Boot(&folder);
    EnterLobbyWithInfo();
    OpenBoard();
    Tap(kSoundSwitch);
    Tap(kMusicSwitch);
    ASSERT_EQ(Config::__SOUND__, 0);
    ASSERT_EQ(Config::__MUSIC__, 0);
    // Ends the first run before the second starts on the same folder.
    client.reset();
    // Whatever the last run left in memory, the next start reads the stored values.
    Config::__SOUND__ = 1;
    Config::__MUSIC__ = 1;
    recorder().Clear();

    Boot(&folder);
    OpenLogin(false);
    EXPECT_EQ(Config::__SOUND__, 0);
    EXPECT_EQ(Config::__MUSIC__, 0);
    // A few frames more, so that music started with a delay would be caught too.
    client->Frames(5);
    EXPECT_TRUE(MusicPlays().empty()) << "no music after a start with music off";
    // The client goes before its folder is deleted.
    client.reset();
    std::filesystem::remove_all(folder);
}

// The other tests compare sprite names alone, which would pass even if nothing could be drawn
// under them.
TEST(LobbySettingsSprites, BothSwitchSpritesHaveADrawing) {
    const auto sprites = nlohmann::json::parse(platform::Resources::ReadFile("sprites.json"));
    for (const char* name : {"button_on", "button_off"})
        EXPECT_TRUE(sprites.contains(name)) << name;
}
