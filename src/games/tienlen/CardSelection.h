#pragma once

#include <algorithm>
#include <vector>

#include "games/tienlen/CardValue.h"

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
