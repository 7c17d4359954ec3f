#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "minigames/MiniGamePanel.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/routine/Routine.h"

// The side of a Tài Xỉu bet or result, as the server sends it.
enum TaiXiuSide { XIU = 0, TAI = 1 };

enum StateTaiXiu { INIT = 0, MATCH_PLAYING = 1, FINISH_MATCH = 2 };

// The Tài Xỉu panel: the sessions the server runs for everybody in its room, the bets on
// the two sides, the bowl with its dice and the optional peek, the history row and the
// player's bet log.
class MiniTaiXiuController : public MiniGamePanel<MiniTaiXiuController> {
  public:
    // Children of the panel.
    static constexpr const char* kTaiEmblem = "0.0.0";
    static constexpr const char* kTaiPlayers = "0.0.1";
    static constexpr const char* kTaiTotal = "0.0.2";
    static constexpr const char* kTaiButton = "0.0.3";
    static constexpr const char* kTaiOwnBet = "0.0.4";
    static constexpr const char* kXiuEmblem = "0.1.0";
    static constexpr const char* kXiuPlayers = "0.1.1";
    static constexpr const char* kXiuTotal = "0.1.2";
    static constexpr const char* kXiuButton = "0.1.3";
    static constexpr const char* kXiuOwnBet = "0.1.4";
    static constexpr const char* kBowl = "0.2";
    static constexpr const char* kCountdown = "0.2.0";
    static constexpr const char* kShaking = "0.2.1";
    static constexpr const char* kDice[3] = {"0.2.2", "0.2.3", "0.2.4"};
    static constexpr const char* kCover = "0.2.5";
    static constexpr const char* kPeekButton = "0.2.6";
    static constexpr const char* kSumBox = "0.2.7";
    static constexpr const char* kSumLabel = "0.2.7.0";
    static constexpr const char* kWinFloat = "0.2.8";
    static constexpr const char* kLoseFloat = "0.2.9";
    static constexpr const char* kRing = "0.2.10";
    static constexpr const char* kHistory = "0.3";
    static constexpr const char* kKeypad = "0.4";
    static constexpr const char* kClose = "0.5.0";
    static constexpr const char* kRules = "0.5.1";
    static constexpr const char* kLogButton = "0.5.2";
    static constexpr const char* kSession = "0.6";
    static constexpr const char* kToast = "0.7";
    static constexpr const char* kRulesBoard = "0.8";
    static constexpr const char* kLogBoard = "0.9";
    static constexpr const char* kLogGrid = "0.9.0.0";
    static constexpr const char* kLogRow = "0.9.0.1";

    static constexpr float TIME_SHOW_RESULT = 4.0f;
    static constexpr int MAX_HISTORY = 20;
    // How far the peek cover goes before the dice show.
    static constexpr float kCoverReveal = 280;

    StateTaiXiu mGameState = INIT;
    int resultDice1 = 0;
    int resultDice2 = 0;
    int resultDice3 = 0;
    int64_t moneyWin = 0;
    int64_t moneyReturn = 0;
    int64_t moneyLose = 0;
    bool isShowResult = false;
    int64_t currentSession = 0;
    int _sessionType = 0;
    int64_t _moneyExpectedBet = 0;
    bool _chooseBetTai = false;
    float _timeRemain = 0;
    float _timeRemainToStart = 0;
    float _timeRemainToStartConst = 0;
    bool isRunAnimi = false;
    bool isNan = false;
    float timeOutNan = 0;
    platform::net::ParamArray listHistory;

    // After the frame joined the room: the panel, the table information asked for.
    void Init(const platform::net::RoomHandle& room);
    void Update(float delta);
    static const ResponseTable<MiniTaiXiuController>& Answers();
    // With update, the balance goes to the other screens first. No request is sent.
    void Destroy(bool update);
    void ResetAllRoutine();

    // Buttons.
    void CloseButtonOnClick(platform::GameObject* go);
    void DatTaiOnClick(platform::GameObject* go);
    void DatXiuOnClick(platform::GameObject* go);
    void ButtonBetOnClick(platform::GameObject* go);
    void BtNanOnClick(platform::GameObject* go);
    void BtLogTaiXiuOnClick(platform::GameObject* go);
    void BtRuleOnClick(platform::GameObject* go);

    // The result show.
    void bowlAction();
    void showResultNan();
    void showResult();
    void hideResult();
    void RemoveTweenAlPhaTaiXiu();
    void ShowEffectWinLoseMoney();
    void ShowHistory();

    // "mm:ss" of the whole seconds left.
    static std::string GetTimeCountdown(float timeRemain);
    // A die the server sent, or none outside 1..6: it names a sprite.
    static std::optional<int> DieValue(int64_t value);
    // The sprite of a die, of a history entry's side.
    static std::string DiceSprite(int value);
    static const char* HistorySprite(int side);
    // The log row's result text: "3:5:6 14(Tài)".
    static std::string LogResultText(int dice1, int dice2, int dice3, int resultType);

  private:
    friend class CreateInstance<MiniTaiXiuController>;
    MiniTaiXiuController();

    // Answers, in the order they are tested.
    void OnTableInfo(const platform::net::ParamObject& extParams);
    void OnLeaveRoom(const platform::net::ParamObject& extParams);
    void OnUpdateMatch(const platform::net::ParamObject& extParams);
    void OnBet(const platform::net::ParamObject& extParams);
    void OnNewMatch(const platform::net::ParamObject& extParams);
    void OnFinishMatch(const platform::net::ParamObject& extParams);
    void OnResultMatch(const platform::net::ParamObject& extParams);
    void OnLogTaiXiu(const platform::net::ParamObject& extParams);

    // Betting.
    void OpenKeypad(bool tai);
    void changeNumberCuaDat();
    void CancelBet();
    void OkBet();
    void ResetSideButtons();

    void EndOfShaking();
    void ShowSysDialog(const std::string& message);
    void SetMoneyLabel(const char* path, int64_t money) const;
    void SetLiveTotals(const platform::net::ParamObject& extParams) const;
    // Takes the three dice of an answer; false (nothing kept) when one is not a die.
    bool TakeDice(const platform::net::ParamObject& extParams);
    // A delayed step of this panel (bowl, blink, floats), in Steps().
    void DelayStep(float seconds, Step step);
};
