// The Poker hand's answers. For now only the room's shared answers are taken.
#include "games/poker/PokerController.h"

using platform::net::ParamObject;

const ResponseTable<PokerController>& PokerController::Answers() {
    static const ResponseTable<PokerController> table{{
        {"new_level", &PokerController::OnNothing},
    }};
    return table;
}

void PokerController::RestoreMatch(const ParamObject&) {}

void PokerController::OnSeatCreated(int, PlayerController&, SeatEntry, const ParamObject&) {}

void PokerController::OnPlayerLeft(int) {}

void PokerController::OnOwnSeatLeft() {}
