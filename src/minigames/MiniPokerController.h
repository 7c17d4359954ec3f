#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "core/RowFeed.h"
#include "minigames/MiniGamePanel.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Math.h"

// The Mini Poker panel: three bet levels, each with its jackpot; a pull of the lever asks
// the server for five cards, which are revealed one by one; the hand's image, the win and
// a jackpot are counted up. Every count-up and delayed step runs in the panel's Steps() and
// stops when the panel closes.
class MiniPokerController : public MiniGamePanel<MiniPokerController> {
  public:
    // The values of "card_type", each also the index of the hand's image in the result
    // group. A pair below jacks pays nothing, as no hand at all.
    enum MiniPokerHandType : int {
        HIGH_CARD = 0,
        PAIR_J_LOWER = 0,
        PAIR_J = 1,
        TWO_PAIR = 2,
        THREE_OF_KIND = 3,
        STRAIGHT = 4,
        FLUSH = 5,
        FULL_HOUSE = 6,
        FOUR_OF_A_KIND = 7,
        STRAIGHT_FLUSH = 8,
        ROYAL_FLUSH = 9,
    };

    // Child paths of the panel.
    static constexpr const char* kBetButtons[3] = {"0.0.0", "0.0.1", "0.0.2"};
    static constexpr const char* kClose = "0.0.3";
    static constexpr const char* kJackpotLabel = "0.1";
    static constexpr const char* kLever = "0.2.0";
    static constexpr const char* kLeverHint = "0.2.0.0";
    static constexpr const char* kCards = "0.3";
    static constexpr const char* kCovers = "0.4";
    static constexpr const char* kResult = "0.5";
    static constexpr const char* kResultLabel = "0.5.0";
    static constexpr const char* kJackpotImage = "0.5.10";
    static constexpr const char* kGuideButton = "0.6";
    static constexpr const char* kLogButton = "0.7";
    static constexpr const char* kLogBoard = "0.8";
    static constexpr const char* kLogGrid = "0.8.0.0";
    static constexpr const char* kLogRow = "0.8.0.1";
    static constexpr const char* kGuideBoard = "0.9";

    std::map<int, int64_t> jackPotDict;
    std::optional<std::vector<int>> mBets;
    int currentBet = 0;
    int typeBet = 0;
    bool canSpin = true;
    platform::Vector3 positionOldSpin;
    int mMoneyWin = 0;
    std::vector<int> cardResultSelectd;
    int64_t mMoneyCurrentFinal = 0;

    static const ResponseTable<MiniPokerController>& Answers();

    // After the menu joined the game's room: builds the panel and asks for the table.
    void Init(const platform::net::RoomHandle& room);
    // One answer a frame while the panel is open.
    void Update(float delta);
    // With update_money, the balance of the last spin is pushed first; then every routine
    // stops and the panel goes.
    void Destroy(bool update_money);

    void BetsBtOnClick(platform::GameObject* go);
    void CloseButtonOnClick(platform::GameObject* go);
    void SpinBtOnClick(platform::GameObject* go);
    void GuideBtOnClick(platform::GameObject* go);
    void VemoBtOnClick(platform::GameObject* go);
    void ChoiceBet(int bet);
    static void ClearGridChild(platform::GameObject* grid);

    void ShowResultImg(int card_type);
    void ShowResultJackpot(int64_t money_win_jackpot);
    void ResetAllRoutine();

  private:
    friend class CreateInstance<MiniPokerController>;
    MiniPokerController();

    void OnGetTableInfo(const platform::net::ParamObject& extParams);
    void OnLeaveRoom(const platform::net::ParamObject& extParams);
    void OnBet(const platform::net::ParamObject& extParams);
    void OnJackpotLog(const platform::net::ParamObject& extParams);
    // A row of the jackpot log; a long log joins its board a row a frame.
    void AddLogRow(const platform::net::ParamObject& entry);
    RowFeed logRows;
    void OnUpdateJackpot(const platform::net::ParamObject& extParams);

    // The jackpot of a level; 0 for a level the map lacks.
    int64_t JackpotOf(int bet) const;
    // Counts the jackpot label from one value to another over 0.5 s.
    void CountJackpot(int64_t from, int64_t to);
    // The lever step: starts the spin if one may start, sends the lever back.
    void LeverDown();
    void ShowCovers(bool shown) const;
    void ShowHighlights(bool shown) const;
    // The result group fades in; then the label counts amount up when above 0.
    void FadeInResult(int64_t amount);
};
