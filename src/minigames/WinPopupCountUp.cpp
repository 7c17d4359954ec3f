/*
 * Takes a win popup from its opening delay to its removal in one routine, where each wait or count
 * finishes before the next step starts.
 */
#include "minigames/WinPopupCountUp.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/MoneyCountUp.h"

namespace {
constexpr double kDelayBeforeCount = 1.2;
constexpr double kHoldAfterCount = 3;
}  // namespace

// The parameters are values because the routine goes on after the call that started it has
// returned; references could dangle across the waits.
platform::Routine CountWinThenRemove(platform::Ref<platform::GameObject> popup,
                                     platform::Ref<platform::ui::Label> moneyLabel,
                                     int64_t money_old, int64_t money_change, float dTime,
                                     std::string spaceChar) {
    co_await platform::Wait(kDelayBeforeCount);
    AudioManager::Instance().PlaySound("minipoker_win");
    co_await CountMoneyUp(std::move(moneyLabel), money_old, money_change, dTime,
                          std::move(spaceChar), true);
    co_await platform::Wait(kHoldAfterCount);
    if (popup) platform::Destroy(popup.Get());
}
