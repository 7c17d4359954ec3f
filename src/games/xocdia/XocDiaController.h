#pragma once

#include "table/TableController.h"

// The Xóc Đĩa table: eleven seats and no start countdown; its room plays no sound for
// comings, goings and host changes, reads the own avatar under "avatar" and puts the own
// seat at anchor 0's place. Its play comes with its own work.
class XocDiaController : public TableScreen<XocDiaController> {
  private:
    friend class CreateInstance<XocDiaController>;
    static constexpr RoomRules kRoom{"player_seat", false, "avatar", RoomRules::OwnSpot::Slot};
    XocDiaController() : TableScreen("XocDiaController", Layout{11, 3, 5, 0, kRoom}) {}
};
