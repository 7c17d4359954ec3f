#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

// A toast inside a mini-game panel, so that it moves and stacks with the game that gave
// the message: child 0 is the background, child 0.0 the message label inside it.
class DialogInMiniGameController : public platform::Component {
  public:
    const char* TypeName() const override { return "DialogInMiniGameController"; }

    // Seconds the message still stays fully shown.
    float mTimeShow = 0;
    platform::Ref<platform::ui::Label> mLabel;
    platform::Ref<platform::ui::Sprite> mBg;
    bool mIsShow = false;

    // Shows the message (an empty one too) for dTime seconds, then fades it out.
    void ShowSysDialog(const std::string& message, float dTime);
    void InvisibleSysDialog();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool found = false;
    void Find();
};
