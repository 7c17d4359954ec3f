// The slot machine's panel, its requests and its answers; the controls are in
// slotmachine/SlotmachineBet.cpp and the show after the reels stop in
// slotmachine/SlotmachineWinShow.cpp.
#include "minigames/SlotmachineController.h"

#include <algorithm>
#include <optional>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/ResourceManager.h"
#include "core/SystemDialogController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "minigames/slotmachine/SlotRules.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Grid.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kRefusalSeconds = 3;
// Limits how many jackpots an update copies into Config::__JACKPOT_SLOTMACHINE__, by position;
// m_JackPot has no such limit and is keyed by bet.
constexpr int kStoredJackpots = 3;

}  // namespace

// The reels' panel at depth + 1, the popups' at + 2; the free-spin effect has a panel of
// its own at + 3, so that it shows over the reels and stays below the next game's panel.
SlotmachineController::SlotmachineController()
    : MiniGamePanel("SlotmachineController", MiniGame::Slotmachine, {"0.0", "0.7", "0.8"}) {}

// The controller outlives its panels, so every opening has to reset by hand the spin, free-spin,
// bonus and auto-spin state that the previous panel may have left.
void SlotmachineController::Init(const platform::net::RoomHandle& room) {
    AudioManager::Instance().PlayBGMusicMiniGames("slot_bg");
    // Shows of an earlier panel never reach this one.
    ResetAllRoutine();
    // Without a panel there is nothing to bind or ask for; only the room handle is kept.
    if (OpenPanel(MiniGameTemplatePath("Slotmachine", "SlotmachinePanel"), room) == nullptr) {
        mRoom = room;
        return;
    }
    // Betting stays off until OnGetTableInfo has received at least one bet amount, so an early
    // press cannot bet with values that are not loaded yet.
    canBet = false;
    isSpinning = false;
    SendToRoom("slotmachine.slotmachine_get_table_info");
    Bind(kSpinButton, &SlotmachineController::BtSpinOnClick);
    Bind(kAutoSpinButton, &SlotmachineController::BtAutoSpinOnClick);
    Bind(kJackpotLogButton, &SlotmachineController::BtTopRankOnClick);
    Bind(kGuideButton, &SlotmachineController::BtGuideOnClick);
    Bind(kCloseButton, &SlotmachineController::CloseOnClick);
    // Entries left over from an earlier panel would make FreeSpinsPending() true and play free
    // spins that belong to an old spin.
    mFree_spin_result.clear();
    mFree_spin_index = 0;
    m_FreeSpinEffect = Child(kFreeSpinEffect);
    if (m_FreeSpinEffect) m_FreeSpinEffect->SetActive(false);
    m_MoneyJackPotCurrent = 0;
    // Destroy(true) pushes this value, so it must hold the current balance even if the player
    // closes the panel before any spin.
    mMoneyCurrentFinal = Config::__MONEY__;
    Bind(kAddLine, &SlotmachineController::addLineOnClick);
    Bind(kMinusLine, &SlotmachineController::minusLineOnClick);
    Bind(kAddBet, &SlotmachineController::addBetOnClick);
    Bind(kMinusBet, &SlotmachineController::minusBetOnClick);
    canClickBoxBonus = false;
    // -1 means no chest is chosen, since 0 to 2 are real chests.
    idBoxBonusSelect = -1;
    isAutoSpin = false;
    for (int chest = 0; chest < kChestCount; ++chest)
        Bind(std::string(kBonusBoard) + "." + std::to_string(chest),
             &SlotmachineController::BoxBonusOnClick);
}

// Answers come first because one of them may close the panel or stop auto-spin, and the test below
// must see that. Auto-spin then calls the spin button's handler every frame with a null object, so
// that handler must not rely on its argument.
void SlotmachineController::Update(float) {
    PollAnswers();
    if (isAutoSpin && IsPanelOpen()) BtSpinOnClick(nullptr);
}

// The keys are the command names without the "slotmachine." or "lobby." prefix that the requests
// carry. The table is built once, on the first call.
const ResponseTable<SlotmachineController>& SlotmachineController::Answers() {
    static const ResponseTable<SlotmachineController> table{{
        {"slotmachine_get_table_info", &SlotmachineController::OnGetTableInfo},
        {"slotmachine_leave_room", &SlotmachineController::OnLeaveRoom},
        {"slotmachine_bet", &SlotmachineController::OnBet},
        {"slotmachine_update_jackpot", &SlotmachineController::OnUpdateJackpot},
        {"slotmachine_jackpot_log", &SlotmachineController::OnJackpotLog},
    }};
    return table;
}

