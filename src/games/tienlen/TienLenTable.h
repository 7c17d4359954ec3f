#pragma once

#include <string>
#include <vector>

#include "games/shedding/SheddingTable.h"

// What the two Tiến lên tables share over the shedding table: the hand rules' completion
// of a selection and the no-move hint.
class TienLenTable : public SheddingTable {
  protected:
    using SheddingTable::SheddingTable;
    bool NoMove() const override;
    std::vector<int> Completion(const std::vector<int>& selected, int cardNew) const override;
};
