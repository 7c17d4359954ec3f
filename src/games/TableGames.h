#pragma once

#include <span>
#include <string_view>

#include "platform/net/RoomHandle.h"

// A game of the lobby's table tiles: its id, its tile and the operations the hub calls on
// its table. A game whose table is not played here has no operations.
struct TableGame {
    // GameID's value, read at each use.
    const int* gameId;
    // The name of its tile in the lobby's game list.
    const char* tile;
    void (*init)(const platform::net::RoomHandle& room);
    void (*update)(float delta);
    void (*destroy)();

    bool HasTable() const { return init != nullptr; }
};

// Every game of the lobby's table tiles, in the tiles' order.
std::span<const TableGame> TableGames();
// The game of the id, or of the tile name; null for none.
const TableGame* TableGameOf(int gameId);
const TableGame* TableGameOfTile(std::string_view tile);
// The game of the id when its table is played here; null otherwise.
const TableGame* PlayableTableOf(int gameId);
