/*
 * Answers both hints by building fresh TienLenRules from the current hand and play, so no stale
 * copy is kept.
 */
#include "games/tienlen/TienLenTable.h"

#include "games/tienlen/TienLenRules.h"

bool TienLenTable::NoMove() const {
    return TienLenRules(mCardsOnHand, mCardsFight).SuggestionPass(mCardsFight);
}

std::vector<int> TienLenTable::Completion(const std::vector<int>& selected, int cardNew) const {
    return TienLenRules(mCardsOnHand, mCardsFight).SuggetsSelectedCard(selected, cardNew);
}
