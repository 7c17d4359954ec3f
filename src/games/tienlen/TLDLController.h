#pragma once

#include "core/ResponseTable.h"
#include "games/tienlen/TienLenTable.h"

// The Tiến lên đếm lá table: miền Nam's play, scored by won or lost and the cards left in
// hand in place of places, so nobody goes out mid-match ("fight_all_card" is not taken).
class TLDLController : public TableScreen<TLDLController, TienLenTable> {
  public:
    static constexpr int kWholeHand = 13;

    static const ResponseTable<TLDLController>& Answers();

  protected:
    SeatResult MatchResult(const platform::net::ParamObject& entry) const override;
    SeatResult SpecialResult(const platform::net::ParamObject& entry,
                             int finishType) const override;
    void ShowSeatResult(PlayerController& player,
                        const platform::net::ParamObject& entry) const override;
    void HideSeatResult(PlayerController& player) const override;
    int Place(const platform::net::ParamObject&) const override { return 0; }
    int64_t RowMoney(const platform::net::ParamObject& entry) const override;

  private:
    friend class CreateInstance<TLDLController>;
    TLDLController() : TableScreen("TLDLController", 0) {}
};
