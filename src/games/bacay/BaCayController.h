#pragma once

#include <vector>

#include "core/ResponseTable.h"
#include "table/AmountSlider.h"
#include "table/CardLayer.h"
#include "table/PotBetController.h"
#include "table/TableClocks.h"
#include "table/TableController.h"

// The Ba Cây table: six seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place), a pot a seat, the stakes against the
// banker (the host) and the two bars of the stake and open-card times.
class BaCayController : public TableScreen<BaCayController>, public CardLayer {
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

    static const ResponseTable<BaCayController>& Answers();

    // The stake pot of each seat.
    std::vector<platform::Ref<PotBetController>> mPotBetLabel;
    // The own cards of the running match, the seats shown in it, the squeeze's drag ends.
    std::vector<int> mCardsOnHand;
    std::vector<int> mListUserShowCard;
    int countEndDrag = 0;
    // The seat the own cards of the running match were dealt to, -1 without them.
    int mDealtSeat = -1;
    int64_t mBetMin = 0;
    int64_t mBetMax = 0;
    int64_t mMoneyBet = 0;
    // The open-card time, then the stake time: updated in that order, so the stake bar
    // shows when both run.
    RingCountdown mOpenCardBar{*this, kBar, kBarFill, kBarCaption, "Nặn bài"};
    RingCountdown mBetBar{*this, kBar, kBarFill, kBarCaption, "Đặt Cược"};
    AmountSlider mStakeBoard;

    // The pot's place for a seat: its slot position and the slot's offset; (0, 0, 0) for
    // what is no seat.
    platform::Vector3 GetPositionPotBet(int seat) const;
    void BtBetOnClick(platform::GameObject* go);
    void EnableRaiseBoard(bool enable);
    void BtMoBaiOnClick(platform::GameObject* go);
    void DealCard();
    void OnDragEndCallback(platform::GameObject* targetDrag);
    void ShowAllCard();
    void ShowCards(int seat, int total_points, const std::vector<int>& cards);

  protected:
    void InitPositionConfig() override;
    void ResetMatch() override;
    void RestoreMatch(const platform::net::ParamObject& match) override;
    void OnSeatsTurned() override;
    void OnOwnSeatLeft() override;
    void OnSeatCreated(int seat, PlayerController& widget, SeatEntry kind,
                       const platform::net::ParamObject& entry) override;
    void UpdateGame(float delta) override;

  private:
    friend class CreateInstance<BaCayController>;
    BaCayController() : TableScreen("BaCayController", Layout{6, 1, 3, 10, kBettingRoom}) {}

    // Shows the seat's pot at its place with the stake flown in from the seat.
    void ShowPot(int seat, int64_t money);
    void HideStakeControls();

    void UpdateMasterAnswer(const platform::net::ParamObject& p);
    void StartBetAnswer(const platform::net::ParamObject& p);
    void BetMasterAnswer(const platform::net::ParamObject& p);
    void DealAnswer(const platform::net::ParamObject& p);
    void ShowCardsAnswer(const platform::net::ParamObject& p);
    void FinishMatchAnswer(const platform::net::ParamObject& p);

    CardController* View(int seat, int k);
    // The own card k of the seat landed: face up, and draggable while the player sits there.
    void LandOwnCard(int seat, int k);
    // Whether the seat holds the own cards of this match: the player sits where they were dealt.
    bool HoldsOwnCards(int seat) const;
    // Where card k of the seat stands at the seat's slot: the own cards by the squeeze's step,
    // others side by side.
    platform::Vector3 CardPlace(int seat, int k) const;
    // The shown card views follow their seats to the turned slots.
    void MoveCardsWithSeats();
    // The own three cards laid out side by side, their flights and drags ended.
    void SpreadOwnCards();
};
