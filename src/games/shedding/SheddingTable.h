#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "table/CardController.h"
#include "table/CardFakeController.h"
#include "table/CardLayer.h"
#include "table/TableController.h"

// What the Tiến lên miền Nam, đếm lá and Sâm tables share on top of the table: four
// seats, a face-down pile per opponent, and the pools of card views built once per
// table (the hand and played cards, the deal flights, the instant-win display).
class SheddingTable : public TableController, public CardLayer {
  public:
    static constexpr int kSeats = 4;

    std::vector<int> mCardsOnHand;
    std::vector<int> mCardsSelected;
    std::vector<int> mCardsFight;
    std::vector<int> mCardsFighted;
    std::vector<CardFakeController> mCardFakeController;
    std::vector<CardController> mCardEffect;
    std::vector<CardController> mSpecialCardController;
    int mCtrlCardFightHeight = 0;

    platform::Vector3 GetPositionCardFake(int seat) const;
    // Where the k-th card of a hand of n cards stands.
    platform::Vector3 HandPosition(size_t k, size_t n) const;
    // The deal's flights: face down to every seated opponent's pile, face up into the own hand.
    void DealCard();
    // A play of a seat flies to the middle, in one of two rows.
    void FightCards(int seat, const std::vector<int>& cards);
    // Moves every hand card to its place for the hand's size, lowered.
    void LayoutHand();
    // Lays an opponent's cards left in hand open beside the seat.
    void ShowCardRemain(int seat, const std::vector<int>& card_remains);

    // The play and pass buttons.
    virtual void BtDanhOnClick(platform::GameObject* go);
    virtual void BtBoLuotOnClick(platform::GameObject* go);
    // A tap on a hand card.
    virtual void CardOnClick(platform::GameObject* go);

  protected:
    SheddingTable(std::string name, int rulesPage, int handSize = 13, RoomRules room = {});

    // The deal and the turn, the same at the three tables.
    void OnDealCard(const platform::net::ParamObject& p);
    // The deal's first part: its sound, the start button gone, the own hand taken.
    void TakeDeal(const platform::net::ParamObject& p);
    void OnFightTurn(const platform::net::ParamObject& p);
    void OnFight(const platform::net::ParamObject& p);
    void OnSkip(const platform::net::ParamObject& p);
    void OnNewRound(const platform::net::ParamObject& p);
    void OnFightAllCard(const platform::net::ParamObject& p);
    void OnFinishMatch(const platform::net::ParamObject& p);
    // The instant win with a special hand.
    void OnFinishSpecial(const platform::net::ParamObject& p);
    // The special hand's cards open in the middle and its effect of the layer 5 shows.
    void ShowSpecialCard(const std::vector<int>& set_special, int finish_type);
    void ResetMatch() override;
    void RestoreMatch(const platform::net::ParamObject& matchInfo) override;
    // The completion of a selection by the game's rules.
    virtual std::vector<int> Completion(const std::vector<int>&, int) const { return {}; }
    // Whether nothing in the hand beats the play on the table (the game's rules).
    virtual bool NoMove() const { return false; }

    // What a match's end says of a seat: its text before the penalties and the note, the
    // sound the own seat hears, and whether the penalties follow.
    struct SeatResult {
        std::string text;
        const char* sound = nullptr;
        bool penalties = true;
    };
    // The scoring of a match's end and of entering mid-match; miền Nam's by places here.
    virtual SeatResult MatchResult(const platform::net::ParamObject& entry) const;
    virtual SeatResult SpecialResult(const platform::net::ParamObject& entry, int finishType) const;
    virtual void ShowSeatResult(PlayerController& player,
                                const platform::net::ParamObject& entry) const;
    virtual void HideSeatResult(PlayerController& player) const;
    // A seat's result label of an instant win.
    virtual void ShowSpecialSeatResult(PlayerController& player, int finishType,
                                       const platform::net::ParamObject& entry) const;
    // A seat's place in a running match, 0 for none yet.
    virtual int Place(const platform::net::ParamObject& state) const;
    // The amount of a seat's result-board row.
    virtual int64_t RowMoney(const platform::net::ParamObject& entry) const;
    // ", thối ..." for the penalty cards of a result entry, with or without the 3 of spades.
    static std::string PenaltyText(const platform::net::ParamObject& entry,
                                   bool threeSpades = true);

    void InitPositionConfig() override;
    void OnPlayerLeft(int seat) override;
    void OnOwnSeatLeft() override;
    void OnSeatsTurned() override;

  private:
    void BuildCardViews();
    // A match's end, by places or (with its type) by an instant win.
    void FinishMatch(const platform::net::ParamObject& p, std::optional<int> finishType);
    int handSize;
};
