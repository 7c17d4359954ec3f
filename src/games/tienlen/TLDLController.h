#pragma once

#include "games/shedding/SheddingTable.h"

// The Tiến lên đếm lá table.
class TLDLController : public TableScreen<TLDLController, SheddingTable> {
  private:
    friend class CreateInstance<TLDLController>;
    TLDLController() : TableScreen("TLDLController", 0) {}
};
