/*
 * Routes the match commands through a static table to one-line handlers that forward to the shared
 * table's own methods.
 */
#include "games/tienlen/TLMNController.h"

const ResponseTable<TLMNController>& TLMNController::Answers() {
    static const ResponseTable<TLMNController> table{{
        {"deal_card", &TLMNController::DealAnswer},
        {"fight", &TLMNController::FightAnswer},
        {"skip", &TLMNController::SkipAnswer},
        {"new_round", &TLMNController::NewRoundAnswer},
        {"fight_turn", &TLMNController::TurnAnswer},
        {"fight_all_card", &TLMNController::FightAllCardAnswer},
        {"finish_match", &TLMNController::FinishMatchAnswer},
        {"finish_special", &TLMNController::FinishSpecialAnswer},
    }};
    return table;
}

const ResponseFilter& TLMNController::AnswerFilter() const {
    // Built on the first call and kept, because the method returns a reference that must outlive
    // the call.
    static const ResponseFilter filter =
        ResponseFilter::Union(Answers().Filter(), RoomAnswers().Filter());
    return filter;
}

bool TLMNController::GameAnswer(const std::string& cmd, const platform::net::ParamObject& p) {
    return Answers().Dispatch(*this, cmd, p);
}
