/*
 * Fixes the card rules of SamRules with tables that pair a hand with the cards expected from it,
 * written in the CardText notation. The finders for pairs, sets and runs come first, then
 * SuggestionPass, which asks whether a hand can answer the table, then SuggetsSelectedCard and
 * CardOnClick, which complete a selection. The order of a hand is part of a case, because runs are
 * searched front to back. Unlike in TienLenRules, an equal rank does not win by suit and
 * consecutive pairs do not count.
 */
#include "games/sam/SamRules.h"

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

// The second text is the play on the table, and leaving it empty means a free lead. SuggestionPass
// takes the table as its argument instead, so its cases set the hand alone here.
SamRules Rules(std::string_view hand, std::string_view fight = "") {
    return SamRules(Hand(hand), Hand(fight));
}

}  // namespace

TEST(SamRules, SortDayOrdersByRankAloneWithTheExchangeSort) {
    struct Case {
        const char* cards;
        const char* sorted;
    };
    // The order follows the numbers of R, with the ace lowest and the king highest. In 5H 5S 3C
    // the first place is compared with the 3 and swapped, which sends 5H to the end: 3C 5S 5H.
    const Case cases[] = {
        {"KH AS 2D 3C", "AS 2D 3C KH"},
        {"10C JH 9S 2H AC", "AC 2H 9S 10C JH"},
        // Equal ranks are never swapped with each other, but the swaps that bring a lower
        // rank forward can reorder them.
        {"5H 5S", "5H 5S"},
        {"5S 5H", "5S 5H"},
        {"5H 5S 3C", "3C 5S 5H"},
        {"7C 5H 5S 5D", "5H 5S 5D 7C"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(SamRules::SortDay(Hand(c.cards))), c.sorted) << c.cards;
    // 60 and -2 are not card ids and are dropped before sorting.
    EXPECT_EQ(Names(SamRules::SortDay({60, Card("4", 'H'), -2, Card("A", 'C')})), "AC 4H");
}

// Strength runs from 3 up to K, then A, then 2, so the ace and the 2 stand at the other end than
// in SortDay.
TEST(SamRules, SortListCardIsTheStrengthOrder) {
    EXPECT_EQ(Names(SamRules::SortListCard(Hand("2H 3C AD 3H"))), "3C 3H AD 2H");
}

TEST(SamRules, CheckDoiNeverBeatsAnEqualRank) {
    struct Case {
        const char* hand;
        int mask;
        const char* found;
    };
    // The mask is the rank to beat, numbered by R but compared by strength. Against R("A"), which
    // is 0, the kings lose although their number is 12, and the 2s win with number 1. The pair
    // comes back in hand order, so 2D 2S is found before 2C is reached.
    const Case cases[] = {
        {"KH 2D KD 2S 2C", R("A"), "2D 2S"},
        {"KH 2D KD AS AC", R("A"), ""},
        {"2D 2S", R("2"), ""},
        {"7H 7D", R("7"), ""},
        {"7H 8D 8S", R("7"), "8D 8S"},
        {"AD 3C AC", R("K"), "AD AC"},
        {"2H 2C 3D", R("K"), "2H 2C"},
        {"3C 5H 9D 5D", R("4"), "5H 5D"},
        {"9H", R("3"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkDoi(c.mask)), c.found) << c.hand << " mask " << c.mask;
}

TEST(SamRules, CheckDayStartsAboveTheTablesFirstCardAndWalksOnce) {
    struct Case {
        const char* hand;
        int length;
        const char* minCard;
        const char* found;
    };
    // The run has to start above minCard. Above 4, the cards 4C to 8C can start at 5C at the
    // earliest, which leaves four cards where five are needed; above 3 the whole run fits. A card
    // that does not continue the run is skipped, like 2C after JD, but KC QS JD fails because the
    // walk does not turn back.
    const Case cases[] = {
        {"3C 6D 7S", 3, "5", ""},
        {"6D 7S 8C", 3, "5", "6D 7S 8C"},
        {"JD QS KC", 3, "10", "JD QS KC"},
        {"KC QS JD", 3, "10", ""},
        {"JD QS AC", 3, "10", ""},
        {"QD KC AH", 3, "J", "QD KC AH"},
        {"JD 2C QS KC", 3, "10", "JD QS KC"},
        {"4C 5C 6C 7C 8C", 5, "4", ""},
        {"4C 5C 6C 7C 8C", 5, "3", "4C 5C 6C 7C 8C"},
        {"6D 7S", 3, "5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Rules(c.hand).checkDay(c.length, R(c.minCard), 0)), c.found)
            << c.hand << " above " << c.minCard;
}

// Both overloads stay empty even for four pairs in a row. The expectations of the suggestion tests
// below rest on this.
TEST(SamRules, ConsecutivePairsAreNeverLookedFor) {
    const SamRules rules = Rules("4D 4C 5D 5C 6D 6C 7D 7C");
    EXPECT_TRUE(rules.checkDoiThong(3, R("3")).empty());
    EXPECT_TRUE(rules.checkDoiThong(Hand("4D 4C")).empty());
}

// A mask of -1 sets no lower bound. The overloads that take a selection return it first and then
// add matches in hand order, so 9H is followed by 9C, the first 9 in the hand.
TEST(SamRules, SharedChecksAreTheTienLenOnes) {
    const SamRules rules = Rules("9C 3H 9H 9D 9S");
    EXPECT_EQ(Names(rules.checkTuquy(-1, false)), "9C 9H 9D 9S");
    EXPECT_EQ(Names(rules.checkVenh3(R("5"))), "9C 9H 9D");
    EXPECT_EQ(Names(rules.checkDoi(Hand("9H"))), "9H 9C");
    EXPECT_EQ(Names(rules.checkVenh3(Hand("9D 9S"))), "9D 9S 9C");
}

TEST(SamRules, SuggestionPassShowsTheHintOnlyWhenNothingAnswers) {
    struct Case {
        const char* fight;
        const char* hand;
        bool showsHint;
    };
    // True means that no answer was found. Against 2S another 2 is of equal rank and fails, but
    // four 9s answer it, and they also answer a pair of 2s and three consecutive pairs. Runs are
    // compared by their start: 4C to 7C answers 3S to 6D, while 3C to 6C starts no higher and does
    // not.
    const Case cases[] = {
        // Singles: an equal rank never answers.
        {"8S", "8H 3C 7D", true},
        {"8S", "8H 3C 7D AH", false},
        {"8S", "8H 3C 7D 2C", false},
        {"8S", "9C", false},
        {"2S", "4D 4C 5D 5C 6D 6C", true},
        {"2S", "2H", true},
        {"2S", "9H 9D 9S 9C", false},
        {"AS", "AH KD", true},
        {"AS", "2C", false},
        // Pairs.
        {"2S 2C", "2H 2D", true},
        {"2S 2C", "9H 9D 9S 9C", false},
        {"7S 7C", "7H 7D 3C", true},
        {"7S 7C", "8H 8D", false},
        {"AS AC", "2H KD KC", true},
        {"AS AC", "2H 2D KD", false},
        // Three cards.
        {"7H 7D 7S", "8H 8D 8C", false},
        {"7H 7D 7S", "7C 3H 3D 3S", true},
        {"5S 6S 7D", "6C 7C 3H", true},
        {"5S 6S 7D", "6C 7C 8C", false},
        {"10S JS QD", "JD QS KC", false},
        {"10S JS QD", "KC QS JD", true},
        {"10S JS QD", "JD QS AC", true},
        // Four cards.
        {"5H 5D 5S 5C", "6H 6D 6S 6C", false},
        {"5H 5D 5S 5C", "4H 4D 4S 4C", true},
        {"3S 4S 5S 6D", "4C 5C 6C 7C", false},
        {"3S 4S 5S 6D", "3C 4C 5C 6C", true},
        // Six cards.
        {"4D 4C 5D 5C 6H 6S", "9H 9D 9S 9C", false},
        {"4D 4C 5D 5C 6H 6S", "5H 5S 6D 6C 7H 7S", true},
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", false},
        {"3S 4S 5S 6S 7S 8D", "3C 4C 5C 6C 7C 8C", true},
        // Eight cards: four pairs are never answered.
        {"4D 4C 5D 5C 6D 6C 7C 7S", "2H 2D 2S 2C 8H 8D 9H 9D 10H 10D", true},
        {"3S 4S 5S 6S 7S 8S 9S 10D", "4C 5C 6C 7C 8C 9C 10C JC", false},
        {"3S 4S 5S 6S 7S 8S 9S 10D", "3C 4C 5C 6C 7C 8C 9C 10C", true},
        // Five, seven and nine cards.
        {"3S 4S 5S 6S 7D", "4C 5C 6C 7C 8C", false},
        {"3S 4S 5S 6S 7D", "3C 4C 5C 6C 7C", true},
        {"3S 4S 5S 6S 7S 8S 9D", "4C 5C 6C 7C 8C 9C 10C", false},
        {"3S 4S 5S 6S 7S 8S 9S 10S JD", "4C 5C 6C 7C 8C 9C 10C JC QC", false},
        {"3S 4S 5S 6S 7S 8S 9S 10S JD", "4C 5C 6C 7C 8C 9C 10C JC", true},
        // Nothing on the table.
        {"", "2H", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules(c.hand).SuggestionPass(Hand(c.fight)), c.showsHint)
            << "table " << c.fight << ", hand " << c.hand;
}

TEST(SamRules, IdsOutsideTheDeckTakePartInNoCheck) {
    // 65 would read as an ace if taken as a card.
    const SamRules rules({Card("4", 'H'), 65, -1, 52}, {});
    EXPECT_TRUE(rules.SuggestionPass(Hand("KS")));
    // With both ids dropped the table is empty, which gives true just like a table with nothing on
    // it.
    EXPECT_TRUE(rules.SuggestionPass({52, 53}));
    // Read with the 70 the table would hold a pair; without it a single 3, which the 4 beats.
    EXPECT_FALSE(rules.SuggestionPass({70, Card("3", 'S'), 1000}));
    // The tapped 66 is ignored, and 65 is removed from the selection that was passed in.
    EXPECT_EQ(Names(rules.CardOnClick({Card("4", 'H'), 65}, 66).cardsSelected), "4H");
}

TEST(SamRules, SuggetsSelectedCardDiffersFromTienLen) {
    struct Case {
        const char* fight;
        const char* hand;
        const char* selected;  // in selection order; the last one is the new card
        const char* added;
    };
    // The result holds the cards to add, without those already selected. With 6H and 5S selected
    // against a single 2, the 5 is the weaker card, so 5H 5D 5C are offered. A lone 6H against
    // 5-6-7 takes a neighbour on each side, while 8C 9C against a run of four grows upwards to 10C
    // JC.
    const Case cases[] = {
        // A single 2: the four of a kind of the weaker selected card, whatever the count.
        {"2S", "5H 5D 5S 5C 6H 6D 7H 7D", "5S", "5H 5D 5C"},
        {"2S", "5H 5D 5S 5C 6H 6D 7H 7D", "6H 5S", "5H 5D 5C"},
        {"2S", "4D 4C 5D 5C 6D 6C", "4D 4C", ""},
        {"7S", "7D 7H 7C", "7D", ""},
        {"9S 9D", "3C 9C 9H", "9H", "9C"},
        {"7H 7D 7S", "8C 3D 8H 8D", "8H", "8C 8D"},
        {"5S 6S 7D", "4C 5C 6H 7C 8D", "6H", "5C 7C"},
        {"5H 5D 5S 5C", "9H 3C 9D 9S 9C", "9S", "9H 9D 9C"},
        {"3S 4S 5S 6S", "7C 8C 9C 10C JC", "8C 9C", "10C JC"},
        // Consecutive pairs complete nothing.
        {"4D 4C 5D 5C 6H 6S", "7H 7D 8H 8D 9H 9D", "7H 7D", ""},
        {"3S 4S 5S 6S 7S 8D", "4C 5C 6C 7C 8C 9C", "4C 5C", "6C 7C 8C 9C"},
        {"3S 4S 5S 6S 7D", "5C 6C 7C 8C 9C", "6C", "5C 7C 8C 9C"},
    };
    for (const auto& c : cases) {
        // The last selected card is passed a second time as the newly tapped one, so the order of
        // the text matters.
        const Cards selected = Hand(c.selected);
        EXPECT_EQ(Names(Rules(c.hand, c.fight).SuggetsSelectedCard(selected, selected.back())),
                  c.added)
            << "table " << c.fight << ", hand " << c.hand << ", selected " << c.selected;
    }
}

TEST(SamRules, SuggetsSelectedCardOnAFreeLead) {
    struct Case {
        const char* hand;
        const char* selected;
        const char* added;
    };
    // Without a table the selection itself decides what is sought. Of two neighbours, the newer
    // card gives the direction: 3D then 4S looks for a 5, 4S then 3D for a 2. Nothing follows an
    // ace, so KH AS turns down to a queen, and the gap in JD KH is not filled.
    const Case cases[] = {
        // The new card on top: only a 5 is sought, not the 2 below.
        {"2C 3D 4S 5H 5C", "3D 4S", "5H"},
        {"2C 3D 4S 5H 5C", "4S 3D", "2C"},
        // A 2 at the bottom takes the first ace below it: A-2-3.
        {"2C 3D AH KS", "2C 3D", "AH"},
        {"2C 3D AH KS", "3D 2C", "AH"},
        {"QD KH AS QC", "KH AS", "QD"},
        {"QD KH AS QC", "AS KH", "QD"},
        {"KH AS JD 2C", "KH AS", ""},
        {"JD QC KH AS", "JD KH", ""},
        {"8H 3C 8D 8S", "8D 8S", "8H"},
        {"5H 5D 5S 5C", "5H 5D 5S", "5C"},
        {"4C 5C 6C 7C", "4C 5C 6C", "7C"},
        {"5C 6C 7C 8C 9C", "5C 6C 7C 8C", "9C"},
        {"3C 4C 5C 6C 7C 8C 9C 10C", "3C 4C 5C 6C 7C 8C 9C", "10C"},
        // Consecutive pairs complete nothing, and no run is tried in their place.
        {"5H 5D 5S 5C 6H 6D 7H 7D", "5H 5D 6H", ""},
        {"5H 5D 6H 6D 7H 7D 8H 8D 9C", "5H 5D 6H 6D 7H 7D 8H", ""},
        {"5C 6C 7C", "5C", ""},
    };
    for (const auto& c : cases) {
        const Cards selected = Hand(c.selected);
        EXPECT_EQ(Names(Rules(c.hand).SuggetsSelectedCard(selected, selected.back())), c.added)
            << "hand " << c.hand << ", selected " << c.selected;
    }
}

TEST(SamRules, CheckDayOfASelection) {
    const SamRules rules = Rules("AC 2C 3C 4C 5C 6C QC KC");
    // A gap in the selection is not filled, although 4C is in the hand.
    EXPECT_EQ(Names(rules.checkDay(Hand("3C 5C"), 3, Card("5", 'C'))), "");
    // A length of -1 asks for no fixed length: the run grows upwards until the hand has no next
    // card, here to 6C.
    EXPECT_EQ(Names(rules.checkDay(Hand("3C 4C"), -1, Card("4", 'C'))), "3C 4C 5C 6C");
    // Q-K never takes the ace when the run already starts with one.
    EXPECT_EQ(Names(rules.checkDay(Hand("AC KC"), -1, Card("K", 'C'))), "");
    // The ace completes Q-K but is listed first, because the result is in the rank order of
    // SortDay.
    EXPECT_EQ(Names(rules.checkDay(Hand("QC KC"), 3, Card("K", 'C'))), "AC QC KC");
}

// The rules object is const and holds no selection, so each result is handed to the next call as
// its starting point.
TEST(SamRules, CardOnClickSelectsCompletesAndUnselects) {
    const SamRules rules = Rules("2C 3D AH KS");
    const CardSelection first = rules.CardOnClick({}, Card("2", 'C'));
    EXPECT_EQ(Names(first.raised), "2C");
    const CardSelection second = rules.CardOnClick(first.cardsSelected, Card("3", 'D'));
    EXPECT_EQ(Names(second.cardsSelected), "2C 3D AH");
    EXPECT_EQ(Names(second.raised), "3D AH");
    // Tapping a selected card takes down that card alone. No completion follows, so 3D and AH stay
    // selected although they form no run.
    const CardSelection third = rules.CardOnClick(second.cardsSelected, Card("2", 'C'));
    EXPECT_EQ(Names(third.cardsSelected), "3D AH");
    EXPECT_EQ(Names(third.lowered), "2C");
    EXPECT_TRUE(third.raised.empty());
    const CardSelection ignored = rules.CardOnClick(third.cardsSelected, 52);
    EXPECT_EQ(Names(ignored.cardsSelected), "3D AH");
    EXPECT_TRUE(ignored.raised.empty() && ignored.lowered.empty());
}
