#pragma once

#include "table/TableController.h"

// The Xóc Đĩa table: eleven seats and no start countdown; its play comes with its own work.
class XocDiaController : public TableScreen<XocDiaController> {
  private:
    friend class CreateInstance<XocDiaController>;
    XocDiaController() : TableScreen("XocDiaController", Layout{11, 3, 5, 0}) {}
};
