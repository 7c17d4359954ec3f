#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// The switches of a settings board: child 0 turns the sound effects on and off, child 1
// the music; child 0 of each switch is its sprite, "button_on" or "button_off". A switch
// changes the setting at once, stores it as a preference (read back at the next start)
// and applies it to the audio.
class SettingController : public platform::Component {
  public:
    const char* TypeName() const override { return "SettingController"; }

    void BtSoundOnClick(platform::GameObject* go);
    void BtMusicOnClick(platform::GameObject* go);

  protected:
    // Shows the current settings once; afterwards only this board's own clicks change
    // its sprites.
    void Start() override;

  private:
    void ShowSwitch(int index, int setting);
};
