#pragma once

#include "table/TableController.h"

// The Ba Cây table: six seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place); its play comes with its own work.
class BaCayController : public TableScreen<BaCayController> {
  private:
    friend class CreateInstance<BaCayController>;
    BaCayController() : TableScreen("BaCayController", Layout{6, 1, 3, 10, kBettingRoom}) {}
};