void SlotmachineController::OnGetTableInfo(const ParamObject& extParams) {
    SetTablePay(extParams.GetIntArray("factor_arr"));
    const auto bets = extParams.GetParamArray("bets_arr");
    const auto first = bets ? bets->GetParamObject(0) : nullptr;
    // Only the first level is used. A missing one becomes an empty object, so the reads below need
    // no null checks and the empty bet list ends the method early.
    const ParamObject level = first ? *first : ParamObject();
    (void)level.GetLong("money");
    m_Bet = level.GetIntArray("bets");
    // Sorting makes m_Bet[0] the lowest bet: {500, 100, 1000} becomes {100, 500, 1000} and the
    // panel starts at 100 on 20 lines.
    std::ranges::sort(m_Bet);
    m_JackPot.clear();
    if (const auto jackpots = level.GetParamArray("arr_jackpot"))
        for (size_t i = 0; i < jackpots->Size(); ++i)
            if (const auto entry = jackpots->GetParamObject(i))
                m_JackPot[entry->GetInt("bet")] = entry->GetLong("jackpot");
    // Without any level there is nothing to bet: betting stays off.
    if (m_Bet.empty()) return;
    m_BetCur = m_Bet[0];
    m_LineCur = kMaxLines;
    SetBetInfo();
    // A repeated table information during a spin leaves betting to the spin's show.
    if (!isSpinning) canBet = true;
}

// The server's answer to CloseOnClick, and the point where the panel really goes. The full balance
// is pushed, including winnings whose show was cut short.
void SlotmachineController::OnLeaveRoom(const ParamObject&) {
    Config::__TURN_ON_SLOTMACHINE__ = false;
    ResetAllRoutine();
    Destroy(true);
}

void SlotmachineController::OnBet(const ParamObject& extParams) {
    if (extParams.GetInt("can_bet") != 1) {
        SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("message"),
                                                         kRefusalSeconds);
        // The refused spin has ended: betting is on again, and auto-spin stops so that it
        // does not send a refused spin every frame.
        if (isSpinning) {
            isSpinning = false;
            canBet = true;
            SetAutoSpin(false);
        }
        // A refusal leaves the balance and the win fields of the previous spin untouched.
        return;
    }
    const int numberFreeSpin = extParams.GetInt("number_free_spin");
    const int64_t totalWin = extParams.GetInt("total_money_win");
    (void)extParams.GetInt("total_money_bonus");
    const std::vector<int> line_1 = extParams.GetIntArray("line_1");
    const std::vector<int> line_2 = extParams.GetIntArray("line_2");
    const std::vector<int> line_3 = extParams.GetIntArray("line_3");
    mMoney_win = extParams.GetInt("money_win");
    mMoney_bonus = extParams.GetInt("money_bonus");
    mArr_line_win = extParams.GetIntArray("arr_line_win");
    (void)extParams.GetInt("type");
    const int64_t money = extParams.GetLong("money");
    // The key is optional; falling back to 0 keeps an earlier spin's jackpot from being subtracted
    // and shown again.
    mMoney_win_jackpot =
        extParams.ContainsKey("money_win_jackpot") ? extParams.GetLong("money_win_jackpot") : 0;
    // Elsewhere on screen the balance leaves out the winnings until the show gives them.
    PushBalance(
        slot_rules::SubSaturated(slot_rules::SubSaturated(money, totalWin), mMoney_win_jackpot));
    // The full amount is kept for the end. With money 10500 and a total win of 500, 10000 is
    // pushed above and 10500 is held here, so closing the panel in the middle of the show still
    // gives the 500.
    mMoneyCurrentFinal = money;
    isSpinning = true;
    Spin1Turn(line_1, line_2, line_3);
    if (numberFreeSpin > 0) {
        // Index 0 with a filled list makes FreeSpinsPending() true: three entries are pending at
        // indices 0, 1 and 2, and done at 3.
        mFree_spin_index = 0;
        mFree_spin_result.clear();
        if (const auto entries = extParams.GetParamArray("free_spin_result"))
            for (size_t i = 0; i < entries->Size(); ++i)
                mFree_spin_result.push_back(entries->GetParamObject(i));
    }
}

