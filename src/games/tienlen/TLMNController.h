#pragma once

#include "games/shedding/SheddingTable.h"

// The Tiến lên miền Nam table.
class TLMNController : public TableScreen<TLMNController, SheddingTable> {
  private:
    friend class CreateInstance<TLMNController>;
    TLMNController() : TableScreen("TLMNController", 1) {}
};
