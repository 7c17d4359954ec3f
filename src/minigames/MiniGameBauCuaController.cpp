// The Bầu Cua panel and its protocol: the table information, the matches the server runs
// for the room, the settlement, the two clocks, the rule board and the close.
#include "minigames/MiniGameBauCuaController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/ResourceManager.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "platform/scene/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

// At most this many unit bets are taken from the table information, however many the server sends.
constexpr int kChipCount = 5;
// Seconds between the reset of a match and the shake of the bowl.
constexpr float kShakeDelay = 1.5f;

std::string Amount(int64_t money) {
    return FormatMoney::Instance().formatAddChar(money, ",");
}

// The whole seconds of a clock, for its texts; a server's huge time stays in range.
int WholeSeconds(float seconds) {
    // Converting a float beyond the range of int is undefined, so the value is clamped first; 1e9
    // still fits. The fraction is dropped: 12.9 gives 12, and a negative clock gives 0.
    constexpr float kLongest = 1e9f;
    return static_cast<int>(std::clamp(seconds, 0.0f, kLongest));
}

void SetText(GameObject* object, const std::string& text) {
    ScreenBase::SetLabelOn(object, text);
}

}  // namespace

// A null parent counts as having no children, which lets NthChild take the result of another
// NthChild without a check between them.
int MiniGameBauCuaController::ChildCount(const GameObject* parent) {
    return parent ? parent->transform()->childCount() : 0;
}

