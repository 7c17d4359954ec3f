#pragma once

#include "table/TableController.h"

// The Ba Cây table: six seats; its play comes with its own work.
class BaCayController : public TableScreen<BaCayController> {
  private:
    friend class CreateInstance<BaCayController>;
    BaCayController() : TableScreen("BaCayController", Layout{6, 1, 3, 10}) {}
};
