/*
 * Keeps the sound and music switches of a settings board in step with the configuration. At the
 * start both sprites are drawn from the current settings and click handlers are attached. A click
 * then flips its setting, stores it as a preference and redraws its switch; the music click also
 * stops or restarts the background music.
 */
#include "lobby/SettingController.h"

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/SceneMain.h"
#include "platform/resources/Preferences.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Sprite.h"

namespace {

constexpr int kSoundSwitch = 0;
constexpr int kMusicSwitch = 1;

// Gives null when the board has fewer children than expected, so a board with one switch still
// works.
platform::GameObject* SwitchOf(platform::Transform* board, int index) {
    if (board == nullptr || index >= board->childCount()) return nullptr;
    return board->GetChild(index)->gameObject();
}

}  // namespace

void SettingController::Start() {
    ShowSwitch(kSoundSwitch, Config::__SOUND__);
    ShowSwitch(kMusicSwitch, Config::__MUSIC__);
    // The handlers hold this reference and test it at each click, so a click that comes after the
    // component is gone does nothing.
    const platform::Ref<SettingController> self(this);
    if (platform::GameObject* sound = SwitchOf(transform(), kSoundSwitch))
        platform::ui::EventListener::Get(sound)->onClick = [self](platform::GameObject* go) {
            if (self) self->BtSoundOnClick(go);
        };
    if (platform::GameObject* music = SwitchOf(transform(), kMusicSwitch))
        platform::ui::EventListener::Get(music)->onClick = [self](platform::GameObject* go) {
            if (self) self->BtMusicOnClick(go);
        };
}

void SettingController::ShowSwitch(int index, int setting) {
    platform::GameObject* toggle = SwitchOf(transform(), index);
    // The sprite sits on the switch's first child; a switch without one is left alone.
    if (toggle == nullptr || toggle->transform()->childCount() == 0) return;
    platform::GameObject* image = toggle->transform()->GetChild(0)->gameObject();
    if (auto* sprite = image->GetComponent<platform::ui::Sprite>())
        sprite->spriteName = setting == 1 ? "button_on" : "button_off";
}

void SettingController::BtSoundOnClick(platform::GameObject*) {
    // Played under the old setting: turning the sound off still clicks, turning it on
    // does not.
    AudioManager::Instance().PlaySound("Button_Click");
    // Any value other than 0 turns to 0, so after a click the setting is exactly 0 or 1, the
    // values ShowSwitch tells apart.
    Config::__SOUND__ = Config::__SOUND__ == 0 ? 1 : 0;
    platform::Preferences::SetInt("sound", Config::__SOUND__);
    ShowSwitch(kSoundSwitch, Config::__SOUND__);
}

void SettingController::BtMusicOnClick(platform::GameObject*) {
    auto& audio = AudioManager::Instance();
    audio.PlaySound("Button_Click");
    // Here only 1 counts as on; another value is treated as off and the click turns the music on.
    if (Config::__MUSIC__ == 1) {
        Config::__MUSIC__ = 0;
        audio.StopBGMusic();
    } else {
        Config::__MUSIC__ = 1;
        audio.PlayBGMusicBySetting();
    }
    platform::Preferences::SetInt("music", Config::__MUSIC__);
    // The state names the screen's music: nothing changes when the restart above
    // already plays it, otherwise it takes over.
    if (Config::__MUSIC__ == 1 && SceneMain::Instance) {
        switch (SceneMain::Instance->m_GameState) {
            case __LOGIN__:
            case __LOBBY__:
                audio.PlayBGMusic("bg_login");
                break;
            case __GAME_PLAY__:
                audio.PlayBGMusic("bg_lobby");
                break;
            // While loading, no track is named and the restart above stands alone.
            case __LOADING__:
                break;
        }
    }
    ShowSwitch(kMusicSwitch, Config::__MUSIC__);
}