void SlotmachineController::OnUpdateJackpot(const ParamObject& extParams) {
    // The update replaces the whole map: a bet it does not name loses its jackpot, and an update
    // without "arr_jackpot" leaves the map empty.
    m_JackPot.clear();
    if (const auto jackpots = extParams.GetParamArray("arr_jackpot")) {
        for (size_t i = 0; i < jackpots->Size(); ++i) {
            const auto entry = jackpots->GetParamObject(i);
            if (!entry) continue;
            m_JackPot[entry->GetInt("bet")] = entry->GetLong("jackpot");
            // The index counts skipped entries as well, so if entry 1 is null, slots 0 and 2 are
            // written and slot 1 keeps its old value.
            if (i < kStoredJackpots && i < Config::__JACKPOT_SLOTMACHINE__.size())
                Config::__JACKPOT_SLOTMACHINE__[i] = entry->GetLong("jackpot");
        }
    }
    // The stored jackpots are refreshed even while the panel is closed; only the labels need it
    // open.
    if (IsPanelOpen()) SetBetInfo();
}

void SlotmachineController::OnJackpotLog(const ParamObject& extParams) {
    // Old rows go before the checks, so an answer without "jackpots" leaves an empty list. The
    // template row is the grid's sibling, not its child, and survives the clearing.
    ClearGridChild(Child(kLogGrid));
    GameObject* grid = Child(kLogGrid);
    GameObject* row = Child(kLogRow);
    const auto jackpots = extParams.GetParamArray("jackpots");
    if (grid == nullptr || row == nullptr || !jackpots) return;
    auto& format = FormatMoney::Instance();
    for (size_t i = 0; i < jackpots->Size(); ++i) {
        const auto entry = jackpots->GetParamObject(i);
        if (!entry) continue;
        GameObject* copy = platform::Instantiate(*row, grid->transform());
        if (copy == nullptr) continue;
        SetLabelOn(ChildOf(copy, "0"),
                   format.formatDate(entry->GetLong("gen_date"), "yyy/MM/dd hh:mm:ss"));
        SetLabelOn(ChildOf(copy, "1"), entry->GetUtfString("fb_name"));
        SetLabelOn(ChildOf(copy, "2"), Dots(entry->GetInt("bet")));
        SetLabelOn(ChildOf(copy, "3"), Dots(entry->GetLong("money")));
        // Sets the row to its natural size under the grid, whatever scale the copy came with.
        copy->transform()->localScale = {1, 1, 1};
        copy->SetActive(true);
    }
    // One layout pass after the loop places all the rows together.
    if (auto* layout = grid->GetComponent<platform::ui::Grid>()) layout->Reposition();
}

void SlotmachineController::BtTopRankOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    // Goes to the lobby, not the room. The board fades in without waiting, so it shows its
    // previous rows until OnJackpotLog refills it.
    Connector::Instance().SendMessage("lobby.slotmachine_jackpot_log", ParamObject(), std::nullopt,
                                      false);
    Fade(kJackpotLogBoard, 1);
}

void SlotmachineController::BtGuideOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    Fade(kGuideBoard, 1);
}

void SlotmachineController::CloseOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    AudioManager::Instance().PlayBGMusicBySetting();
    // This only asks to leave; the panel stays until OnLeaveRoom handles the answer.
    SendToRoom("slotmachine.slotmachine_leave_room");
}

void SlotmachineController::Destroy(bool update_money) {
    // The pushed amount is the one from the last accepted spin, or the balance at Init if there
    // was none.
    if (update_money) PushBalance(mMoneyCurrentFinal);
    // Whoever closes the panel (its own close or the hub), nothing of its spin goes on:
    // the reels go with the panel, the shows and auto-spin stop here.
    ResetAllRoutine();
    SetAutoSpin(false);
    isSpinning = false;
    canBet = false;
    canClickBoxBonus = false;
    // The panel goes last, so that a count-up stopped above can still write its last value to its
    // label.
    DestroyScreen();
}

void SlotmachineController::ResetAllRoutine() {
    Steps().Stop();
}

void SlotmachineController::ResetAllItem() {
    if (LineSlotmachineController* reels = Reels())
        for (int line = 0; line < LineSlotmachineController::kLineCount; ++line)
            reels->ShowLines(line, false);
}

void SlotmachineController::ClearGridChild(GameObject* grid) {
    if (grid != nullptr) platform::DestroyChildren(grid->transform());
}

// Looked up afresh on each call, so it gives null once the panel is gone instead of a stale
// pointer.
LineSlotmachineController* SlotmachineController::Reels() const {
    GameObject* machine = Child(kMachine);
    return machine ? machine->GetComponent<LineSlotmachineController>() : nullptr;
}

// For example, 1234567 becomes "1.234.567".
std::string SlotmachineController::Dots(int64_t money) {
    return FormatMoney::Instance().formatAddChar(money, ".");
}

// Routines must be started through Steps(), because that is all ResetAllRoutine stops.
void SlotmachineController::AddRoutine(platform::Routine routine) {
    Steps().Start(std::move(routine));
}
