#pragma once

#include <array>
#include <string>
#include <vector>

#include "table/CardController.h"
#include "table/CardFakeController.h"
#include "table/TableController.h"

// What the Tiến lên miền Nam, đếm lá and Sâm tables share on top of the table: four
// seats, a face-down pile per opponent, and the pools of card views built once per
// table (the hand and played cards, the deal flights, the instant-win display).
class SheddingTable : public TableController {
  public:
    static constexpr int kSeats = 4;
    static constexpr int kDeck = 52;
    static constexpr int kFirstCardDepth = 13;

    std::vector<CardFakeController> mCardFakeController;
    std::vector<CardController> mCardController;
    std::vector<CardController> mCardEffect;
    std::vector<CardController> mSpecialCardController;
    int mCtrlDepthCard = kFirstCardDepth;
    int mCtrlCardFightHeight = 0;

    platform::Vector3 GetPositionCardFake(int seat) const;

    // The play and pass buttons.
    virtual void BtDanhOnClick(platform::GameObject* go);
    virtual void BtBoLuotOnClick(platform::GameObject* go);
    // A tap on a hand card.
    virtual void CardOnClick(platform::GameObject* go);

  protected:
    SheddingTable(std::string name, int rulesPage);

    void InitPositionConfig() override;
    void OnPlayerLeft(int seat) override;
    void OnOwnSeatLeft() override;
    void OnSeatsTurned() override;

  private:
    void BuildCardViews();
};
