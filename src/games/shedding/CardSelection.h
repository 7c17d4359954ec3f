#pragma once

#include <algorithm>
#include <vector>

#include "table/cards/CardValue.h"

// What a tap on a hand card does to the selection: the new selection in selection order,
// the cards to raise (the tapped one first, then the completion in its order) and the
// card to lower. The table moves the card views accordingly.
struct CardSelection {
    std::vector<int> cardsSelected;
    std::vector<int> raised;
    std::vector<int> lowered;
};

// Shared by the Tiến lên and Sâm tables; suggest(selection, cardNew) returns the cards
// that complete the selection and are not selected yet.
template <typename Suggest>
CardSelection ToggleCardSelection(const std::vector<int>& cardsSelected, int cardId,
                                  Suggest&& suggest) {
    CardSelection result;
    result.cardsSelected = cardid::ValidCards(cardsSelected);
    if (!cardid::IsCard(cardId)) return result;

    auto& selected = result.cardsSelected;
    const auto found = std::find(selected.begin(), selected.end(), cardId);
    if (found != selected.end()) {
        selected.erase(found);
        result.lowered.push_back(cardId);
        return result;
    }
    selected.push_back(cardId);
    result.raised.push_back(cardId);
    for (int id : suggest(selected, cardId)) {
        selected.push_back(id);
        result.raised.push_back(id);
    }
    return result;
}

// The cards of completion that selected does not hold yet, in order, each once.
inline std::vector<int> AddedCards(std::vector<int> selected, const std::vector<int>& completion) {
    std::vector<int> added;
    for (int id : completion) {
        if (cardid::Contains(selected, id)) continue;
        selected.push_back(id);
        added.push_back(id);
    }
    return added;
}

// What a selection (sorted weakest first) completes to, with the rules' own checks: by
// the shape of the play on the table, or on a free lead by the selection alone. The two
// games differ only in what answers a single 2: Tiến lên also looks for consecutive
// pairs when two cards are selected, Sâm only for a four of a kind.
template <class Rules>
std::vector<int> CompleteSelection(const Rules& rules, const std::vector<int>& s,
                                   const std::vector<int>& fight, int cardNew,
                                   bool pairsAnswerATwo) {
    using cardid::RankAt;
    const size_t k = s.size();
    if (k == 0) return {};
    const int s0 = RankAt(s, 0), s1 = RankAt(s, 1), s2 = RankAt(s, 2);
    const size_t n = fight.size();
    const int r0 = RankAt(fight, 0), r1 = RankAt(fight, 1);

    if (n > 0) {
        switch (n) {
            case 1:
                if (r0 != cardid::kTwo) return {};
                if (pairsAnswerATwo && k == 2) return rules.checkDoiThong(s);
                return rules.checkTuquy(s0, true);
            case 2:
                return k == 1 ? rules.checkDoi(s) : std::vector<int>{};
            case 3:
                if (r0 == r1) return rules.checkVenh3(s);
                if (r1 == r0 + 1) return rules.checkDay(s, 3, cardNew);
                return {};
            case 4:
                if (r0 == r1) return rules.checkTuquy(s0, true);
                if (r1 == r0 + 1) return rules.checkDay(s, 4, cardNew);
                return {};
            case 6:
            case 8:
                if (k != 2) return {};
                if (s0 == s1) return rules.checkDoiThong(s);
                if (s1 == s0 + 1) return rules.checkDay(s, static_cast<int>(n), cardNew);
                return {};
            default:
                return rules.checkDay(s, static_cast<int>(n), cardNew);
        }
    }

    // Free lead: the selection alone says what is being built.
    switch (k) {
        case 1:
            return {};
        case 7:
            if (s0 == s1 && s2 == s1 + 1) return rules.checkDoiThong(s);
            if (s2 == s1 + 1) return rules.checkDay(s, 8, cardNew);
            return {};
        case 3:
            if (s0 == s1 && s2 == s1 + 1) return rules.checkDoiThong(s);
            if (s0 == s1) return rules.checkTuquy(s0, true);
            if (s2 == s1 + 1) return rules.checkDay(s, 4, cardNew);
            return {};
        case 2: {
            if (s0 == s1) return rules.checkVenh3(s);
            const int gap = s0 > s1 ? s0 - s1 : s1 - s0;
            if (gap == 1 || gap == 12) return rules.checkDay(s, 3, cardNew);
            return {};
        }
        default:
            if (s2 == s1 + 1) return rules.checkDay(s, static_cast<int>(k) + 1, cardNew);
            return {};
    }
}
