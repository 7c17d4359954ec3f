// The Tài Xỉu panel's life and its answers: the table information, the sessions, the
// result and the settlement.
#include "minigames/MiniTaiXiuController.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/MoneyCountUp.h"
#include "core/ResourceManager.h"
#include "minigames/DialogInMiniGameController.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamArray;
using platform::net::ParamObject;

namespace {

constexpr float kToastSeconds = 3;

// Puts a player count in brackets: 12 gives "(12)", the same form as the "(0)" that OnNewMatch
// writes.
std::string Count(int players) {
    return "(" + std::to_string(players) + ")";
}

}  // namespace

MiniTaiXiuController::MiniTaiXiuController()
    : MiniGamePanel("MiniTaiXiuController", MiniGame::TaiXiu, {"0.9.0"}) {}

// The table is built on the first call and shared by later ones. Its keys are the bare command
// names, without the "minigame_taixiu." prefix that the requests in this class carry.
const ResponseTable<MiniTaiXiuController>& MiniTaiXiuController::Answers() {
    static const ResponseTable<MiniTaiXiuController> table{{
        {"minigame_taixiu_get_table_info", &MiniTaiXiuController::OnTableInfo},
        {"minigame_taixiu_leave_room", &MiniTaiXiuController::OnLeaveRoom},
        {"minigame_taixiu_update_match", &MiniTaiXiuController::OnUpdateMatch},
        {"minigame_taixiu_bet", &MiniTaiXiuController::OnBet},
        {"minigame_taixiu_new_match", &MiniTaiXiuController::OnNewMatch},
        {"minigame_taixiu_finish_match", &MiniTaiXiuController::OnFinishMatch},
        {"minigame_taixiu_result_match", &MiniTaiXiuController::OnResultMatch},
        {"get_log_taixiu", &MiniTaiXiuController::OnLogTaiXiu},
    }};
    return table;
}

// Opens the panel and asks for the table information; OnTableInfo later fills in the session, the
// times and the totals. When the panel cannot be opened nothing is sent, bound or reset.
void MiniTaiXiuController::Init(const platform::net::RoomHandle& room) {
    if (OpenPanel(MiniGameTemplatePath("TaiXiu", "TaiXiuPanel"), room) == nullptr) return;
    mGameState = INIT;
    SendToRoom("minigame_taixiu.minigame_taixiu_get_table_info");

    Bind(kClose, &MiniTaiXiuController::CloseButtonOnClick);
    BindChildren(kKeypad, &MiniTaiXiuController::ButtonBetOnClick);
    Bind(kTaiButton, &MiniTaiXiuController::DatTaiOnClick);
    Bind(kXiuButton, &MiniTaiXiuController::DatXiuOnClick);
    Bind(kPeekButton, &MiniTaiXiuController::BtNanOnClick);
    Bind(kLogButton, &MiniTaiXiuController::BtLogTaiXiuOnClick);
    Bind(kRules, &MiniTaiXiuController::BtRuleOnClick);
    SetActive(kKeypad, false);

    // The controller outlives its panel, so what an earlier opening left behind has to be cleared
    // by hand. The peek, for instance, is off again after each opening.
    _moneyExpectedBet = 0;
    isRunAnimi = false;
    isNan = false;
    timeOutNan = 0;
    _sessionType = -1;
    _chooseBetTai = true;
    listHistory = ParamArray();
    hideResult();
}

// Runs the answers first and then three independent timers: the betting countdown, the peek limit
// and the ring that counts down to the next session.
void MiniTaiXiuController::Update(float delta) {
    if (!IsPanelOpen()) return;
    // Answers come before the timers, so a time that an answer sets in this frame is already
    // reduced by this frame's delta.
    PollAnswers();
    // An answer may have closed the panel; the timers below touch it.
    if (!IsPanelOpen()) return;

    // A running countdown means betting is open, so a result still on the bowl is cleared. The
    // frame that crosses zero hides the label itself, because this block is not entered again
    // afterwards.
    if (_timeRemain > 0) {
        if (isShowResult) hideResult();
        _timeRemain -= delta;
        SetActive(kCountdown, true);
        SetLabel(kCountdown, GetTimeCountdown(_timeRemain));
        if (_timeRemain <= 0) SetActive(kCountdown, false);
    }

    // The peek ends when the cover has been moved far enough or its time is up. The axes are
    // tested separately: an offset of (300, 0) reveals the dice, (200, 200) does not. Without a
    // cover the position reads as zero, so the time limit alone ends the peek.
    if (timeOutNan > 0 && isNan) {
        timeOutNan -= delta;
        GameObject* cover = Child(kCover);
        const platform::Vector3 at =
            cover ? cover->transform()->localPosition : platform::Vector3{};
        if (std::fabs(at.x) > kCoverReveal || std::fabs(at.y) > kCoverReveal || timeOutNan <= 0) {
            // showResult sets timeOutNan to 0, which keeps this block from running again for the
            // same result.
            showResult();
            if (cover != nullptr) {
                cover->SetActive(false);
                cover->transform()->localPosition = {0, 0, 0};
            }
        }
    }

    // The ring's fill is the share of the wait that is left: 5 of 20 seconds gives 0.25. Testing
    // the full length as well keeps the division away from zero.
    if (_timeRemainToStart > 0 && _timeRemainToStartConst > 0) {
        _timeRemainToStart -= delta;
        if (GameObject* ring = Child(kRing)) {
            if (auto* sprite = ring->GetComponent<platform::ui::Sprite>())
                sprite->SetFillAmount(_timeRemainToStart / _timeRemainToStartConst);
            ring->SetActive(_timeRemainToStart >= 0);
        }
    }
}

