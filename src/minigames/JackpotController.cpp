#include "minigames/JackpotController.h"

#include <vector>

#include "core/Config.h"
#include "core/MoneyCountUp.h"

void JackpotController::Start() {
    jackpotCurrent1 = jackpotCurrent2 = jackpotCurrent3 = 0;
}

void JackpotController::Update() {
    if (isSlot) Follow(Config::__JACKPOT_SLOTMACHINE__, slotCounts);
    if (isMiniPoker) Follow(Config::__JACKPOT_MINIPOKER__, miniPokerCounts);
}

void JackpotController::Follow(const std::vector<int64_t>& jackpots,
                               platform::RoutineHandle (&counts)[kLevels]) {
    int64_t* const current[kLevels] = {&jackpotCurrent1, &jackpotCurrent2, &jackpotCurrent3};
    const platform::Ref<platform::ui::Label> labels[kLevels] = {jackpotLabel1, jackpotLabel2,
                                                                jackpotLabel3};
    // The stored list has three levels; a shorter one leaves the others alone.
    for (size_t k = 0; k < kLevels && k < jackpots.size(); ++k) {
        const int64_t taken = *current[k];
        const int64_t value = jackpots[k];
        if (value == taken) continue;
        *current[k] = value;
        StopRoutine(counts[k]);
        // Jackpots come from the server: a change past the 64-bit range counts from 0,
        // so that the label still ends on the new value.
        int64_t from = taken;
        int64_t change = 0;
        if (__builtin_sub_overflow(value, taken, &change)) {
            from = 0;
            change = value;
        }
        counts[k] = StartRoutine(CountMoneyUp(labels[k], from, change, kCountSeconds, ".", false));
    }
}
