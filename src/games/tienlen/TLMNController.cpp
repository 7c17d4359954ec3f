/*
 * Binds the eight match commands to handlers inherited from the shared table; the static list is
 * built on the first call and the same reference is returned every time.
 */
#include "games/tienlen/TLMNController.h"

const ResponseTable<TLMNController>& TLMNController::Answers() {
    static const ResponseTable<TLMNController> table{{
        {"deal_card", &TLMNController::OnDealCard},
        {"fight", &TLMNController::OnFight},
        {"skip", &TLMNController::OnSkip},
        {"new_round", &TLMNController::OnNewRound},
        {"fight_turn", &TLMNController::OnFightTurn},
        {"fight_all_card", &TLMNController::OnFightAllCard},
        {"finish_match", &TLMNController::OnFinishMatch},
        {"finish_special", &TLMNController::OnFinishSpecial},
    }};
    return table;
}