// Null for a null parent or an index out of range, so callers can pass -1 to mean "no such child".
GameObject* MiniGameBauCuaController::NthChild(const GameObject* parent, int index) {
    if (index < 0 || index >= ChildCount(parent)) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

MiniGameBauCuaController::MiniGameBauCuaController()
    : MiniGamePanel("MiniGameBauCuaController", MiniGame::BauCua, {}) {}

const ResponseTable<MiniGameBauCuaController>& MiniGameBauCuaController::Answers() {
    // Built on the first call and shared afterwards. An answer needs its row here to be tied to
    // its handler.
    static const ResponseTable<MiniGameBauCuaController> table{{
        {"baucua_get_table_info", &MiniGameBauCuaController::OnGetTableInfo},
        {"baucua_new_match", &MiniGameBauCuaController::OnNewMatch},
        {"baucua_result_match", &MiniGameBauCuaController::OnResultMatch},
        {"baucua_finish_match", &MiniGameBauCuaController::OnFinishMatch},
        {"baucua_bet", &MiniGameBauCuaController::OnBet},
        {"baucua_update_match", &MiniGameBauCuaController::OnUpdateMatch},
        {"baucua_leave_room", &MiniGameBauCuaController::OnLeaveRoom},
    }};
    return table;
}

void MiniGameBauCuaController::Init(const platform::net::RoomHandle& room) {
    GameObject* panel = OpenPanel(MiniGameTemplatePath("BauCua", "BauCuaPanel"), room);
    if (panel == nullptr) return;
    // Sent before the board's parts are looked up; the answer is taken by the poll in Update,
    // which waits until bauCuaBehaviour is set.
    SendToRoom("baucua.baucua_get_table_info");
    bauCuaBehaviour = panel->GetComponent<BauCuaBehaviour>();
    if (!bauCuaBehaviour) return;
    const BauCuaBehaviour& b = *bauCuaBehaviour;
    const auto onClick = [this](GameObject* object,
                                void (MiniGameBauCuaController::*click)(GameObject*)) {
        if (object == nullptr) return;
        // The handler keeps a plain pointer to this controller, so the controller has to outlive
        // the buttons.
        platform::ui::EventListener::Get(object)->onClick = [this, click](GameObject* go) {
            (this->*click)(go);
        };
    };
    for (int i = 0; i < ChildCount(b.listBtBet.Get()); ++i)
        onClick(NthChild(b.listBtBet.Get(), i), &MiniGameBauCuaController::ButtonBetOnClick);
    for (GameObject* symbol : SymbolButtons())
        onClick(symbol, &MiniGameBauCuaController::BetBauCuaOnClick);
    onClick(b.btClose.Get(), &MiniGameBauCuaController::CloseButtonOnClick);
    onClick(b.btRule.Get(), &MiniGameBauCuaController::ButtonRuleOnClick);
    // Both rule buttons share one handler, which toggles the board.
    onClick(b.btCloseRule.Get(), &MiniGameBauCuaController::ButtonRuleOnClick);
}

void MiniGameBauCuaController::Update(float delta) {
    // Without the behaviour component no answers are polled and the clocks stand still.
    if (!IsPanelOpen() || !bauCuaBehaviour) return;
    // Answers come before the countdown, so a clock set by one of them loses this frame's delta at
    // once and is shown in the same frame.
    PollAnswers();
    time_remain -= delta;
    time_finish -= delta;
    ShowClocks();
}

void MiniGameBauCuaController::ShowClocks() const {
    if (!bauCuaBehaviour) return;
    const BauCuaBehaviour& b = *bauCuaBehaviour;
    const auto& utils = UtilsFunction::Instance();
    std::string clock, notice;
    // The betting clock has priority over the wait for the next match. With time_remain at -1 and
    // time_finish at 7.8 the clock text is empty and the notice counts 7 seconds; with both run
    // out, both texts are cleared. The clocks may sink below zero, since only values above it
    // count.
    if (time_remain > 0) {
        clock = utils.FormatClock(WholeSeconds(time_remain));
        notice = "Mời bạn chọn cửa để đặt cược!";
    } else if (time_finish > 0) {
        notice = "Ván chơi mới sẽ diễn ra sau " + utils.GetTimeBySecond(WholeSeconds(time_finish));
    }
    if (b.lbTimeRemain) b.lbTimeRemain->SetText(clock);
    if (b.lbNoti) b.lbNoti->SetText(notice);
}

void MiniGameBauCuaController::Destroy() {
    DestroyScreen();
    // Dropping the reference makes Update, ShowClocks and a shake still waiting in Delay return
    // early.
    bauCuaBehaviour = nullptr;
}

// Writes one amount per betting area into the given child: 0 for the player's own bets, 1 for the
// totals.
void MiniGameBauCuaController::ShowBetLabels(int child, const std::vector<int64_t>& amounts) const {
    if (!bauCuaBehaviour) return;
    GameObject* areas = bauCuaBehaviour->cuaDat.Get();
    // Limited by the amounts, the symbols and the template's areas. A short list leaves the
    // remaining labels as they were, and an empty one changes nothing.
    const int n = std::min({static_cast<int>(amounts.size()), MAX_ITEM, ChildCount(areas)});
    for (int i = 0; i < n; ++i) SetText(NthChild(NthChild(areas, i), child), Amount(amounts[i]));
}

void MiniGameBauCuaController::ShowHistory(const ParamObject& extParams) {
    // Stored before the panel is checked, so the history is kept even when there is no board to
    // show it on.
    mHistory = extParams.GetParamArray("history");
    if (!bauCuaBehaviour || !mHistory) return;
    const BauCuaBehaviour& b = *bauCuaBehaviour;
    GameObject* rows = b.historyMatch.Get();
    const int n = std::min(static_cast<int>(mHistory->Size()), ChildCount(rows));
    for (int r = 0; r < n; ++r) {
        // The first n entries are shown in reverse: with 10 entries and 8 rows, row 0 takes entry
        // 7 and row 7 takes entry 0, while entries 8 and 9 are not shown.
        const auto entry = mHistory->GetParamObject(static_cast<size_t>(n - 1 - r));
        if (!entry) continue;
        const std::vector<int> faces = entry->GetIntArray("result");
        for (int k = 0; k < 3 && k < static_cast<int>(faces.size()); ++k) {
            // A face the server gives outside the six symbols keeps what the row showed.
            GameObject* face =
                NthChild(b.listTextureItems.Get(), IsBauCuaSymbol(faces[k]) ? faces[k] : -1);
            auto* picture = face ? face->GetComponent<platform::ui::Texture>() : nullptr;
            GameObject* cell = NthChild(NthChild(rows, r), k);
            auto* shown = cell ? cell->GetComponent<platform::ui::Texture>() : nullptr;
            if (picture && shown) shown->CopyPictureFrom(*picture);
        }
    }
}

// Brings a freshly opened panel to the room's current state: bets, history, chips and balance
// first, then either the running betting time or the last result with the wait for the next match.
void MiniGameBauCuaController::OnGetTableInfo(const ParamObject& extParams) {
    ShowBetLabels(0, extParams.GetLongArray("bets"));
    ShowBetLabels(1, extParams.GetLongArray("total_bets"));
    ShowHistory(extParams);

    const std::vector<int> units = extParams.GetIntArray("unit_bets");
    const int n = std::min(static_cast<int>(units.size()), kChipCount);
    // Fewer units than chips leave the later entries of unitBets unchanged.
    for (int i = 0; i < n; ++i) unitBets[static_cast<size_t>(i)] = units[static_cast<size_t>(i)];
    GameObject* chips = bauCuaBehaviour ? bauCuaBehaviour->listBtBet.Get() : nullptr;
    // Limited again by the template: 5 units on a board with 4 chips rename 4. The name and the
    // amount label are set together so that they agree.
    for (int i = 0; i < std::min(n, ChildCount(chips)); ++i) {
        GameObject* chip = NthChild(chips, i);
        chip->SetName(std::to_string(unitBets[static_cast<size_t>(i)]));
        SetText(NthChild(chip, 1), Amount(unitBets[static_cast<size_t>(i)]));
    }
    // Preselects the second chip through its own click handler, after the chips have received
    // their new names.
    if (GameObject* second = NthChild(chips, 1)) ButtonBetOnClick(second);

    PushBalance(extParams.GetLong("money"));
    if (bauCuaBehaviour && bauCuaBehaviour->lbIdMatch)
        bauCuaBehaviour->lbIdMatch->SetText("#" + std::to_string(extParams.GetLong("id_match")));

    if (extParams.GetBool("is_playing")) {
        time_remain = static_cast<float>(extParams.GetInt("time_remain"));
        mGameState = STATE_BET;
        // While bets are open there are no dice to take over, so the result part below is skipped.
        return;
    }
    const std::vector<int> items = extParams.GetIntArray("items");
    // A die absent from a short list becomes -1, which is no valid child index.
    const auto item = [&](size_t i) { return i < items.size() ? items[i] : -1; };
    mDice1 = item(0);
    mDice2 = item(1);
    mDice3 = item(2);
    time_finish = static_cast<float>(extParams.GetInt("time_finish"));
    // Joined with at least two seconds of the result left: it is worth showing.
    if (extParams.GetInt("time_finish") >= 2) ShowResult();
    mGameState = STATE_FINISH;
}

// Starts the betting phase: the new clock is set, and ResetMatch clears the labels and may
// schedule the shake of the bowl.
void MiniGameBauCuaController::OnNewMatch(const ParamObject& extParams) {
    if (bauCuaBehaviour && bauCuaBehaviour->lbIdMatch)
        bauCuaBehaviour->lbIdMatch->SetText("#" + std::to_string(extParams.GetLong("id_match")));
    time_remain = static_cast<float>(extParams.GetInt("time_remain"));
    ResetMatch();
    mGameState = STATE_BET;
}

void MiniGameBauCuaController::OnResultMatch(const ParamObject& extParams) {
    const std::vector<int> items = extParams.GetIntArray("items");
    const auto item = [&](size_t i) { return i < items.size() ? items[i] : -1; };
    mDice1 = item(0);
    mDice2 = item(1);
    mDice3 = item(2);
    ShowBetLabels(1, extParams.GetLongArray("total_bets"));
    ShowHistory(extParams);
    // Called without arguments, so the three dice fields have to be filled before it.
    ShowResult();
    mGameState = STATE_FINISH;
    // Ends the betting clock at once, even if the local countdown still had seconds left.
    time_remain = 0;
}

// The settlement for this player: the new balance, then a popup with the result and the money won.
void MiniGameBauCuaController::OnFinishMatch(const ParamObject& extParams) {
    PushBalance(extParams.GetLong("money"));
    mGameState = STATE_FINISH;
    // The popup lives beside the panel, so it plays to its end when the panel closes.
    MoneyWinMiniGameController::Open(extParams.GetIntArray("result"),
                                     extParams.GetLong("total_money_win"));
    time_remain = 0;
}

void MiniGameBauCuaController::OnBet(const ParamObject& extParams) {
    // The server's figures replace the balance and the player's own bets. A refusal changes
    // neither and shows the server's reason.
    if (extParams.GetBool("is_success")) {
        PushBalance(extParams.GetLong("money_remain"));
        ShowBetLabels(0, extParams.GetLongArray("bets"));
    } else {
        SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("reason"), 3);
    }
    platform::log::Debug(extParams.Dump());
}

