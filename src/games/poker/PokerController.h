#pragma once

#include "table/TableController.h"

// The Poker table: seven seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place); its play comes with its own work.
class PokerController : public TableScreen<PokerController> {
  public:
    // Poker's part of the shared table template.
    static constexpr const char* kPotParent = "6.0";
    static constexpr const char* kPotTemplate = "6.1.0";
    static constexpr const char* kRaiseBoard = "6.1.1.0";
    static constexpr const char* kRaiseSlider = "6.1.1.0.0";
    static constexpr const char* kRaiseLabel = "6.1.1.0.1.0";
    static constexpr const char* kBtRaise = "6.1.1.1.0";
    static constexpr const char* kBtCall = "6.1.1.1.1";
    static constexpr const char* kBtCheck = "6.1.1.1.2";
    static constexpr const char* kBtFold = "6.1.1.1.3";
    static constexpr const char* kBtRaiseMin = "6.1.1.1.4";
    static constexpr const char* kBtCheckCallAny = "6.1.1.2.0";
    static constexpr const char* kBtCheckCall = "6.1.1.2.1";
    static constexpr const char* kBtCheckCheck = "6.1.1.2.2";
    static constexpr const char* kBtCheckFold = "6.1.1.2.3";
    static constexpr const char* kHandName = "6.1.1.3";
    static constexpr const char* kHandNameLabel = "6.1.1.3.0";
    static constexpr const char* kWinnerBanner = "6.1.1.4";
    static constexpr const char* kDealer = "2.2.8";

  private:
    friend class CreateInstance<PokerController>;
    PokerController() : TableScreen("PokerController", Layout{7, 2, 4, 15, kBettingRoom}) {}
};
