/*
 * Hands the prize to the shared count-up routine, run on the popup itself.
 */
#include "minigames/WheelWinMoney.h"

#include "minigames/WinPopupCountUp.h"

namespace {
constexpr float kCountSeconds = 2;
}

void WheelWinMoney::ShowResult(int moneyWin) {
    StartRoutine(CountWinThenRemove(gameObject(), labelMoney, 0, moneyWin, kCountSeconds, "."));
}