// The balance is pushed and the delayed steps are stopped before the screen goes, so no step is
// left waiting for objects of this panel.
void MiniTaiXiuController::Destroy(bool update) {
    if (update) PushBalance(Config::__MONEY__);
    ResetAllRoutine();
    DestroyScreen();
}

// Cancels what DelayStep has queued: the end of the shaking, the end of the blink and the removal
// of a float. A cancelled shake leaves isRunAnimi set; Init clears it.
void MiniTaiXiuController::ResetAllRoutine() {
    Steps().Stop();
}

void MiniTaiXiuController::DelayStep(float seconds, Step step) {
    // Stopped by ResetAllRoutine, and by the next Init when the panel went with the UI
    // panel (the return to the login screen); a step already due finds no panel.
    Delay(seconds, [this, step = std::move(step)] {
        if (IsPanelOpen()) step();
    });
}

// While the bowl shakes, a press makes its sound and does nothing else. Otherwise the leave
// request goes out and the panel closes at once, without waiting for the answer, which is why
// OnLeaveRoom has nothing to do.
void MiniTaiXiuController::CloseButtonOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // One leave per panel: a press that reaches a closed panel sends nothing.
    if (isRunAnimi || !IsPanelOpen()) return;
    LeaveRoom("minigame_taixiu.minigame_taixiu_leave_room");
    Destroy(true);
}

// The message is dropped silently when the panel has no toast object or the object has no dialog
// component.
void MiniTaiXiuController::ShowSysDialog(const std::string& message) {
    GameObject* toast = Child(kToast);
    if (auto* dialog = toast ? toast->GetComponent<DialogInMiniGameController>() : nullptr)
        dialog->ShowSysDialog(message, kToastSeconds);
}

void MiniTaiXiuController::SetMoneyLabel(const char* path, int64_t money) const {
    SetLabel(path, FormatMoney::Instance().formatAddChar(money, "."));
}

// Writes the player counts and money totals of both sides. The player's own bets are separate
// labels and stay as they are.
void MiniTaiXiuController::SetLiveTotals(const ParamObject& extParams) const {
    SetLabel(kTaiPlayers, Count(extParams.GetInt("tut")));
    SetMoneyLabel(kTaiTotal, extParams.GetLong("tmt"));
    SetLabel(kXiuPlayers, Count(extParams.GetInt("tux")));
    SetMoneyLabel(kXiuTotal, extParams.GetLong("tmx"));
}

// The range is tested on the 64-bit value before the cast, so the narrowing cannot turn a large
// number into a valid die. 6 is returned as 6; 0 and 7 give none.
std::optional<int> MiniTaiXiuController::DieValue(int64_t value) {
    if (value < 1 || value > 6) return std::nullopt;
    return static_cast<int>(value);
}

// All three dice are checked before the first is stored, so the fields never mix two results. With
// 3, 0, 5 the previous dice stay untouched.
bool MiniTaiXiuController::TakeDice(const ParamObject& extParams) {
    const auto d1 = DieValue(extParams.GetInt("d1"));
    const auto d2 = DieValue(extParams.GetInt("d2"));
    const auto d3 = DieValue(extParams.GetInt("d3"));
    if (!d1 || !d2 || !d3) return false;
    resultDice1 = *d1;
    resultDice2 = *d2;
    resultDice3 = *d3;
    return true;
}

