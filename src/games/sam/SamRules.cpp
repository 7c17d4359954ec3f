/*
 * Answers two questions about a Sâm hand: whether it holds anything that beats the last play, and
 * which cards complete a selection. SuggestionPass goes through HasAnswer, which picks a check by
 * the size and shape of the play. SuggetsSelectedCard goes through CompletionOf to the shared
 * dispatch. The checks that take ranks look for a beating combination, and those that take a
 * selection extend it; fours and triples are left to the Tiến lên rules.
 */
#include "games/sam/SamRules.h"

#include <utility>

using namespace cardid;

namespace {

using Cards = SamRules::Cards;

int FirstOfRank(const Cards& hand, int rank) {
    for (int h : hand)
        if (Rank(h) == rank) return h;
    // Callers test for a value of 0 or more, so -1 means the hand has no such rank.
    return -1;
}

}  // namespace

SamRules::SamRules(const Cards& cardsOnHand, const Cards& cardsFight)
    : mTienLen(cardsOnHand, cardsFight),
      mCardsOnHand(ValidCards(cardsOnHand)),
      mCardsFight(ValidCards(cardsFight)) {}

Cards SamRules::SortListCard(const Cards& listCard) {
    return TienLenRules::SortListCard(listCard);
}

Cards SamRules::SortDay(const Cards& listCard) {
    // Works on a filtered copy, so the caller's list keeps its order. K, A, Q comes back as A, Q,
    // K.
    Cards cards = ValidCards(listCard);
    // Only a strictly lower rank moves up, so equal ranks keep the order the swaps leave.
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (Rank(cards[j]) < Rank(cards[i])) std::swap(cards[i], cards[j]);
    return cards;
}

CardSelection SamRules::CardOnClick(const Cards& cardsSelected, int cardId) const {
    return ToggleCardSelection(cardsSelected, cardId, [this](const Cards& selected, int cardNew) {
        return SuggetsSelectedCard(selected, cardNew);
    });
}

Cards SamRules::SuggetsSelectedCard(const Cards& selectedCard, int cardNew) const {
    const Cards selected = ValidCards(selectedCard);
    // The completion is compared with the same filtered selection, so only cards not yet selected
    // are returned.
    return AddedCards(selected, CompletionOf(selected, cardNew));
}

// The shared dispatch over Sâm's own checks (consecutive pairs complete nothing); a single
// 2 is answered only by the rest of a four of a kind.
Cards SamRules::CompletionOf(const Cards& selectedCard, int cardNew) const {
    return CompleteSelection(*this, SortListCard(selectedCard), mCardsFight, cardNew, false);
}

bool SamRules::SuggestionPass(const Cards& cardsFight) const {
    // An empty play has no answer, so the result for it is true.
    return !HasAnswer(ValidCards(cardsFight));
}

bool SamRules::HasAnswer(const Cards& fight) const {
    const size_t n = fight.size();
    if (n == 0) return false;
    // The first two ranks tell the shapes apart: equal means a pair, triple, four or consecutive
    // pairs, different means a run. This relies on the order in which the play arrives.
    const int r0 = RankAt(fight, 0), r1 = RankAt(fight, 1);
    const int rt = Rank(fight.back());
    const int count = static_cast<int>(n);

    switch (n) {
        case 1:
            // The -1 stands for no rank to beat, so a four of a kind need not exceed anything.
            if (r0 == kTwo) return !checkTuquy(-1, false).empty();
            if (r0 == kAce) return AnyCard(mCardsOnHand, [](int h) { return Rank(h) == kTwo; });
            // Raw ranks put the ace and the 2 lowest although they beat the other singles, so both
            // are tested apart from the comparison.
            return AnyCard(mCardsOnHand, [&](int h) {
                return Rank(h) == kAce || Rank(h) == kTwo || Rank(h) > r0;
            });
        case 2:
            if (r0 == kTwo) return !checkTuquy(-1, false).empty();
            return !checkDoi(r0).empty();
        case 3:
            if (r0 == r1) return !checkVenh3(r0).empty();
            return !checkDay(3, r0, rt).empty();
        case 4:
            if (r0 == r1) return !checkTuquy(r0, false).empty();
            return !checkDay(4, r0, rt).empty();
        case 6:
            // Equal first ranks among six cards mean three consecutive pairs, which a four of a
            // kind answers.
            if (r0 == r1) return !checkTuquy(-1, false).empty();
            return !checkDay(6, r0, rt).empty();
        case 8:
            // Four consecutive pairs: nothing is looked for.
            if (r0 == r1) return false;
            return !checkDay(8, r0, rt).empty();
        default:
            return !checkDay(count, r0, rt).empty();
    }
}

Cards SamRules::checkTuquy(int mask, bool isEqual) const {
    return mTienLen.checkTuquy(mask, isEqual);
}

