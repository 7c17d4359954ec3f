#pragma once

#include <vector>

#include "games/shedding/CardSelection.h"

// The hand checks behind the two Tiến lên hints (completing a selection, and the no-move
// hint), shared by the miền Nam and đếm lá tables. Built over the table's own hand
// (mCardsOnHand, in dealt order, never sorted) and the play on the table (mCardsFight,
// in the server's order). Every check walks the hand from its first position and
// returns the first combination it completes, in the order it collected the cards; an
// empty list means nothing was found. Ids outside the deck are dropped from every input.
// The server judges every play: these checks only guide the player.
class TienLenRules {
  public:
    using Cards = std::vector<int>;

    TienLenRules(const Cards& cardsOnHand, const Cards& cardsFight);

    // Weakest first; equal ranks with the higher suit index first (Tép, Bích, Rô, Cơ).
    static Cards SortListCard(const Cards& listCard);

    // A tap on a hand card: unselects a selected card, or selects it and completes the
    // selection.
    CardSelection CardOnClick(const Cards& cardsSelected, int cardId) const;
    // The cards to append to the selection and raise, in order.
    Cards SuggetsSelectedCard(const Cards& selectedCard, int cardNew) const;
    // True when nothing in the hand beats cardsFight: the no-move hint shows.
    bool SuggestionPass(const Cards& cardsFight) const;

    // Searches: a combination of the hand that beats the table's.
    Cards checkTuquy(int mask, bool isEqual) const;
    Cards checkDoi(int mask) const;
    Cards checkVenh3(int mask) const;
    Cards checkDay(int length, int minCard, int maxCard, int chat) const;
    Cards checkDoiThong(int count, int minCard, int chat) const;

    // Completions of a selection.
    Cards checkDoi(const Cards& selectedCard) const;
    Cards checkVenh3(const Cards& selectedCard) const;
    Cards checkDoiThong(const Cards& selectedCard) const;
    Cards checkDay(const Cards& selectedCard, int length, int cardNew) const;

  private:
    bool HasAnswer(const Cards& cardsFight) const;
    Cards CompletionOf(const Cards& selectedCard, int cardNew) const;

    Cards mCardsOnHand;
    Cards mCardsFight;
};
