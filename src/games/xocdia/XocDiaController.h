#pragma once

#include "games/xocdia/XocDiaRules.h"
#include "table/TableController.h"

// The Xóc Đĩa table: eleven seats and no start countdown; its room plays no sound for
// comings, goings and host changes, reads the own avatar under "avatar" and puts the own
// seat at anchor 0's place. Its play comes with its own work.
class XocDiaController : public TableScreen<XocDiaController> {
  public:
    // Xóc Đĩa's part of the shared table template.
    static constexpr const char* kBoard = "6.2.0";
    static constexpr const char* kBtChan = xocdia_rules::kDoors[DOOR_CHAN].button;
    static constexpr const char* kBtLe = xocdia_rules::kDoors[DOOR_LE].button;
    static constexpr const char* kBt0 = xocdia_rules::kDoors[DOOR_0].button;
    static constexpr const char* kBt4 = xocdia_rules::kDoors[DOOR_4].button;
    static constexpr const char* kBt3 = xocdia_rules::kDoors[DOOR_3].button;
    static constexpr const char* kBt1 = xocdia_rules::kDoors[DOOR_1].button;
    static constexpr const char* kDia = "6.2.0.6";
    static constexpr const char* kCoins = "6.2.0.6.1";
    static constexpr const char* kTimeCountdownLb = "6.2.0.7";
    static constexpr const char* kBtDkCai = "6.2.0.8";
    static constexpr const char* kBtHuyDkCai = "6.2.0.9";
    static constexpr const char* kChipTemplate = "6.2.0.10";
    static constexpr const char* kButtonBetPanel = "6.2.1";
    static constexpr const char* kHistory = "2.3.11";
    static constexpr int kHistorySlots = xocdia_rules::kHistorySlots;

  private:
    friend class CreateInstance<XocDiaController>;
    static constexpr RoomRules kRoom{"player_seat", false, "avatar", RoomRules::OwnSpot::Slot};
    XocDiaController() : TableScreen("XocDiaController", Layout{11, 3, 5, 0, kRoom}) {}
};
