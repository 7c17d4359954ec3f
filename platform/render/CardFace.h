#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::render {

// A card sprite drawn from its id: "card_0" to "card_51" are faces (rank id % 13, suit
// id / 13: Cơ, Rô, Bích, Tép), "card_52" is the back.
struct CardFace {
    int id = 0;
    bool back = false;
    std::string rank;  // "A", "2" ... "10", "J", "Q", "K"
    std::string suit;  // "♥", "♦", "♠", "♣"
    bool red = false;

    // None for any other name ("card_53", "card_x", "card_07").
    static std::optional<CardFace> FromSpriteName(std::string_view name);
};

}  // namespace platform::render
