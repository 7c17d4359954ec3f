/*
 * Decides whether a hand can beat a play and which cards complete a selection. SuggestionPass goes
 * through HasAnswer, which classifies the play and runs the searches that take a mask or limits. A
 * tap goes from CardOnClick through SuggetsSelectedCard to CompletionOf, which hands this object,
 * the sorted selection and the play to CompleteSelection. The constructor filters both lists once,
 * so the searches can read them without checking ids, and no method changes them afterwards.
 */
#include "games/tienlen/TienLenRules.h"

#include <utility>

using namespace cardid;

namespace {

using Cards = TienLenRules::Cards;

// Among equal ranks the lower suit index is the stronger card, so of two sevens the one with suit
// index 3 sorts before the one with index 0.
bool Weaker(int a, int b) {
    return Strength(a) < Strength(b) || (Strength(a) == Strength(b) && Suit(a) > Suit(b));
}

// The ace needs its own test because its rank number is not one above the king's. Callers rule out
// a two as the next card before asking.
bool FollowsInRun(int card, int last) {
    return Rank(card) == Rank(last) + 1 || (Rank(card) == kAce && Rank(last) == kKing);
}

}  // namespace

TienLenRules::TienLenRules(const Cards& cardsOnHand, const Cards& cardsFight)
    : mCardsOnHand(ValidCards(cardsOnHand)), mCardsFight(ValidCards(cardsFight)) {}

Cards TienLenRules::SortListCard(const Cards& listCard) {
    // Works on a filtered copy, so the caller's list keeps its order and the result may be shorter
    // than the input.
    Cards cards = ValidCards(listCard);
    for (size_t i = 0; i + 1 < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (Weaker(cards[j], cards[i])) std::swap(cards[i], cards[j]);
    return cards;
}

CardSelection TienLenRules::CardOnClick(const Cards& cardsSelected, int cardId) const {
    return ToggleCardSelection(cardsSelected, cardId, [this](const Cards& selected, int cardNew) {
        return SuggetsSelectedCard(selected, cardNew);
    });
}

Cards TienLenRules::SuggetsSelectedCard(const Cards& selectedCard, int cardNew) const {
    const Cards selected = ValidCards(selectedCard);
    // CompletionOf sorts a copy for its search, while AddedCards receives the selection in its own
    // order.
    return AddedCards(selected, CompletionOf(selected, cardNew));
}

Cards TienLenRules::CompletionOf(const Cards& selectedCard, int cardNew) const {
    return CompleteSelection(*this, SortListCard(selectedCard), mCardsFight, cardNew, true);
}

bool TienLenRules::SuggestionPass(const Cards& cardsFight) const {
    return !HasAnswer(ValidCards(cardsFight));
}

bool TienLenRules::HasAnswer(const Cards& fight) const {
    const size_t n = fight.size();
    // An empty play counts as having no answer, which makes SuggestionPass return true for it.
    if (n == 0) return false;
    const int r0 = RankAt(fight, 0), r1 = RankAt(fight, 1);
    // The last card supplies the top rank and suit to beat, so the result depends on the order in
    // which the play arrives.
    const int rt = Rank(fight.back()), st = Suit(fight.back());
    const auto& hand = mCardsOnHand;
    const int count = static_cast<int>(n);

    // The count and the first two ranks classify the play: equal ranks mean a set or a run of
    // pairs, different ranks a plain run. So 4 4 5 5 6 6 goes to the pair-run searches, and 4 5 6
    // 7 8 9 goes to checkDay with length 6.
    switch (n) {
        case 1:
            // A single two falls to four of a kind, to a run of three pairs, or to a two with a
            // lower suit index.
            if (r0 == kTwo)
                return !checkTuquy(-1, false).empty() || !checkDoiThong(3, 2, -1).empty() ||
                       AnyCard(hand, [&](int h) { return Rank(h) == kTwo && Suit(h) < st; });
            if (r0 == kAce)
                return AnyCard(hand, [&](int h) {
                    return (Rank(h) == kAce && Suit(h) < st) || Rank(h) == kTwo;
                });
            // Ace and two are named because comparing rank numbers does not place them above the
            // king.
            return AnyCard(hand, [&](int h) {
                return Rank(h) == kAce || Rank(h) == kTwo || Rank(h) > r0 ||
                       (Rank(h) == r0 && Suit(h) < st);
            });
        case 2:
            if (r0 == kTwo)
                return !checkDoi(kTwo).empty() || !checkTuquy(-1, false).empty() ||
                       !checkDoiThong(3, 2, -1).empty();
            return !checkDoi(r0).empty();
        case 3:
            if (r0 == r1) return !checkVenh3(r0).empty();
            return !checkDay(3, r0, rt, st).empty();
        case 4:
            // Four of a kind is beaten by a higher four or by a run of four pairs of any height; a
            // run of three pairs is not enough.
            if (r0 == r1) return !checkTuquy(r0, false).empty() || !checkDoiThong(4, 2, -1).empty();
            return !checkDay(4, r0, rt, st).empty();
        case 6:
            // Three consecutive pairs fall to any four of a kind, to a better run of three pairs,
            // or to any run of four.
            if (r0 == r1)
                return !checkTuquy(-1, false).empty() || !checkDoiThong(3, r0, st).empty() ||
                       !checkDoiThong(4, 2, -1).empty();
            return !checkDay(6, r0, rt, st).empty();
        case 8:
            if (r0 == r1) return !checkDoiThong(4, r0, st).empty();
            return !checkDay(8, r0, rt, st).empty();
        default:
            return !checkDay(count, r0, rt, st).empty();
    }
}

Cards TienLenRules::checkTuquy(int mask, bool isEqual) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    if (n < 4) return {};
    for (size_t i = 0; i + 1 < n; ++i) {
        const int rank = Rank(hand[i]);
        Cards four{hand[i]};
        for (size_t j = i + 1; j < n; ++j)
            if (Rank(hand[j]) == rank) four.push_back(hand[j]);
        // Exactly three later: each four of a kind is tried once, at its first card.
        if (four.size() != 4) continue;
        // A mask of -1 takes the first four found, whatever isEqual says. Otherwise isEqual asks
        // for exactly the mask's rank, and without it the four must be stronger than the mask.
        if (mask == -1) return four;
        if (isEqual) {
            if (rank == mask) return four;
            continue;
        }
        if (RankStrength(rank) > RankStrength(mask)) return four;
    }
    return {};
}

