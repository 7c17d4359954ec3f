/*
 * Looks up a game's display name and icon name in one constant table by identifier. Both getters
 * share the same search and turn a missing row into an empty text.
 */
#include "core/GameID.h"

#include <array>

namespace {

struct GameRow {
    int id;
    const char* name;
    const char* icon;
};

// The identifiers have gaps, so a row's position is not its id. The array size must match the
// rows: with fewer rows, the leftover entries would hold null texts.
constexpr std::array<GameRow, 14> kGames{{
    {0, "Phỏm", "icon-tala"},
    {2, "Tiến Lên ĐL", "icon-tldl"},
    {3, "Ba Cây", "icon-bacay"},
    {4, "Poker", "icon-poker"},
    {5, "Xì Tố", "icon-xito"},
    {6, "Liêng", "icon-lieng"},
    {7, "Sâm", "icon-sam"},
    {8, "Mậu Binh", "icon-maubinh"},
    {10, "Tiến Lên MN", "icon-tlmn"},
    {11, "Xóc Đĩa", "icon-xoc-dia"},
    {12, "Tài Xỉu", "icon-tai-xiu"},
    {16, "Slotmachine", ""},
    {19, "Mini Poker", "icon-mini-poker"},
    {23, "Bầu Cua", "icon-bau-cua"},
}};

const GameRow* Find(int id) {
    for (const auto& row : kGames)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace

std::string GameID::GetGameName(int gameId) {
    const GameRow* row = Find(gameId);
    return row ? row->name : "";
}

std::string GameID::GetGameIConSpriteName(int gameId) {
    const GameRow* row = Find(gameId);
    return row ? row->icon : "";
}
