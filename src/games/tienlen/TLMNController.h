#pragma once

#include "core/ResponseTable.h"
#include "games/tienlen/TienLenTable.h"

// The Tiến lên miền Nam table: the shared table and its own answers of the match.
class TLMNController : public TableScreen<TLMNController, TienLenTable> {
  public:
    // Its own answers; everything else falls back to the table room's.
    static const ResponseTable<TLMNController>& Answers();

  private:
    friend class CreateInstance<TLMNController>;
    TLMNController() : TableScreen("TLMNController", 1) {}
};