Cards TienLenRules::checkDoi(int mask) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    if (n < 2) return {};
    for (size_t i = 0; i + 1 < n; ++i) {
        const int c = hand[i];
        const int rank = Rank(c);
        // A quick skip by rank number. Ace and two are let through because RankStrength, not the
        // number, must judge them.
        if (rank != kAce && rank != kTwo && rank < mask) continue;
        const bool stronger = RankStrength(rank) > RankStrength(mask);
        // Starts from 0 and tries each partner of c. Against a pair of sevens, a hand with the
        // sevens of spades, clubs and hearts rejects spades with clubs and returns spades with
        // hearts.
        for (size_t j = 0; j < n; ++j) {
            const int d = hand[j];
            if (j == i || Rank(d) != rank) continue;
            // An equal pair beats only with the heart; a partner without one does not
            // end the walk, a later one may carry it.
            if (stronger || (rank == mask && (IsHeart(c) || IsHeart(d)))) return {c, d};
        }
    }
    return {};
}

Cards TienLenRules::checkVenh3(int mask) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    // Nothing beats three twos, so that mask ends the search at once.
    if (n < 3 || mask == kTwo) return {};
    for (size_t i = 0; i < n; ++i) {
        const int rank = Rank(hand[i]);
        // Suits play no part, since an equal triple never qualifies. Against aces only twos
        // remain; against kings, aces and twos do.
        const bool candidate =
            mask == kAce ? rank == kTwo : (rank == kAce || rank == kTwo || rank > mask);
        if (!candidate) continue;
        Cards three{hand[i]};
        for (size_t j = 0; j < n; ++j) {
            if (j == i || Rank(hand[j]) != rank) continue;
            three.push_back(hand[j]);
            if (three.size() == 3) return three;
        }
    }
    return {};
}

Cards TienLenRules::checkDay(int length, int minCard, int maxCard, int chat) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    if (static_cast<long long>(n) < length) return {};
    for (size_t i = 0; i < n; ++i) {
        // A winning run of the same length cannot start below the table's lowest rank. Against 3 4
        // 5, a hand holding 4, 5, 6 in that order collects all three from the 4 and wins with 6
        // over 5.
        if (Rank(hand[i]) < minCard) continue;
        Cards run{hand[i]};
        for (size_t j = 0; j < n; ++j) {
            const int h = hand[j];
            if (Rank(h) != kTwo && j != i && FollowsInRun(h, run.back())) run.push_back(h);
            if (!Holds(run, length)) continue;
            const int top = run.back();
            // An equal top rank is settled by suit. With chat 1 and a hand of 3, 4, a 5 of suit 2
            // and a 5 of suit 0, the first 5 is taken and dropped again, then the second completes
            // the run.
            if (Rank(top) == maxCard) {
                if (Suit(top) < chat) return run;
                // Another card of the top rank may still come later in the hand.
                run.pop_back();
            } else if (Rank(top) == kAce || Rank(top) > maxCard) {
                return run;
            }
            // A lower top only grows from here: this start fails.
        }
    }
    return {};
}

