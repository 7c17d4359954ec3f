#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// The prize wheel's win popup: counts the prize up from 0, then removes itself, also when
// the wheel has been closed meanwhile.
class WheelWinMoney : public platform::Component {
  public:
    const char* TypeName() const override { return "WheelWinMoney"; }

    platform::Ref<platform::ui::Label> labelMoney;

    void ShowResult(int moneyWin);
};