Cards SamRules::checkDoi(int mask) const {
    const auto& hand = mCardsOnHand;
    // Only a pair of 2s beats a pair of aces, and it needs two of them in the hand.
    if (mask == kAce) {
        Cards twos;
        for (int h : hand) {
            if (Rank(h) != kTwo) continue;
            twos.push_back(h);
            if (twos.size() == 2) return twos;
        }
        return {};
    }
    if (mask == kTwo) return {};
    const size_t n = hand.size();
    if (n < 2) return {};
    for (size_t i = 0; i + 1 < n; ++i) {
        const int c = hand[i];
        const int rank = Rank(c);
        // Aces and 2s pass whatever the mask, because their raw ranks are low. Over a pair of 9s,
        // a 9 is skipped and two jacks are taken.
        if (rank != kTwo && rank != kAce && rank <= mask) continue;
        for (size_t j = 0; j < n; ++j)
            if (j != i && Rank(hand[j]) == rank) return {c, hand[j]};
    }
    return {};
}

Cards SamRules::checkVenh3(int mask) const {
    return mTienLen.checkVenh3(mask);
}

Cards SamRules::checkDay(int length, int minCard, int /*maxCard*/) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    if (static_cast<long long>(n) < length) return {};
    for (size_t i = 0; i < n; ++i) {
        // A run starting at the table's first rank does not beat it.
        if (Rank(hand[i]) <= minCard) continue;
        Cards run{hand[i]};
        if (Holds(run, length)) return run;
        // Extends the run in one pass in hand order. With minCard 5 and length 3, a hand of 6, 7,
        // 8 starts at 6 and picks up the other two.
        for (size_t j = 0; j < n; ++j) {
            const int h = hand[j];
            // A 2 may start a run but never extend one, so a run that has reached the ace ends
            // there.
            if (Rank(h) == kTwo || j == i) continue;
            const int last = run.back();
            if ((Rank(h) == kAce && Rank(last) == kKing) || Rank(h) == Rank(last) + 1) {
                run.push_back(h);
                if (Holds(run, length)) return run;
            }
        }
    }
    return {};
}

Cards SamRules::checkDoiThong(int /*count*/, int /*minCard*/) const {
    return {};
}

Cards SamRules::checkDoi(const Cards& selectedCard) const {
    return mTienLen.checkDoi(selectedCard);
}

Cards SamRules::checkVenh3(const Cards& selectedCard) const {
    return mTienLen.checkVenh3(selectedCard);
}

Cards SamRules::checkDoiThong(const Cards& /*selectedCard*/) const {
    return {};
}

// Grows the selected run card by card from the hand until it has the wanted length. The result
// includes the selected cards, and it is empty when they do not form a run or cannot be completed.
Cards SamRules::checkDay(const Cards& selectedCard, int length, int cardNew) const {
    Cards run = SortDay(selectedCard);
    if (run.empty()) return {};
    const size_t selectedCount = run.size();
    const auto aceAndKing = [](int a, int b) {
        return (Rank(a) == kAce && Rank(b) == kKing) || (Rank(a) == kKing && Rank(b) == kAce);
    };
    // A gap ends the search: 4 and 6 return nothing. King and ace pass although their raw ranks
    // lie far apart.
    for (size_t i = 0; i + 1 < run.size(); ++i)
        if (Rank(run[i + 1]) - Rank(run[i]) != 1 && !aceAndKing(run[i], run[i + 1])) return {};

    // Ace and king sort to the two ends with the queen's place between them, which the loop below
    // does not fill, so this case is handled first.
    if (length == 3 && selectedCount == 2 && aceAndKing(run[0], run[1])) {
        const int queen = FirstOfRank(mCardsOnHand, kQueen);
        if (queen >= 0) return {run[0], run[1], queen};
    }

    for (int h : mCardsOnHand) {
        // Read again for each card, because the run may have grown at either end.
        const int firstRank = Rank(run.front());
        const int lastRank = Rank(run.back());
        if (Rank(h) == lastRank) continue;
        if (Rank(h) == kAce && lastRank == kKing) {
            // Q-K-A, but never an ace at both ends.
            if (firstRank != kAce) run.push_back(h);
        } else if (cardNew == run.front() && run.size() >= 2) {
            // With the lower end clicked, the run first grows downward. Selecting 5-6 by clicking
            // 5 takes a 4; the 5 then lies inside 4-5-6, and later cards may join at either end.
            if (Rank(h) == firstRank - 1) run.push_back(h);
        } else if (cardNew == run.back() && run.size() >= 2) {
            if (Rank(h) == lastRank + 1) run.push_back(h);
        } else if (Rank(h) == lastRank + 1 || Rank(h) == firstRank - 1) {
            run.push_back(h);
        }
        // Restores the order after an append, so front and back are again the lowest and highest
        // ranks.
        run = SortDay(run);
        if (Holds(run, length)) return run;

        // A run may start A-2-3: a 2 at the bottom takes the hand's first ace below it.
        if (Rank(run.front()) == kTwo) {
            const int ace = FirstOfRank(mCardsOnHand, kAce);
            if (ace >= 0) {
                run.push_back(ace);
                run = SortDay(run);
                if (Holds(run, length)) return run;
            }
        }
    }
    // A length of -1 asks for no fixed size, so whatever was gathered counts once it has three
    // cards.
    if (length == -1 && run.size() > 2) return run;
    return {};
}
