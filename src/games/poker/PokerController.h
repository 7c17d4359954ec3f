#pragma once

#include <cstdint>
#include <vector>

#include "core/ResponseTable.h"
#include "games/poker/PokerRules.h"
#include "platform/net/ParamObject.h"
#include "platform/routine/Routine.h"
#include "table/AmountSlider.h"
#include "table/CardLayer.h"
#include "table/PotBetController.h"
#include "table/TableController.h"

// The Poker table: seven seats, a betting table's room (the newcomer's seat under
// "player_seat", the own seat at anchor 0's place), two hole cards a seat, five community
// cards, a pot in front of every seat and the total pot, the dealer button and the blinds,
// the action bar with its raise board and the pre-select row.
class PokerController : public TableScreen<PokerController>, public CardLayer {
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
    // The ring of another table game, only hidden here.
    static constexpr const char* kRing = "0.10";

    static constexpr int MAX_PLAYER = kPokerSeats;
    static constexpr int kHoleCards = 2;
    static constexpr int kCommunityCards = 5;
    // Where the total pot stands.
    static constexpr platform::Vector3 kTotalPotAt{0, 140, 0};

    static const ResponseTable<PokerController>& Answers();

    // ---- The hand's state ----
    // The seats of the dealer and the blinds of the running hand, -1 without one.
    int dealerID = -1;
    int smallBlindID = -1;
    int bigBlindID = -1;
    int32_t smallBlindBetMoney = 0;
    int64_t smallBlindTotalMoney = 0;
    int64_t bigBlindBetMoney = 0;
    int64_t bigBlindTotalMoney = 0;
    // The amount on the total pot.
    int64_t currentTotalBet = 0;
    // The pot in front of each seat, by seat, and the total pot.
    std::vector<platform::Ref<PotBetController>> mPotBetLabel;
    platform::Ref<PotBetController> mTotalPotBetLabel;
    // The community cards in board order: flop 0 to 2, turn 3, river 4. Hole card k of
    // seat s is mCardController[2s + k].
    std::vector<CardController> mCommunityCardController;
    // The own hole cards of the running hand, in the server's order.
    std::vector<int> mCardsOnHand;
    // The raise bounds and the call of the own turn, the amount on the raise board.
    int64_t mRaiseMin = 0;
    int64_t mRaiseMax = 0;
    int64_t mMoneyRaise = 0;
    int64_t mMoneyCall = 0;
    int32_t mTableFee = 0;
    // The pre-selected action, a PokerAutoAction value.
    int idAutoButtonSelect = -1;
    // The betting round, a PokerBetRound value; 0 before the flop.
    int betRound = 0;
    // The player is seated in the running hand.
    bool iPlaying = false;
    AmountSlider mRaiseBoard;

    // ---- Seats, pots and the dealer button ----
    // A seat's pot place and the dealer button's, from the seat's display slot; (0, 0, 0)
    // for what is no seat.
    platform::Vector3 GetPositionPotBet(int seat) const;
    platform::Vector3 GetPositionDealerIcon(int seat) const;
    // The pot of a seat, or null for what is no seat or before the screen.
    PotBetController* SeatPot(int seat) const;
    PotBetController* TotalPot() const { return mTotalPotBetLabel.Get(); }
    // Shows the seat's pot at its place with the amount flown in from the seat widget;
    // nothing for a seat without a widget.
    void ShowSeatPot(int seat, int64_t money);
    // Hides a pot at once, its fade dropped and its alpha back at 1.
    static void HidePotObject(PotBetController* pot);
    // The total pot at its place with the amount, the chip hopping inside it.
    void ShowTotalPot(int64_t money);
    void SetIconDealer(int dealer_id);
    void CreateSmallAndBigBlindCoin();

    // ---- Cards ----
    // Hole card k of a seat, community card i; null for what the table lacks.
    CardController* HoleCard(int seat, int k);
    CardController* CommunityCard(int i);
    // Two cards to every occupied seat, the own two face up as they land.
    void DealCard();
    // The two backs of a seat, flown in (a seat of a hand joined midway).
    void DealBacks(int seat);
    // Turns the card from its back to card_id; a missing card is ignored.
    void OpenCards(CardController* cardController, int card_id);
    // Where hole card k of a seat lands: the own seat's enlarged place, others' small one.
    platform::Vector3 HoleCardPlace(int seat, int k) const;