Cards TienLenRules::checkDoiThong(int count, int minCard, int chat) const {
    const auto& hand = mCardsOnHand;
    const size_t n = hand.size();
    const long long wanted = 2LL * count;
    if (static_cast<long long>(n) < wanted) return {};
    for (size_t i = 0; i < n; ++i) {
        const int rank = Rank(hand[i]);
        // Twos never belong to a run of pairs, and kings could be followed by aces alone, too
        // short for the three or four pairs asked for.
        if (rank == kTwo || rank == kKing || rank < minCard) continue;
        Cards pairs{hand[i]};
        for (size_t j = 0; j < n; ++j) {
            const int h = hand[j];
            if (Rank(h) != kTwo && !Contains(pairs, h)) {
                const int last = pairs.back();
                // An odd count needs the partner of the last card, an even count the next rank, so
                // the list grows as 5, 5, 6, 6, 7, 7.
                const bool fits =
                    pairs.size() % 2 == 1 ? Rank(h) == Rank(last) : FollowsInRun(h, last);
                if (fits) pairs.push_back(h);
            }
            if (!Holds(pairs, wanted)) continue;
            const size_t size = pairs.size();
            // Against 4 4 5 5 6 6, a run from 5 wins by its start, while one from 4 needs a heart
            // in its last pair. The value of chat is not compared: -1 waives the heart test and
            // other values keep it.
            if (Rank(pairs[0]) > minCard || chat == -1 || IsHeart(pairs[size - 1]) ||
                IsHeart(pairs[size - 2]))
                return pairs;
        }
    }
    return {};
}

Cards TienLenRules::checkDoi(const Cards& selectedCard) const {
    const Cards selected = ValidCards(selectedCard);
    if (selected.empty()) return {};
    // Only the first selected card matters; the result is that card followed by a partner of
    // another suit.
    const int first = selected[0];
    for (int h : mCardsOnHand)
        if (Rank(h) == Rank(first) && Suit(h) != Suit(first)) return {first, h};
    return {};
}

Cards TienLenRules::checkVenh3(const Cards& selectedCard) const {
    Cards three = ValidCards(selectedCard);
    if (three.size() != 1 && three.size() != 2) return {};
    // This copy stays fixed while three grows, so the Contains test below looks at the original
    // selection only.
    const Cards selected = three;
    const int rank = Rank(selected[0]);
    for (int h : mCardsOnHand) {
        if (Rank(h) != rank || Contains(selected, h)) continue;
        three.push_back(h);
        if (three.size() == 3) return three;
    }
    return {};
}

Cards TienLenRules::checkDoiThong(const Cards& selectedCard) const {
    Cards pairs = ValidCards(selectedCard);
    if (pairs.empty()) return {};
    // One card a walk; a card already in the list never counts twice.
    for (;;) {
        bool appended = false;
        for (int h : mCardsOnHand) {
            if (Rank(h) == kTwo || Contains(pairs, h)) continue;
            const int last = pairs.back();
            const bool fits = pairs.size() % 2 == 1 ? Rank(h) == Rank(last) : FollowsInRun(h, last);
            if (!fits) continue;
            pairs.push_back(h);
            appended = true;
            break;
        }
        if (!appended) return {};
        // Tested only after an append, so six selected cards are not returned as they stand: they
        // grow to eight or give nothing.
        if (pairs.size() > 5 && pairs.size() % 2 == 0) return pairs;
    }
}

Cards TienLenRules::checkDay(const Cards& selectedCard, int length, int cardNew) const {
    Cards run = SortListCard(selectedCard);
    if (run.empty()) return {};
    const size_t selectedCount = run.size();
    for (size_t i = 0; i + 1 < run.size(); ++i) {
        const int a = run[i], b = run[i + 1];
        // Sorted neighbours must be one rank apart, with king to ace as the exception; a gap or a
        // repeated rank cannot be completed.
        if (Rank(b) - Rank(a) != 1 && !(Rank(a) == kKing && Rank(b) == kAce)) return {};
    }
    // A length of -1 means any run of at least three cards. The lambda captures run by reference
    // and so sees its current size.
    const auto complete = [&] { return length == -1 ? run.size() > 2 : Holds(run, length); };

    if (Rank(run.back()) == kAce && complete()) return run;
    // If the ace was tapped last, the walk below would look only above it, so the queen under king
    // and ace is sought here first.
    if (length == 3 && selectedCount == 2 && Rank(run[0]) == kKing && Rank(run[1]) == kAce) {
        for (int h : mCardsOnHand)
            if (Rank(h) == kQueen) return {run[0], run[1], h};
    }

    for (int h : mCardsOnHand) {
        const int lastRank = Rank(run.back());
        if (Rank(h) == lastRank || Rank(h) == kTwo) continue;
        if (Rank(h) == kAce) {
            if (lastRank == kKing) run.push_back(h);
        } else {
            const int firstRank = Rank(run.front());
            // The card just selected tells the direction: below a new first card, above a
            // new last one.
            if (cardNew == run.front() && run.size() >= 2) {
                if (Rank(h) == firstRank - 1) run.push_back(h);
            } else if (cardNew == run.back() && run.size() >= 2) {
                if (Rank(h) == lastRank + 1) run.push_back(h);
            } else if ((Rank(h) == lastRank + 1 && Rank(h) > firstRank) ||
                       (Rank(h) == firstRank - 1 && Rank(h) < lastRank)) {
                run.push_back(h);
            }
        }
        // Sorting after each card keeps front and back as the ends of the run. From 5 6 with the 6
        // just tapped, a 7 is added above; the 6 is then no longer an end, and later cards may
        // join on either side.
        run = SortListCard(run);
        if (Holds(run, length)) return run;
    }
    // With an open length the walk takes whatever fits in one pass and succeeds with three cards
    // or more.
    if (length == -1 && run.size() > 2) return run;
    return {};
}
