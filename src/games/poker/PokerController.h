#pragma once

#include "table/TableController.h"

// The Poker table: seven seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place); its play comes with its own work.
class PokerController : public TableScreen<PokerController> {
  private:
    friend class CreateInstance<PokerController>;
    PokerController() : TableScreen("PokerController", Layout{7, 2, 4, 15, kBettingRoom}) {}
};