    // ---- The action bar ----
    // "game.player_bet" with the amount put into its 32-bit field.
    void PlayerBetMoney(int betChoice, int64_t betMoney);
    void HideAllPlayButton();
    // 1 shows the pre-select row, any other value hides it.
    void ShowCheckButtonControll(int id);
    // Marks the pre-selected button of id (none for any other value); idAutoButtonSelect = id.
    void ControllCheckButtons(int id);
    void EnableRaiseBoard(bool enable);
    // Shows the row's buttons, labelled from the turn's amounts, and lays them out from the
    // right; hides the other action buttons.
    void ShowPlayRow(PokerButtonRow row);
    // Puts each listed button at its place and gives it its label.
    void SortPlayButton(const std::vector<PokerButtonPlace>& listButton);
    // The amounts of the own turn's labels: the raise bounds, the call, the own stack.
    PokerTurnAmounts TurnAmounts() const;

    void BtRaiseOnClick(platform::GameObject* go);
    void BtCallOnClick(platform::GameObject* go);
    void BtCheckOnClick(platform::GameObject* go);
    void BtFoldOnClick(platform::GameObject* go);
    void BtRaiseMinOnClick(platform::GameObject* go);
    void BtCheckCallAnyOnClick(platform::GameObject* go);
    void BtCheckCallOnClick(platform::GameObject* go);
    void BtCheckCheckOnClick(platform::GameObject* go);
    void BtCheckFoldOnClick(platform::GameObject* go);

    // ---- The hand's answers, the showdown and the awards ----
    // Chooses the seat with the stake: "money_join" the smaller of the balance and the
    // table's maximum.
    void ChooseSeatAnswer(const platform::net::ParamObject& p);
    void TableInfoAnswer(const platform::net::ParamObject& p);
    void NewMatchAnswer(const platform::net::ParamObject& p);
    void ResetMatchAnswer(const platform::net::ParamObject& p);
    void DealCardAnswer(const platform::net::ParamObject& p);
    void PlayerRoleAnswer(const platform::net::ParamObject& p);
    void PlayerBetAnswer(const platform::net::ParamObject& p);
    void BetTurnAnswer(const platform::net::ParamObject& p);
    void NewRoundAnswer(const platform::net::ParamObject& p);
    void UpdateStateAnswer(const platform::net::ParamObject& p);
    void OpenCardAnswer(const platform::net::ParamObject& p);
    void CardHintAnswer(const platform::net::ParamObject& p);
    void FinishByFoldAnswer(const platform::net::ParamObject& p);
    void FinishMatchAnswer(const platform::net::ParamObject& p);
    // The seats show table stakes: a Tài Xỉu round changes only the balance.
    bool TaiXiuFinishMatchAnswer(const platform::net::ParamObject& p);
    // The seat pots fly into the total pot and fade.
    void SweepPots();
    // The total pot at its place, the seat pots swept into it; then the total shows total.
    void SweepPotsToTotal(int64_t total);
    // One award: the pot flies from the total to the winner, whose money then changes.
    void AddMoneyWinPotToUser(int seat, int64_t totalMoneyWin, int64_t update_money,
                              int64_t update_total_money);
    // The winners of a showdown in turn, 4 s apart.
    platform::Routine DisplayWinner(std::vector<platform::net::ParamObject> game_result);

    // Clears the table for a new hand.
    void ResetMatch() override;

  protected:
    void InitPositionConfig() override;
    void OnSeatsTurned() override;
    void UpdateGame(float delta) override;
    // Of the hand's answers.
    void RestoreMatch(const platform::net::ParamObject& match) override;
    void OnSeatCreated(int seat, PlayerController& player, SeatEntry entry,
                       const platform::net::ParamObject& p) override;
    void OnPlayerLeft(int seat) override;
    void OnOwnSeatLeft() override;

  private:
    friend class CreateInstance<PokerController>;
    PokerController() : TableScreen("PokerController", Layout{7, 2, 4, 15, kBettingRoom}) {}

    // The row the option of the own turn offers while that turn stands (None otherwise):
    // what comes back when the server refuses the bet sent.
    PokerButtonRow mOwnTurnRow = PokerButtonRow::None;

    // The hand's fields of an earlier table or hand, cleared.
    void ClearHandFields();
    // The pre-select button of an id, or null.
    platform::GameObject* PreselectButton(int id) const;
    void PreselectClick(int id);
    // After a manual action: nothing pre-selected, the action buttons hidden, the
    // pre-select row shown (rowBack) or hidden.
    void AfterAction(bool rowBack);
};
