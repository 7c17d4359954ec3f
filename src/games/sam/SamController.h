#pragma once

#include "games/shedding/SheddingTable.h"

// The Sâm table.
class SamController : public TableScreen<SamController, SheddingTable> {
  private:
    friend class CreateInstance<SamController>;
    SamController() : TableScreen("SamController", 2) {}
};
