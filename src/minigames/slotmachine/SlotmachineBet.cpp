// The slot machine's controls: spin, auto-spin, lines and bet levels, their labels, the
// start of one spin on the reels, and the pay table.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/FormatMoney.h"
#include "core/MoneyCountUp.h"
#include "minigames/SlotmachineController.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "minigames/slotmachine/SlotRules.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

// The time in seconds that the jackpot label takes to count to its new amount.
constexpr float kJackpotCount = 2.0f;

}  // namespace

// A call with a null object goes the same way as a click but makes no sound. A click is heard even
// when the spin is then refused.
void SlotmachineController::BtSpinOnClick(GameObject* go) {
    if (go != nullptr) AudioManager::Instance().PlaySound("slot_button");
    // SendSpin clears canBet and AfterShow sets it again, so a press while a spin is still being
    // played out sends nothing.
    if (!canBet) return;
    // Free spins play by themselves.
    if (FreeSpinsPending()) return;
    SendSpin();
}

// Checks nothing itself, so the caller must have tested canBet and the pending free spins. Both
// flags change before the request leaves, so a second press cannot send a second bet for the same
// spin.
void SlotmachineController::SendSpin() {
    canBet = false;
    isSpinning = true;
    ParamObject bet;
    bet.PutInt("bet_money", m_BetCur);
    bet.PutInt("bet_number_lines", m_LineCur);
    SendToRoom("slotmachine.slotmachine_bet", bet);
}

void SlotmachineController::BtAutoSpinOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    SetAutoSpin(!isAutoSpin);
}

// Sets the flag and swaps the two buttons, of which one is shown at a time. It starts no spin
// itself.
void SlotmachineController::SetAutoSpin(bool on) {
    isAutoSpin = on;
    SetActive(kAutoSpinOff, !on);
    SetActive(kAutoSpinOn, on);
}

void SlotmachineController::addLineOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    // The count wraps within 1 to kMaxLines: one more than kMaxLines gives 1, and minusLineOnClick
    // goes from 1 back to kMaxLines.
    m_LineCur = m_LineCur + 1 > kMaxLines ? 1 : m_LineCur + 1;
    if (LineSlotmachineController* reels = Reels()) reels->EnableLines(m_LineCur);
    SetBetInfo();
}

void SlotmachineController::minusLineOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    m_LineCur = m_LineCur - 1 < 1 ? kMaxLines : m_LineCur - 1;
    if (LineSlotmachineController* reels = Reels()) reels->EnableLines(m_LineCur);
    SetBetInfo();
}

void SlotmachineController::addBetOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    // The level is found by its value. A bet that is not in the list, or an empty list, changes
    // nothing, and this keeps front() off an empty list. With levels 100, 500 and 1000, a press at
    // 1000 goes round to 100.
    const auto at = std::ranges::find(m_Bet, m_BetCur);
    if (at == m_Bet.end()) return;
    m_BetCur = std::next(at) == m_Bet.end() ? m_Bet.front() : *std::next(at);
    SetBetInfo();
}

void SlotmachineController::minusBetOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("slot_button");
    const auto at = std::ranges::find(m_Bet, m_BetCur);
    if (at == m_Bet.end()) return;
    m_BetCur = at == m_Bet.begin() ? m_Bet.back() : *std::prev(at);
    SetBetInfo();
}

void SlotmachineController::SetBetInfo() {
    SetLabel(kLineLabel, std::to_string(m_LineCur));
    SetLabel(kBetLabel, Dots(m_BetCur));
    // Widened before multiplying: 200,000,000 on 20 lines is 4,000,000,000, more than a 32-bit int
    // holds.
    SetLabel(kTotalBetLabel, Dots(static_cast<int64_t>(m_BetCur) * m_LineCur));
    const auto jackpot = m_JackPot.find(m_BetCur);
    // A bet level without a jackpot entry keeps the amount shown before.
    if (jackpot == m_JackPot.end()) return;
    GameObject* label = Child(kJackpotLabel);
    platform::Ref<platform::ui::Label> ref =
        label ? label->GetComponent<platform::ui::Label>() : nullptr;
    // The count takes a start and a difference, not a target: from 5,000 to 3,000 the difference
    // is -2,000.
    CountMoneyUpIn(Steps(), ref, m_MoneyJackPotCurrent,
                   slot_rules::SubSaturated(jackpot->second, m_MoneyJackPotCurrent), kJackpotCount,
                   ".", false);
    // Stored at once, not when the count ends, so the next change starts from this amount.
    m_MoneyJackPotCurrent = jackpot->second;
}

// The win, bonus and line fields must be set before this call, because SpinDoneCallBack reads them
// once the reels have stopped.
void SlotmachineController::Spin1Turn(const std::vector<int>& line_1,
                                      const std::vector<int>& line_2,
                                      const std::vector<int>& line_3) {
    AudioManager::Instance().PlaySound("slot_spin");
    if (m_FreeSpinEffect) m_FreeSpinEffect->SetActive(false);
    ResetAllRoutine();
    ResetAllItem();
    LineSlotmachineController* reels = Reels();
    if (reels == nullptr) return;
    reels->Spin(slot_rules::ReelResult(line_1, line_2, line_3),
                [this] { AddRoutine(SpinDoneCallBack()); });
}

void SlotmachineController::SetTablePay(const std::vector<int>& factor_arr) {
    if (!IsPanelOpen()) return;
    // Rows beyond the table's twelve have no cells.
    const size_t cells = std::min(factor_arr.size(), size_t{kPayRows * kPayColumns});
    // The factors come row after row: index 2 * kPayColumns + 1 is row 2, column 1.
    for (size_t i = 0; i < cells; ++i) {
        const int value = factor_arr[i];
        // A factor of 0 or less leaves its cell as it is, both text and visibility.
        if (value <= 0) continue;
        const int row = static_cast<int>(i) / kPayColumns;
        const int column = static_cast<int>(i) % kPayColumns;
        GameObject* cell = Child(std::string(kPayTable) + "." + std::to_string(row) + "." +
                                 std::to_string(column));
        if (cell == nullptr) continue;
        SetLabelOn(cell, slot_rules::PayText(row, value));
        cell->SetActive(true);
    }
}
