#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"

// The Bầu Cua win popup: the three symbols that came up and the amount won, counted up
// from 0; the popup removes itself when done.
class MoneyWinMiniGameController : public platform::Component {
  public:
    const char* TypeName() const override { return "MoneyWinMiniGameController"; }

    // Six children, child k the picture of symbol k.
    platform::Ref<platform::GameObject> listItem;
    platform::Ref<platform::ui::Texture> textureDice1;
    platform::Ref<platform::ui::Texture> textureDice2;
    platform::Ref<platform::ui::Texture> textureDice3;
    platform::Ref<platform::ui::Label> labelMoney;

    // Opens a popup under the UI panel for a win of "baucua_finish_match": the faces of
    // "result" (one the server left out shows no picture) and the amount. Nothing for an
    // amount of 0 or less.
    static void Open(const std::vector<int>& result, int64_t moneyWin);

    void ShowResult(int dice1, int dice2, int dice3, int64_t moneyWin);
    platform::Routine ShowEffectMoneyLabel(platform::Ref<platform::ui::Label> moneyLabel,
                                           int64_t money_old, int64_t money_change, float dTime,
                                           std::string frontChar, std::string spaceChar);
};
