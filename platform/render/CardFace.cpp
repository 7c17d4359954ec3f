/*
 * Parses a card sprite name strictly into its id and derives rank, suit and colour from that
 * number.
 */
#include "platform/render/CardFace.h"

namespace platform::render {

std::optional<CardFace> CardFace::FromSpriteName(std::string_view name) {
    constexpr std::string_view prefix = "card_";
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    // Refusing a leading zero gives each id exactly one spelling.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0'))
        return std::nullopt;
    int id = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (id > 52) return std::nullopt;
    CardFace face;
    face.id = id;
    // The back leaves rank and suit empty.
    if (id == 52) {
        face.back = true;
        return face;
    }
    static constexpr const char* ranks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                              "8", "9", "10", "J", "Q", "K"};
    static constexpr const char* suits[4] = {"\u2665", "\u2666", "\u2660", "\u2663"};
    // Id 23 gives 23 % 13 = 10, the jack, and 23 / 13 = 1, the red diamond.
    face.rank = ranks[id % 13];
    face.suit = suits[id / 13];
    face.red = id / 13 < 2;
    return face;
}

}  // namespace platform::render
