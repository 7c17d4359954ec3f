#pragma once

#include "table/TableController.h"

// The Ba Cây table: six seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place); its play comes with its own work.
class BaCayController : public TableScreen<BaCayController> {
  public:
    // Ba Cây's part of the shared table template.
    static constexpr const char* kPotParent = "6.0";
    static constexpr const char* kPotTemplate = "6.0.0";
    static constexpr const char* kBtBet = "6.0.1.0";
    static constexpr const char* kStakeBoard = "6.0.1.1";
    static constexpr const char* kStakeSlider = "6.0.1.1.0";
    static constexpr const char* kStakeLabel = "6.0.1.1.1.0";
    static constexpr const char* kBtMoBai = "6.0.1.2";
    // The two bars share the countdown of 0.10 and its caption.
    static constexpr const char* kBar = "0.10";
    static constexpr const char* kBarFill = "0.10.0";
    static constexpr const char* kBarCaption = "0.10.2";

  private:
    friend class CreateInstance<BaCayController>;
    BaCayController() : TableScreen("BaCayController", Layout{6, 1, 3, 10, kBettingRoom}) {}
};
