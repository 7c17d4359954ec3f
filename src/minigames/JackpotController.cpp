#include "minigames/JackpotController.h"

#include <limits>
#include <vector>

#include "core/Config.h"
#include "core/MoneyCountUp.h"

namespace {

// Jackpots come from the server: a difference past the range stops at its end.
int64_t Difference(int64_t to, int64_t from) {
    int64_t change = 0;
    if (!__builtin_sub_overflow(to, from, &change)) return change;
    return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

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
        counts[k] = StartRoutine(
            CountMoneyUp(labels[k], taken, Difference(value, taken), kCountSeconds, ".", false));
    }
}
