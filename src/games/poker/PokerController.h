#pragma once

#include "table/TableController.h"

// The Poker table: seven seats; its play comes with its own work.
class PokerController : public TableScreen<PokerController> {
  private:
    friend class CreateInstance<PokerController>;
    PokerController() : TableScreen("PokerController", Layout{7, 2, 4, 15}) {}
};
