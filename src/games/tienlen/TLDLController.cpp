/*
 * Scores the end of a match by money won or lost and by the cards left in hand. The shared table's
 * handlers, reached through the command table, call the overrides here for each seat's text, label
 * and board amount. A full hand of 13 marks the heavier loss wherever cards are counted.
 */
#include "games/tienlen/TLDLController.h"

namespace {

size_t CardsLeft(const platform::net::ParamObject& entry) {
    return entry.GetIntArray("card_remains").size();
}

}  // namespace

const ResponseTable<TLDLController>& TLDLController::Answers() {
    static const ResponseTable<TLDLController> table{{
        {"deal_card", &TLDLController::OnDealCard},
        {"fight", &TLDLController::OnFight},
        {"skip", &TLDLController::OnSkip},
        {"new_round", &TLDLController::OnNewRound},
        {"fight_turn", &TLDLController::OnFightTurn},
        {"finish_match", &TLDLController::OnFinishMatch},
        {"finish_special", &TLDLController::OnFinishSpecial},
    }};
    return table;
}

// A win is "Thắng" whatever penalties the entry carries; a loss counts the cards left.
SheddingTable::SeatResult TLDLController::MatchResult(
    const platform::net::ParamObject& entry) const {
    // Zero counts as a win here, and the false keeps the penalty text from following.
    if (entry.GetLong("money_change") >= 0) return {"Thắng", "Thang", false};
    const size_t left = CardsLeft(entry);
    // Tested before the count: 13 cards left read "Thua Cóng", 12 read "Còn 12 lá".
    if (left == kWholeHand) return {"Thua Cóng", "Mom"};
    return {"Còn " + std::to_string(left) + " lá", "lose"};
}

// The winner as at miền Nam; a loser, 0 included, counts the cards left.
SheddingTable::SeatResult TLDLController::SpecialResult(const platform::net::ParamObject& entry,
                                                        int finishType) const {
    // Zero falls through to the loser's branch, unlike in MatchResult.
    if (entry.GetLong("money_change") >= 1) return TienLenTable::SpecialResult(entry, finishType);
    const size_t left = CardsLeft(entry);
    if (left == kWholeHand) return {"Thua Trắng", "Mom"};
    return {"Còn " + std::to_string(left) + " lá", "lose"};
}

void TLDLController::ShowSeatResult(PlayerController& player,
                                    const platform::net::ParamObject& entry) const {
    // The first argument depends on the cards alone: 0 for a full hand, otherwise 2, for winners
    // too.
    player.ShowResultLabelTLDL(CardsLeft(entry) == kWholeHand ? 0 : 2, true,
                               entry.GetLong("money_change"));
}

void TLDLController::HideSeatResult(PlayerController& player) const {
    player.ShowResultLabelTLDL(-1, false, 0);
}

int64_t TLDLController::RowMoney(const platform::net::ParamObject& entry) const {
    return entry.GetLong("money_change");
}
