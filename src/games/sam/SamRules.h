#pragma once

#include <vector>

#include "games/shedding/CardSelection.h"
#include "games/tienlen/TienLenRules.h"

// The Sâm table's hand checks: those of Tiến lên, except that suits never decide (an
// equal rank never beats), consecutive pairs are never looked for, a single 2 or a pair
// of 2s is answered only by a four of a kind, and a run completed from a selection may
// start A-2-3. Built over the hand (mCardsOnHand, dealt order) and the last play
// (mCardsFight, server order); ids outside the deck are dropped from every input.
class SamRules {
  public:
    using Cards = std::vector<int>;

    SamRules(const Cards& cardsOnHand, const Cards& cardsFight);

    static Cards SortListCard(const Cards& listCard);
    // Raw rank order, ace lowest and king highest, by the same exchange sort.
    static Cards SortDay(const Cards& listCard);

    CardSelection CardOnClick(const Cards& cardsSelected, int cardId) const;
    // The cards to append to the selection and raise, in order.
    Cards SuggetsSelectedCard(const Cards& selectedCard, int cardNew) const;
    // True when nothing in the hand beats cardsFight: the no-move hint shows.
    bool SuggestionPass(const Cards& cardsFight) const;

    Cards checkTuquy(int mask, bool isEqual) const;
    Cards checkDoi(int mask) const;
    Cards checkVenh3(int mask) const;
    Cards checkDay(int length, int minCard, int maxCard) const;
    Cards checkDoiThong(int count, int minCard) const;

    Cards checkDoi(const Cards& selectedCard) const;
    Cards checkVenh3(const Cards& selectedCard) const;
    Cards checkDoiThong(const Cards& selectedCard) const;
    Cards checkDay(const Cards& selectedCard, int length, int cardNew) const;

  private:
    bool HasAnswer(const Cards& cardsFight) const;
    Cards CompletionOf(const Cards& selectedCard, int cardNew) const;

    TienLenRules mTienLen;  // the checks that Sâm shares unchanged
    Cards mCardsOnHand;
    Cards mCardsFight;
};
