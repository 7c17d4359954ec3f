#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "minigames/MiniGamePanel.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

class LineSlotmachineController;

// The slot machine: five reels, 20 paylines, a bet per line from the server's levels,
// auto-spin, the pay table, the win show line after line, bonus chests and free spins.
// The server decides every spin; the panel shows it.
class SlotmachineController : public MiniGamePanel<SlotmachineController> {
  public:
    // Paths in the panel.
    static constexpr const char* kMachine = "0";
    static constexpr const char* kSpinButton = "0.1.0";
    static constexpr const char* kAutoSpinButton = "0.1.1";
    static constexpr const char* kAutoSpinOff = "0.1.1.0";
    static constexpr const char* kAutoSpinOn = "0.1.1.1";
    static constexpr const char* kJackpotLogButton = "0.1.2";
    static constexpr const char* kGuideButton = "0.1.3";
    static constexpr const char* kCloseButton = "0.1.4";
    static constexpr const char* kLineLabel = "0.3.0";
    static constexpr const char* kAddLine = "0.3.1";
    static constexpr const char* kMinusLine = "0.3.2";
    static constexpr const char* kBetLabel = "0.4.0";
    static constexpr const char* kAddBet = "0.4.1";
    static constexpr const char* kMinusBet = "0.4.2";
    static constexpr const char* kTotalBetLabel = "0.5.0";
    static constexpr const char* kLastWinLabel = "0.5.1";
    static constexpr const char* kJackpotLabel = "0.6.0";
    static constexpr const char* kFreeSpinCount = "0.7.3";
    static constexpr const char* kBonusBoard = "0.7.4";
    static constexpr const char* kGuideBoard = "0.7.5";
    static constexpr const char* kPayTable = "0.7.5.0.1";
    static constexpr const char* kJackpotLogBoard = "0.7.6";
    static constexpr const char* kLogGrid = "0.7.6.0.0";
    static constexpr const char* kLogRow = "0.7.6.0.1";
    static constexpr const char* kFreeSpinEffect = "0.8";
    static constexpr int kMaxLines = 20;
    static constexpr int kChestCount = 3;
    static constexpr int kPayRows = 12;
    static constexpr int kPayColumns = 5;

    // The joined slot room (the panel helper's room under the game's own name).
    platform::net::RoomHandle& m_Room = mRoom;

    bool canBet = false;
    // Free-spin entries of the last paid spin that awarded any; null for an entry that is
    // not an object.
    std::vector<std::shared_ptr<const platform::net::ParamObject>> mFree_spin_result;
    int mFree_spin_index = 0;
    std::vector<int> mArr_line_win;
    // 64 bits: a win plus a jackpot may pass the 32-bit field.
    int64_t mMoney_win = 0;
    int64_t mMoney_bonus = 0;
    int64_t mMoney_win_jackpot = 0;
    int64_t mMoneyCurrentFinal = 0;
    std::vector<int> m_Bet;
    std::map<int, int64_t> m_JackPot;
    int m_BetCur = 0;
    int m_LineCur = kMaxLines;
    int64_t m_MoneyJackPotCurrent = 0;
    platform::Ref<platform::GameObject> m_FreeSpinEffect;
    bool canClickBoxBonus = false;
    int idBoxBonusSelect = -1;
    bool isAutoSpin = false;
    // A spin is under way from its request to the end of its show (free spins included):
    // nothing else turns betting on meanwhile.
    bool isSpinning = false;

    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    static const ResponseTable<SlotmachineController>& Answers();
    // Pushes the final balance when update_money, stops the shows, the reels and
    // auto-spin, and removes the panel.
    void Destroy(bool update_money);

    void BtSpinOnClick(platform::GameObject* go);
    void BtAutoSpinOnClick(platform::GameObject* go);
    void addLineOnClick(platform::GameObject* go);
    void minusLineOnClick(platform::GameObject* go);
    void addBetOnClick(platform::GameObject* go);
    void minusBetOnClick(platform::GameObject* go);
    void BtTopRankOnClick(platform::GameObject* go);
    void BtGuideOnClick(platform::GameObject* go);
    void CloseOnClick(platform::GameObject* go);
    void BoxBonusOnClick(platform::GameObject* go);

    // Stops the panel's steps and count-ups (Steps()); a count-up shows its last value.
    void ResetAllRoutine();
    void ResetAllItem();
    static void ClearGridChild(platform::GameObject* grid);
    void SetTablePay(const std::vector<int>& factor_arr);
    void SetBetInfo();
    void Spin1Turn(const std::vector<int>& line_1, const std::vector<int>& line_2,
                   const std::vector<int>& line_3);
    bool FreeSpinsPending() const {
        return static_cast<size_t>(mFree_spin_index) < mFree_spin_result.size();
    }

    LineSlotmachineController* Reels() const;
    // The object's own alpha (of its first widget or panel); 0 without one.
    static float GetAlphaOf(platform::GameObject* object);

  private:
    friend class CreateInstance<SlotmachineController>;
    SlotmachineController();

    void OnGetTableInfo(const platform::net::ParamObject& extParams);
    void OnLeaveRoom(const platform::net::ParamObject& extParams);
    void OnBet(const platform::net::ParamObject& extParams);
    void OnUpdateJackpot(const platform::net::ParamObject& extParams);
    void OnJackpotLog(const platform::net::ParamObject& extParams);

    void AddRoutine(platform::Routine routine);
    // Amounts with "." every three digits.
    static std::string Dots(int64_t money);
    void SetAutoSpin(bool on);
    void SendSpin();

    // The win show.
    platform::Routine SpinDoneCallBack();
    void ShowResult(const std::vector<int>& arr_line_win);
    void ShowLineWin();
    platform::Routine RepeatShowLineWin(float dTime, int count);
    platform::Routine ShowAnimationLineWin(float dTime);
    void ShowBonus();
    platform::Routine ShowResultBonus();
    platform::Routine ShowFreeSpinBonus();
    // After the show of a spin: the next free spin, or betting on again.
    platform::Routine AfterShow(bool showLines);
};