void MiniGameBauCuaController::OnUpdateMatch(const ParamObject& extParams) {
    // Only the totals change here; the player's own bets come with the answer to a bet.
    ShowBetLabels(1, extParams.GetLongArray("total_bets"));
}

// Nothing is left to do: CloseButtonOnClick destroys the panel without waiting for this answer.
void MiniGameBauCuaController::OnLeaveRoom(const ParamObject&) {}

// Sets both labels of each area back to zero every time; the pulse, the dice and the bowl are
// touched only when addScalePulse is set.
void MiniGameBauCuaController::ResetMatch() {
    if (bauCuaBehaviour) {
        GameObject* areas = bauCuaBehaviour->cuaDat.Get();
        for (int i = 0; i < ChildCount(areas); ++i) {
            SetText(NthChild(NthChild(areas, i), 0), "0");
            SetText(NthChild(NthChild(areas, i), 1), "0");
        }
    }
    if (!addScalePulse) return;
    RemoveScalePulseCuaDat();
    // The flag stays true through the delay and is lowered just before the shake animation plays.
    if (bauCuaBehaviour && bauCuaBehaviour->animXocDia)
        bauCuaBehaviour->animXocDia->SetBool("reset", true);
    Delay(kShakeDelay, [this] {
        // The panel may have been closed during the 1.5 seconds, so the reference is checked again
        // when the delay ends.
        if (!bauCuaBehaviour) return;
        const BauCuaBehaviour& b = *bauCuaBehaviour;
        // The dice are hidden here rather than at the reset, so the previous faces stay until the
        // shake begins.
        for (const auto* dice : {&b.textureDice1, &b.textureDice2, &b.textureDice3})
            if (*dice) (*dice)->gameObject()->SetActive(false);
        AudioManager::Instance().PlaySound("xocdia_shuffle");
        if (b.animXocDia) {
            b.animXocDia->SetBool("reset", false);
            b.animXocDia->Play("BauCuaAnim");
        }
    });
    // Cleared now, not in the delayed step, so another reset within the 1.5 seconds does not
    // schedule a second shake.
    addScalePulse = false;
}

void MiniGameBauCuaController::ButtonRuleOnClick(GameObject*) {
    if (bauCuaBehaviour && bauCuaBehaviour->boardRule) {
        GameObject* board = bauCuaBehaviour->boardRule.Get();
        board->SetActive(!board->activeSelf());
    }
    AudioManager::Instance().PlaySound("Button_Click");
}

void MiniGameBauCuaController::CloseButtonOnClick(GameObject*) {
    // The room is left while the screen still stands; Destroy comes last.
    LeaveRoom("baucua.baucua_leave_room");
    AudioManager::Instance().PlaySound("Button_Click");
    Destroy();
}