// Brings a freshly opened panel to the state of the running session. "imp" decides what "tr"
// means: the betting time left when true, the wait for the next session when false.
void MiniTaiXiuController::OnTableInfo(const ParamObject& extParams) {
    hideResult();
    _sessionType = -1;
    currentSession = extParams.GetLong("im");
    if (extParams.GetBool("imp")) {
        mGameState = MATCH_PLAYING;
        _timeRemain = static_cast<float>(extParams.GetInt("tr"));
    } else {
        mGameState = FINISH_MATCH;
        // The dice of the session that ended are kept, not shown; ones that are no dice
        // are not kept.
        TakeDice(extParams);
        moneyReturn = moneyLose = moneyWin = 0;
        // Both fields get the same value, so the ring starts full and Update empties it from
        // there.
        _timeRemainToStart = _timeRemainToStartConst = static_cast<float>(extParams.GetInt("tr"));
        _timeRemain = 0;
        // A countdown left from an earlier opening would stand still on the bowl.
        SetActive(kCountdown, false);
        SetActive(kKeypad, false);
    }
    _moneyExpectedBet = 0;

    SetLabel(kSession, "#" + std::to_string(currentSession));
    SetLabel(kTaiPlayers, Count(extParams.GetInt("tut")));
    SetMoneyLabel(kTaiTotal, extParams.GetLong("tmt"));
    SetLabel(kTaiButton, "Đặt Tài");
    SetMoneyLabel(kTaiOwnBet, extParams.GetLong("tmbt"));
    SetLabel(kXiuPlayers, Count(extParams.GetInt("tux")));
    SetMoneyLabel(kXiuTotal, extParams.GetLong("tmx"));
    SetLabel(kXiuButton, "Đặt Xỉu");
    SetMoneyLabel(kXiuOwnBet, extParams.GetLong("tmbx"));

    // The balance is stored here without being pushed to the other screens.
    Config::__MONEY__ = extParams.GetLong("m");

    listHistory = ParamArray();
    if (const auto history = extParams.GetParamArray("hs")) {
        // The limit counts accepted entries, not the ones read. If the first 2 of 25 are skipped,
        // those at index 2 to 21 are kept. The order is preserved, and showResult relies on the
        // newest entry being last.
        for (size_t i = 0; i < history->Size() && listHistory.Size() < MAX_HISTORY; ++i) {
            const auto entry = history->GetParamObject(i);
            // An entry that is no object, or names no side, draws nothing.
            if (!entry) continue;
            const int side = entry->GetInt("t");
            if (side != TAI && side != XIU) continue;
            listHistory.AddParamObject(*entry);
        }
    }
    ShowHistory();
}

void MiniTaiXiuController::OnLeaveRoom(const ParamObject&) {}

void MiniTaiXiuController::OnUpdateMatch(const ParamObject& extParams) {
    SetLiveTotals(extParams);
}

// Starts the betting of a new session. A positive _timeRemain is what makes Update show and run
// the countdown.
void MiniTaiXiuController::OnNewMatch(const ParamObject& extParams) {
    hideResult();
    // The winner's blink can last up to 7 seconds, so it is ended here in case it is still running
    // from the previous session.
    RemoveTweenAlPhaTaiXiu();
    mGameState = MATCH_PLAYING;
    _timeRemain = static_cast<float>(extParams.GetInt("t"));
    currentSession = extParams.GetLong("im");
    SetLabel(kSession, "#" + std::to_string(currentSession));
    for (const char* players : {kTaiPlayers, kXiuPlayers}) SetLabel(players, "(0)");
    for (const char* money : {kTaiTotal, kTaiOwnBet, kXiuTotal, kXiuOwnBet}) SetLabel(money, "0");
    SetLabel(kTaiButton, "Đặt Tài");
    SetLabel(kXiuButton, "Đặt Xỉu");
    _sessionType = -1;
    SetActive(kSumBox, false);
}

// Settles the session for this player. The win and loss amounts are stored without being shown;
// ShowEffectWinLoseMoney reads them when showResult runs.
void MiniTaiXiuController::OnFinishMatch(const ParamObject& extParams) {
    mGameState = FINISH_MATCH;
    const int64_t tmb = extParams.GetLong("tmb");
    const int bt = extParams.GetInt("bt");
    moneyWin = extParams.GetLong("mw");
    moneyReturn = extParams.GetLong("mr");
    moneyLose = extParams.GetLong("ml");
    // What is pushed now is the old balance plus the returned money: 1000 with 200 returned shows
    // 1200. The server's new balance is stored further down and pushed by showResult, so the other
    // screens do not give the outcome away before the dice.
    PushBalance(AddSaturated(moneyReturn, Config::__MONEY__));
    if (moneyReturn >= 1) {
        const auto& money = FormatMoney::Instance();
        ShowSysDialog("Trả lại " + money.formatAddChar(moneyReturn, ".") +
                      (bt == TAI ? " từ cửa Tài" : " từ cửa Xỉu"));
        // The own-bet label drops to what stayed in play: a bet of 50000 with 20000 returned shows
        // 30000.
        const int64_t kept = AddSaturated(tmb, -moneyReturn);
        if (kept >= 1) SetMoneyLabel(bt == TAI ? kTaiOwnBet : kXiuOwnBet, kept);
    }
    Config::__MONEY__ = extParams.GetLong("m");
    _timeRemain = 0;
    // Update hides the label only while _timeRemain is above zero, so setting the time to 0 needs
    // this explicit hide.
    SetActive(kCountdown, false);
}

void MiniTaiXiuController::OnResultMatch(const ParamObject& extParams) {
    // Dice that are not 1 to 6 name no sprite and no side: the session's betting still
    // ends, but nothing of a result is shown for it.
    const bool dice = TakeDice(extParams);
    // This also zeroes the win, return and loss amounts. A settlement is therefore floated only if
    // OnFinishMatch runs after this answer and before showResult.
    hideResult();
    SetActive(kKeypad, false);
    SetLiveTotals(extParams);
    // Started after hideResult, which would otherwise hide what the bowl is about to show. The
    // dice themselves appear when the shaking ends.
    if (dice) bowlAction();
    _timeRemain = 0;
    SetActive(kCountdown, false);
}
