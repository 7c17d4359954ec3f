/*
 * Fixes the card rules of TienLenRules with tables of hands and expected cards in the CardText
 * notation. The tests climb from sorting through the finders for sets, pairs, runs and consecutive
 * pairs to SuggestionPass, which asks whether a hand can answer the table, and to
 * SuggetsSelectedCard and CardOnClick, which complete a selection. Finders given a rank look for
 * something that beats the table, while the overloads given cards extend a selection. Hands are
 * searched in the order given, so reordering one can change the expected result.
 */
#include "games/tienlen/TienLenRules.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/games/tienlen/CardText.h"

namespace {

using cardtext::Card;
using cardtext::Hand;
using cardtext::Names;
using cardtext::R;
using Cards = std::vector<int>;

// The second text is the play on the table, and an empty one means a free lead. SuggestionPass
// gets the table as its argument, so its cases leave it out here.
TienLenRules Rules(std::string_view hand, std::string_view fight = "") {
    return TienLenRules(Hand(hand), Hand(fight));
}

}  // namespace

TEST(TienLenRules, SortListCardOrdersByStrengthThenHigherSuitFirst) {
    struct Case {
        const char* cards;
        const char* sorted;
    };
    // Ranks climb from 3 to K, then A and 2. Within a rank the order is C, S, D, H, from the
    // weakest suit to the strongest, which is the reverse of the suit numbers in a card id.
    const Case cases[] = {
        {"2H 3C AD 3H", "3C 3H AD 2H"},
        {"AH AS AD AC", "AC AS AD AH"},
        {"KH 2C 3D AS 10C JD", "3D 10C JD KH AS 2C"},
        {"2H 2D 2S 2C KC", "KC 2C 2S 2D 2H"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(TienLenRules::SortListCard(Hand(c.cards))), c.sorted) << c.cards;
}

TEST(TienLenRules, SortListCardDropsIdsOutsideTheDeck) {
    // 52, -1 and 99 lie outside the ids 0 to 51 and are dropped, so the result is shorter than the
    // input.
    const Cards input{52, Card("5", 'H'), -1, 99, Card("3", 'C')};
    EXPECT_EQ(Names(TienLenRules::SortListCard(input)), "3C 5H");
}

TEST(TienLenRules, CheckTuquyFindsTheFirstFourOfAKindThatQualifies) {
    struct Case {
        const char* hand;
        int mask;
        bool isEqual;
        const char* found;
    };
    // With isEqual set, the four cards must have exactly the rank of the mask; otherwise they must
    // be stronger, and -1 sets no bound. Strength counts and not the number: against R("A") the 5s
    // fail and the 2s pass. When two sets qualify, the one whose card stands first in the hand
    // wins, so a hand starting with 9H gives the 9s.
    const Case cases[] = {
        {"5H 9D 5D 5S 5C", -1, false, "5H 5D 5S 5C"},
        {"9H 5H 9D 5D 9S 5S 9C 5C", -1, false, "9H 9D 9S 9C"},
        {"9H 5H 9D 5D 9S 5S 9C 5C", R("5"), true, "5H 5D 5S 5C"},
        {"5H 5D 5S 5C", R("7"), true, ""},
        {"5H 5D 5S 5C 2H 2D 2S 2C", R("A"), false, "2H 2D 2S 2C"},
        {"5H 5D 5S 5C", R("A"), false, ""},
        {"KH KD KS KC", R("Q"), false, "KH KD KS KC"},
        {"KH KD KS KC", R("K"), false, ""},
        {"AH AD AS AC", R("K"), false, "AH AD AS AC"},
        {"5H 5D 5S", -1, false, ""},
        {"5H 5D 5S 6C", -1, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkTuquy(c.mask, c.isEqual)), c.found)
            << c.hand << " mask " << c.mask << " isEqual " << c.isEqual;
}

TEST(TienLenRules, CheckDoiBeatsAnEqualPairOnlyWithTheHeart) {
    struct Case {
        const char* hand;
        int mask;
        const char* found;
    };
    // At the rank of the mask a pair needs the heart, the strongest suit, to win. In 5C 9S 9D 9H
    // the walk starts from 9S, passes over 9D because neither card is a heart, and takes 9H. A
    // stronger rank needs no heart: 10C 10D is found after 9D 9S has failed. Aces and 2s follow
    // the same rule, so 2C 2H beats a pair of 2s.
    const Case cases[] = {
        {"9D 9H", R("9"), "9D 9H"},
        {"9D 9S", R("9"), ""},
        // A partner without the heart does not end the walk.
        {"5C 9S 9D 9H", R("9"), "9S 9H"},
        {"9D 9S 10C 10D", R("9"), "10C 10D"},
        {"5C 5D", R("9"), ""},
        {"2D 2C AS AD", R("K"), "2D 2C"},
        {"KH KD AS AD", R("A"), ""},
        {"AS AH", R("A"), "AS AH"},
        {"2S 2C", R("A"), "2S 2C"},
        {"2D 2C", R("2"), ""},
        {"2C 2H", R("2"), "2C 2H"},
        {"9H", R("3"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkDoi(c.mask)), c.found) << c.hand << " mask " << c.mask;
}

TEST(TienLenRules, CheckVenh3FindsAStrongerThreeOfAKind) {
    struct Case {
        const char* hand;
        int mask;
        const char* found;
    };
    // Three cards must be of a stronger rank than the mask, since suits cannot decide between
    // equal ranks here. Cards of other ranks in between are passed over: 3C 7H 7D 3H 7S 3S still
    // gives the 7s against a 5. The aces fail against R("A"), while the 2s pass.
    const Case cases[] = {
        {"7H 7D 7S", R("5"), "7H 7D 7S"},
        {"7H 7D 7S", R("7"), ""},
        {"3C 7H 7D 3H 7S 3S", R("5"), "7H 7D 7S"},
        {"7S 9C 7H 7D", R("5"), "7S 7H 7D"},
        {"2H 2D 2S", R("2"), ""},
        {"KH KD KS AH AD AS", R("A"), ""},
        {"AH AD AS 2H 2D 2S", R("A"), "2H 2D 2S"},
        {"AH AD AS", R("K"), "AH AD AS"},
        {"7H 7D", R("5"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkVenh3(c.mask)), c.found) << c.hand << " mask " << c.mask;
}

TEST(TienLenRules, CheckDayFollowsOneWalkAndComparesTheTopCard) {
    // minCard is the lowest rank at which a run may start, and unlike in SamRules that rank itself
    // is allowed. What must win is the top card, by rank and then by suit.
    struct Case {
        const char* hand;
        int length;
        const char* minCard;
        const char* top;  // the table's top card
        const char* found;
    };
    // In 5S 6C 7C 7H against the 7 of Rô, 7C completes the run but loses by suit, so it is dropped
    // and 7H takes its place. A start that leads nowhere does not end the search: 9D is given up
    // and 4C begins the run of five. The order still counts, so 7D 5C 6S holds the right cards and
    // fails.
    const Case cases[] = {
        // 5-6-7 topped by the 7 of Rô.
        {"3C 5S 4D 6C 7H", 3, "5", "7D", "5S 6C 7H"},
        {"3C 5S 4D 6C 7C", 3, "5", "7D", ""},
        // The losing top is taken back and a later card of its rank tried.
        {"5S 6C 7C 7H", 3, "5", "7D", "5S 6C 7H"},
        // A run topped by an ace beats any top but an ace.
        {"QD KC AH", 3, "J", "KS", "QD KC AH"},
        {"QD AH KC", 3, "J", "KS", ""},
        // The 7 is passed before the 6 is appended.
        {"7D 5C 6S", 3, "4", "6H", ""},
        {"5C 6S 7D", 3, "4", "6H", "5C 6S 7D"},
        {"4S 5C 6D 7H", 3, "6", "8C", ""},
        {"6C 7D 8S", 3, "6", "8H", ""},
        {"9D 4C 5C 6H 7S 8C", 5, "3", "7S", "4C 5C 6H 7S 8C"},
        {"JD QS 2C KC", 3, "10", "QH", "JD QS KC"},
        {"5S 6C", 3, "4", "6H", ""},
    };
    for (const auto& c : cases) {
        // The top card is split into rank and suit the way CardText builds an id, by remainder and
        // quotient of 13.
        const int top = Hand(c.top)[0];
        EXPECT_EQ(Names(Rules(c.hand).checkDay(c.length, R(c.minCard), top % 13, top / 13)),
                  c.found)
            << c.hand << " against " << c.minCard << ".." << c.top;
    }
}

TEST(TienLenRules, CheckDoiThongNeedsAHigherStartOrTheHeartOnTop) {
    struct Case {
        const char* hand;
        int count;
        int minCard;
        int chat;
        const char* found;
    };
    // This is the suit number of S in a card id, as counted by the letters "HDSC".
    const int spades = 2;
    // From the same start, the heart has to be in the top pair: 4D 4C 5D 5C 6H 6C wins, while a
    // heart among the 4s or 5s does not help. A higher start wins without one. A chat of -1 means
    // there is no top to beat, so 3H 3D up to 6D 6C is accepted from 3 itself. Q-K-A makes three
    // pairs, but the 2s cannot make them four.
    const Case cases[] = {
        // Against 4-4-5-5-6-6 topped by the 6 of Bích.
        {"4D 4C 5D 5C 6H 6C", 3, R("4"), spades, "4D 4C 5D 5C 6H 6C"},
        {"4H 4C 5D 5C 6D 6C", 3, R("4"), spades, ""},
        {"4D 4C 5H 5C 6D 6C", 3, R("4"), spades, ""},
        {"5D 5C 6D 6C 7D 7C", 3, R("4"), spades, "5D 5C 6D 6C 7D 7C"},
        {"4D 4C 5D 5C 6D 6C", 3, R("3"), -1, "4D 4C 5D 5C 6D 6C"},
        // 2s never join consecutive pairs; K-A does.
        {"QD QC KD KC AD AC 2D 2C", 4, R("3"), -1, ""},
        {"QD QC KD KC AD AC 2D 2C", 3, R("3"), -1, "QD QC KD KC AD AC"},
        {"4D 4C 5D 5C 6D", 3, R("3"), -1, ""},
        // Out of order for the one walk.
        {"6D 4D 5C 4C 6C 5D", 3, R("3"), -1, ""},
        {"3H 3D 4H 4S 5H 5S 6D 6C", 4, R("3"), -1, "3H 3D 4H 4S 5H 5S 6D 6C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkDoiThong(c.count, c.minCard, c.chat)), c.found)
            << c.hand << " count " << c.count;
}

TEST(TienLenRules, SuggestionPassShowsTheHintOnlyWhenNothingAnswers) {
    struct Case {
        const char* fight;
        const char* hand;
        bool showsHint;
    };
    // True means that the hand has no answer. Suits decide between equal ranks, so 7D answers 7S
    // and 7C does not. Four of a kind and three consecutive pairs answer a single 2 or a pair of
    // 2s, but four 5s do not answer an ordinary pair of 9s. Four consecutive pairs answer four
    // aces and three consecutive pairs; against another four pairs they have to be stronger.
    const Case cases[] = {
        // A single 2.
        {"2C", "5H 5D 5S 5C 9D", false},
        {"2C", "4D 4C 5D 5C 6D 6C", false},
        {"2C", "2S 3H", false},
        {"2S", "2C 3H KD AH", true},
        {"2H", "2D", true},
        // A single ace.
        {"AS", "AH 3C", false},
        {"AS", "AC KH", true},
        {"AH", "AD AS AC KH", true},
        {"AH", "2C", false},
        // Any other single.
        {"7S", "3H 5D 7D", false},
        {"7S", "3H 5D 7C", true},
        {"7S", "8C", false},
        {"7S", "AC", false},
        {"7S", "2C", false},
        {"KH", "QH 3D KD", true},
        // A pair of 2s.
        {"2D 2S", "2H 2C", false},
        {"2D 2S", "2C 3H 3D", true},
        {"2H 2C", "2D 2S", true},
        {"2H 2C", "2D 2S 9H 9D 9S 9C", false},
        {"2D 2S", "4D 4C 5D 5C 6D 6C", false},
        // Any other pair: only a pair answers.
        {"9S 9D", "9H 9C", false},
        {"9S 9H", "9D 9C", true},
        {"9S 9H", "10D 10C", false},
        {"9S 9H", "2D 2C", false},
        {"9S 9H", "5D 5C 5S 5H", true},
        // Three of a kind.
        {"7H 7D 7S", "8H 8D 8C", false},
        {"7H 7D 7S", "7C 3H 3D 3S", true},
        // Runs of three.
        {"5S 6S 7D", "5C 6C 7H", false},
        {"5S 6S 7D", "5C 6C 7C", true},
        {"4S 5S 6H", "7D 5C 6S", true},
        {"JS QS KS", "QD KC AH", false},
        {"JS QS KS", "QD AH KC", true},
        // Four of a kind.
        {"AH AD AS AC", "5H 5D 5S 5C", true},
        {"AH AD AS AC", "2H 2D 2S 2C", false},
        {"AH AD AS AC", "4D 4C 5D 5C 6D 6C 7D 7C", false},
        {"5H 5D 5S 5C", "6H 6D 6S 6C", false},
        {"5H 5D 5S 5C", "4H 4D 4S 4C", true},
        // Runs of four.
        {"3S 4S 5S 6D", "4C 5C 6C 7C", false},
        {"3S 4S 5S 6D", "3C 4C 5C 6C", true},
        // Three consecutive pairs.
        {"4D 4C 5D 5C 6C 6S", "4H 4S 5H 5S 6H 6D", false},
        {"4D 4C 5D 5C 6H 6S", "4H 4S 5H 5S 6D 6C", true},
        {"4D 4C 5D 5C 6H 6S", "9H 9D 9S 9C", false},
        {"4D 4C 5D 5C 6H 6S", "3H 3D 4H 4S 5H 5S 6D 6C", false},
        // Runs of six.
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", false},
        {"3S 4S 5S 6S 7S 8D", "3C 4C 5C 6C 7C 8C", true},
        // Four consecutive pairs: only stronger four pairs answer.
        {"4D 4C 5D 5C 6D 6C 7C 7S", "4H 4S 5H 5S 6H 6S 7H 7D", false},
        {"4D 4C 5D 5C 6D 6C 7C 7S", "4H 4S 5H 5S 6H 6S 7D 9C", true},
        {"4D 4C 5D 5C 6D 6C 7C 7S", "9H 9D 9S 9C 2H", true},
        // Runs of eight.
        {"3S 4S 5S 6S 7S 8S 9S 10D", "4C 5C 6C 7C 8C 9C 10C JC", false},
        {"3S 4S 5S 6S 7S 8S 9S 10D", "3C 4C 5C 6C 7C 8C 9C 10C", true},
        // Runs of five, seven and nine.
        {"3S 4S 5S 6S 7D", "4C 5C 6C 7C 8C", false},
        {"3S 4S 5S 6S 7D", "3C 4C 5C 6C 7C", true},
        {"3S 4S 5S 6S 7S 8S 9D", "4C 5C 6C 7C 8C 9C 10C", false},
        {"3S 4S 5S 6S 7S 8S 9D", "4C 5C 6C 7C 8C 9C", true},
        {"3S 4S 5S 6S 7S 8S 9S 10S JD", "4C 5C 6C 7C 8C 9C 10C JC QC", false},
        {"3S 4S 5S 6S 7S 8S 9S 10S JD", "3C 4C 5C 6C 7C 8C 9C 10C JC", true},
        // Nothing on the table.
        {"", "2H 2D", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules(c.hand).SuggestionPass(Hand(c.fight)), c.showsHint)
            << "table " << c.fight << ", hand " << c.hand;
}

TEST(TienLenRules, IdsOutsideTheDeckTakePartInNoCheck) {
    // 65 would read as an ace and 64 as a king if taken as cards.
    const Cards hand{Card("3", 'H'), 65, 64, -14, 52};
    const TienLenRules rules(hand, {});
    // 3H is the one real card in the hand, and it cannot beat a king.
    EXPECT_TRUE(rules.SuggestionPass(Hand("KS")));
    // Both ids are dropped, which leaves an empty table, and that gives true.
    EXPECT_TRUE(rules.SuggestionPass({52, 60}));
    // Without 99 the table is a single 3S, and 3H beats it by suit.
    EXPECT_FALSE(rules.SuggestionPass({99, Card("3", 'S')}));
    // The new card 77 is no card id, so nothing is added, even though 3H is a valid selection.
    EXPECT_EQ(Names(rules.SuggetsSelectedCard({Card("3", 'H'), 77}, 77)), "");

    // The foreign ids stand between the four 5s to show that they neither break up the set nor
    // appear in the result.
    const TienLenRules four(
        {Card("5", 'H'), 52, Card("5", 'D'), -3, Card("5", 'S'), 70, Card("5", 'C')}, {});
    EXPECT_EQ(Names(four.checkTuquy(-1, false)), "5H 5D 5S 5C");
}

TEST(TienLenRules, SuggetsSelectedCardCompletesByThePlayOnTheTable) {
    struct Case {
        const char* fight;
        const char* hand;
        const char* selected;  // in selection order; the last one is the new card
        const char* added;
    };
    // The number of selected cards matters as much as the table. Against a single 2, one 5 brings
    // the other three 5s, but 5H 5D brings the pairs of 6s and 7s even though the hand holds four
    // 5s. Against six cards, 4C 5C is completed to a run, while three selected cards, or 4C 6C
    // with its gap, get nothing. For a run of five, a lone 6C takes 5C 7C 8C 9C, yet gets nothing
    // from 4C to 8C.
    const Case cases[] = {
        // A single 2: the rest of the four of a kind, or consecutive pairs from two.
        {"2S", "5H 9C 5D 5S 5C", "5S", "5H 5D 5C"},
        {"2S", "4D 4C 5D 5C 6D 6C 9H", "4D 4C", "5D 5C 6D 6C"},
        {"2S", "5H 5D 5S 5C 6H 6D 7H 7D", "5H 5D", "6H 6D 7H 7D"},
        {"7S", "7D 7H 7C", "7D", ""},
        // A pair: the partner of a single selected card.
        {"9S 9D", "3C 9C 9H", "9H", "9C"},
        {"9S 9D", "9C 9H 3C", "9C 3C", ""},
        // Three cards: a set or a run.
        {"7H 7D 7S", "8C 3D 8H 8D", "8H", "8C 8D"},
        {"5S 6S 7D", "4C 5C 6H 7C 8D", "6H", "5C 7C"},
        {"5S 7S 9D", "4C 5C 6H 7C 8D", "6H", ""},
        // Four cards: a set or a run.
        {"5H 5D 5S 5C", "9H 3C 9D 9S 9C", "9S", "9H 9D 9C"},
        {"3S 4S 5S 6S", "7C 8C 9C 10C JC", "8C 9C", "10C JC"},
        // Six or eight cards: only from two selected cards.
        {"4D 4C 5D 5C 6H 6S", "7H 7D 8H 8D 9H 9D", "7H 7D", "8H 8D 9H 9D"},
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", "4C 5C", "6C 7C 8C 9C"},
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", "4C 5C 6C", ""},
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", "4C 6C", ""},
        {"4D 4C 5D 5C 6D 6C 7C 7S", "8H 8D 9H 9D 10H 10D", "8H 8D", "9H 9D 10H 10D"},
        {"3S 4S 5S 6S 7S 8S 9S 10D", "4C 5C 6C 7C 8C 9C 10C JC", "4C 5C", "6C 7C 8C 9C 10C JC"},
        // Any other count: a run of that length.
        {"3S 4S 5S 6S 7D", "5C 6C 7C 8C 9C", "6C", "5C 7C 8C 9C"},
        {"3S 4S 5S 6S 7D", "4C 5C 6C 7C 8C", "6C", ""},
    };
    for (const auto& c : cases) {
        // The order of the text is kept, so its last card can serve as the newly tapped one.
        const Cards selected = Hand(c.selected);
        // The expected text lists the cards to be added and leaves out those already selected.
        EXPECT_EQ(Names(Rules(c.hand, c.fight).SuggetsSelectedCard(selected, selected.back())),
                  c.added)
            << "table " << c.fight << ", hand " << c.hand << ", selected " << c.selected;
    }
}

TEST(TienLenRules, SuggetsSelectedCardOnAFreeLeadCompletesBySelection) {
    struct Case {
        const char* hand;
        const char* selected;
        const char* added;
    };
    // Without a table, the count and shape of the selection decide. Seven cards are completed to
    // eight, as pairs or as a run, and 5H 5D 6H grows to three pairs. Two equal ranks look for a
    // third card. Two neighbours grow on the side of the newer card: 5D then 6H takes 7S, the
    // first 7 in the hand, and 6H then 5D takes 4C. Above an ace nothing fits, so KH AS goes down
    // to QD.
    const Case cases[] = {
        {"5H 5D 6H 6D 7H 7D 8H 8D 3C", "5H 5D 6H 6D 7H 7D 8H", "8D"},
        {"3C 4C 5C 6C 7C 8C 9C 10C", "3C 4C 5C 6C 7C 8C 9C", "10C"},
        {"5H 5D 6H 6D 7H 7D", "5H 5D 6H", "6D 7H 7D"},
        {"5H 5D 5S 5C", "5H 5D 5S", "5C"},
        {"4C 5C 6C 7C", "4C 5C 6C", "7C"},
        {"4C 6C 9C 10C", "4C 6C 9C", ""},
        {"8H 3C 8D 8S", "8D 8S", "8H"},
        // Up from a new top card, down from a new bottom card.
        {"4C 5D 7S 6H 7C", "5D 6H", "7S"},
        {"4C 5D 7S 6H 7C", "6H 5D", "4C"},
        {"QD KH AS QC", "KH AS", "QD"},
        {"QD KH AS QC", "AS KH", "QD"},
        {"KH AS 2C JD", "KH AS", ""},
        {"JD QC KH AS", "JD KH", ""},
        // A 3 and a 2 pass the first test but are no run.
        {"3D 2C 3H 4S", "3H 2C", ""},
        {"5C 6C 7C 8C 9C", "5C 6C 7C 8C", "9C"},
        {"5C 5D 6C 6D 7C", "5C 5D 6C 6D", ""},
        {"5C 6C 7C", "5C", ""},
    };
    for (const auto& c : cases) {
        const Cards selected = Hand(c.selected);
        EXPECT_EQ(Names(Rules(c.hand).SuggetsSelectedCard(selected, selected.back())), c.added)
            << "hand " << c.hand << ", selected " << c.selected;
    }
}

// These overloads return the selection followed by the added cards, unlike SuggetsSelectedCard,
// which returns the additions alone. An empty result means that the selection could not be
// completed.
TEST(TienLenRules, SelectionCompletionsWalkTheHand) {
    const TienLenRules rules = Rules("9C 3H 9H 9D 3S");
    // The partner is the first other card of the rank in hand order, so 9C comes before 9D, and a
    // card standing earlier in the hand is found as well.
    EXPECT_EQ(Names(rules.checkDoi(Hand("9H"))), "9H 9C");
    EXPECT_EQ(Names(rules.checkDoi(Hand("3S"))), "3S 3H");
    // The hand holds 9H itself but no second 9, and a card may not be its own partner.
    EXPECT_EQ(Names(Rules("9H 3H").checkDoi(Hand("9H"))), "");

    EXPECT_EQ(Names(rules.checkVenh3(Hand("9H"))), "9H 9C 9D");
    EXPECT_EQ(Names(rules.checkVenh3(Hand("9D 9C"))), "9D 9C 9H");
    // The hand has just two 3s, so no set of three can be made.
    EXPECT_EQ(Names(rules.checkVenh3(Hand("3S"))), "");
    // A selection that already has three cards leaves nothing to complete, so the result is empty
    // and not the selection itself.
    EXPECT_EQ(Names(rules.checkVenh3(Hand("9C 9H 9D"))), "");

    // Two cards grow to three pairs, seven to four pairs; a selected card never counts twice.
    const TienLenRules pairs = Rules("5H 5D 6H 6D 7H 7D 8H 8D");
    EXPECT_EQ(Names(pairs.checkDoiThong(Hand("5D 5H"))), "5D 5H 6H 6D 7H 7D");
    EXPECT_EQ(Names(pairs.checkDoiThong(Hand("5D 5H 6D 6H 7D 7H 8H"))), "5D 5H 6D 6H 7D 7H 8H 8D");
    // The third pair would have to be the 2s, which do not join consecutive pairs.
    EXPECT_EQ(Names(Rules("KH KD AH AD 2H 2D").checkDoiThong(Hand("KD KH"))), "");
    // The 3 of Cơ already stands in the list: the next 3 is the 3 of Bích, not it again.
    EXPECT_EQ(Names(Rules("3H 2C 3D 3S 4S 4C").checkDoiThong(Hand("3H 2C"))), "3H 2C 3D 3S 4S 4C");
}

TEST(TienLenRules, CheckDayOfASelection) {
    const TienLenRules rules = Rules("5C 6C 7C 8C QC KC AC 2C");
    // The missing 6C is in the hand, but a gap inside the selection is not filled.
    EXPECT_EQ(Names(rules.checkDay(Hand("5C 7C"), 3, Card("7", 'C'))), "");
    // Already a run of the length, topped by an ace.
    EXPECT_EQ(Names(rules.checkDay(Hand("AC QC KC"), 3, Card("K", 'C'))), "QC KC AC");
    // Any run of more than two cards.
    EXPECT_EQ(Names(rules.checkDay(Hand("5C 6C"), -1, Card("6", 'C'))), "5C 6C 7C 8C");
    // The result is empty although QC and 2C are in the hand: with no fixed length a queen is not
    // fetched from below, and a 2 does not follow the ace.
    EXPECT_EQ(Names(rules.checkDay(Hand("KC AC"), -1, Card("A", 'C'))), "");
    // The ace goes on top of the king, whereas SamRules lists the same three cards with the ace
    // first.
    EXPECT_EQ(Names(rules.checkDay(Hand("QC KC"), 3, Card("K", 'C'))), "QC KC AC");
}

// Plays a series of taps. The const rules keep no selection, so every call receives the one
// returned before it and reports which cards go up or down.
TEST(TienLenRules, CardOnClickSelectsCompletesAndUnselects) {
    const TienLenRules rules = Rules("5D 6H 7S 4C");

    const CardSelection first = rules.CardOnClick({}, Card("5", 'D'));
    EXPECT_EQ(Names(first.cardsSelected), "5D");
    EXPECT_EQ(Names(first.raised), "5D");
    EXPECT_TRUE(first.lowered.empty());

    // 6H is the newer and higher of two neighbours, so 7S is added above it and 4C below stays
    // out. Both the tapped and the added card count as raised.
    const CardSelection second = rules.CardOnClick(first.cardsSelected, Card("6", 'H'));
    EXPECT_EQ(Names(second.cardsSelected), "5D 6H 7S");
    EXPECT_EQ(Names(second.raised), "6H 7S");

    // A raised card tapped again only comes down.
    const CardSelection third = rules.CardOnClick(second.cardsSelected, Card("7", 'S'));
    EXPECT_EQ(Names(third.cardsSelected), "5D 6H");
    EXPECT_TRUE(third.raised.empty());
    EXPECT_EQ(Names(third.lowered), "7S");

    // A tap on an id outside the deck changes nothing: the selection comes back as it was, and no
    // card moves.
    for (int bad : {52, -1, 1000}) {
        const CardSelection ignored = rules.CardOnClick(third.cardsSelected, bad);
        EXPECT_EQ(Names(ignored.cardsSelected), "5D 6H") << bad;
        EXPECT_TRUE(ignored.raised.empty() && ignored.lowered.empty()) << bad;
    }

    // 99 is removed before the selection is completed, so 5D and 6H count as two neighbours and
    // still bring 7S.
    const CardSelection filtered = rules.CardOnClick({Card("5", 'D'), 99}, Card("6", 'H'));
    EXPECT_EQ(Names(filtered.cardsSelected), "5D 6H 7S");
}

// One tap is enough here: against a single 2 the other three 5s rise with the tapped one. The
// tapped card comes first and the rest follow in hand order, with 9C left out.
TEST(TienLenRules, CardOnClickAgainstASingleTwoRaisesTheFourOfAKind) {
    const TienLenRules rules = Rules("5H 9C 5D 5S 5C", "2S");
    const CardSelection tap = rules.CardOnClick({}, Card("5", 'S'));
    EXPECT_EQ(Names(tap.cardsSelected), "5S 5H 5D 5C");
    EXPECT_EQ(Names(tap.raised), "5S 5H 5D 5C");
}
