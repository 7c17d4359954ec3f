#pragma once

#include <span>
#include <string_view>

#include "platform/net/RoomHandle.h"

enum class MiniGame { TaiXiu, MiniPoker, Slotmachine, BauCua };

// A mini game as the hub, the menu, the lobby's tiles and the panel stack see it.
struct MiniGameEntry {
    MiniGame game;
    // The name of its tile in the lobby's game list.
    const char* tile;
    // The name of its panel's root, which the panel stack reads.
    const char* panel;
    // Set while the game is open or being opened.
    bool* openFlag;
    // The request that asks the server for its room; empty for a game with a fixed room.
    const char* openRequest;
    void (*init)(const platform::net::RoomHandle& room);
    void (*update)(float delta);
    // Closes it as leaving a screen does, with no balance refresh.
    void (*destroy)();
    void (*setDepthPanel)(int depth);
    // Its place behind the front panel (also its selection index in the panel stack), and
    // how far behind the front panel's depth it goes there.
    int panelOrder;
    int depthBehind;
};

// The four mini games in the hub's order, which is also the menu's.
std::span<const MiniGameEntry> MiniGames();
const MiniGameEntry& MiniGameOf(MiniGame game);
// The game of the lobby tile, or of the panel name; null for none.
const MiniGameEntry* MiniGameOfTile(std::string_view tile);
const MiniGameEntry* MiniGameOfPanel(std::string_view panel);
// The game at that place of the panel stack; null for none.
const MiniGameEntry* MiniGameAtPanelOrder(int order);
