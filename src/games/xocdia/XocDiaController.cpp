// The Xóc Đĩa table screen: its answers, the board and its totals, the betting countdown,
// the seats' Xóc Đĩa parts and the history strip.
#include "games/xocdia/XocDiaController.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/FormatMoney.h"
#include "core/SystemDialogController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kToastTime = 3;

}  // namespace

// Xóc Đĩa's own answers, in the order its protocol checks them; the room's answers take
// every other command.
const ResponseTable<XocDiaController>& XocDiaController::Answers() {
    // Shared handlers serve the two table info commands and the two host sign-up commands. The
    // list is built once, on the first call.
    static const ResponseTable<XocDiaController> table{{
        {"table_info", &XocDiaController::TableInfoAnswer},
        {"get_table_info", &XocDiaController::TableInfoAnswer},
        {"player_seat", &XocDiaController::PlayerSeatAnswer},
        {"update_host", &XocDiaController::UpdateHostAnswer},
        {"dat_lai", &XocDiaController::DatLaiAnswer},
        {"player_bet", &XocDiaController::PlayerBetAnswer},
        {"new_match", &XocDiaController::NewMatchAnswer},
        {"reset_match", &XocDiaController::ResetMatchAnswer},
        {"finish_match", &XocDiaController::FinishMatchAnswer},
        {"register_host", &XocDiaController::RegisterHostAnswer},
        {"player_register_host", &XocDiaController::HostSignAnswer},
        {"player_cancel_host", &XocDiaController::HostSignAnswer},
        {"begin_bet", &XocDiaController::BeginBetAnswer},
        {"player_ban_cua", &XocDiaController::PlayerBanCuaAnswer},
        {"ban_cua", &XocDiaController::BanCuaAnswer},
        {"update_bet_money", &XocDiaController::UpdateBetMoneyAnswer},
        {"update_history", &XocDiaController::UpdateHistoryAnswer},
    }};
    return table;
}

// Returns a reference so that StoreTotals and ResetTable can write through it. DOOR_4 leaves the
// switch for the last return, which also gives any other value a valid target.
int64_t& XocDiaController::Total(XocDiaDoor door) {
    switch (door) {
        case DOOR_CHAN:
            return mbig_even;
        case DOOR_LE:
            return mbig_odd;
        case DOOR_0:
            return msmall_0;
        case DOOR_1:
            return msmall_1;
        case DOOR_3:
            return msmall_3;
        case DOOR_4:
            break;
    }
    return msmall_4;
}

int64_t XocDiaController::Total(XocDiaDoor door) const {
    // The cast is harmless because the other overload only picks a member, and the value is
    // returned as a copy.
    return const_cast<XocDiaController*>(this)->Total(door);
}

// Returns null for a value that is no door or a button that is not found, so callers test the
// result before using it.
GameObject* XocDiaController::DoorButton(XocDiaDoor door) const {
    const auto known = xocdia_rules::DoorAt(door);
    return known ? Child(xocdia_rules::kDoors[static_cast<size_t>(*known)].button) : nullptr;
}

// Puts the screen in its starting state after the base table has done its part: empties the
// countdown and pending work, builds the chip pool, binds the buttons and hides what only a seated
// player may use.
void XocDiaController::InitPositionConfig() {
    TableController::InitPositionConfig();
    mCountdownTimeBet = 0;
    SetLabel(kTimeCountdownLb, "");
    // Pending landings are dropped without being run, unlike in LandAllChips.
    chipLandings.clear();
    pendingSale.clear();
    indexChipBet = 0;
    mChipBet.assign(xocdia_rules::MAX_CHIP_BET, {});
    GameObject* chipTemplate = Child(kChipTemplate);
    GameObject* board = Child(kBoard);
    // One landing slot per chip: the same index addresses both lists.
    chipLandings.resize(mChipBet.size());
    for (auto& chip : mChipBet) {
        // Without the template or the board the pool keeps its size but its slots stay empty;
        // FlyChip then runs each landing at once.
        if (chipTemplate == nullptr || board == nullptr) break;
        GameObject* copy = platform::Instantiate(*chipTemplate, board->transform());
        if (copy == nullptr) continue;
        copy->transform()->localPosition = {0, 0, 0};
        chip = copy;
    }
    // Starting values, replaced from the table fee by TableInfoAnswer. They must be set before
    // SetButtonBetInfo writes them on the buttons.
    _coin_buttons_units = {100, 500, 1000, 5000, 10000};
    // No chip is chosen yet, so DatOrBanCua ignores door clicks until a selection is made.
    _id_button_bet_select = -1;
    for (int k = 0; k < xocdia_rules::kChipCount; ++k)
        BindClick(std::string(kButtonBetPanel) + "." + std::to_string(k),
                  [this](GameObject* go) { BtSelectBetOnClick(go); });
    SetButtonBetInfo();
    for (int k = 0; k < xocdia_rules::kChipCount; ++k)
        SetActive(std::string(kButtonBetPanel) + "." + std::to_string(k) + ".1", false);
    ShowChipPanel(false);
    _game_state = __XD_INIT__;

    SetActive(kBoard, true);
    BindClick(kBtChan, [this](GameObject* go) { BtBetChanOnClick(go); });
    BindClick(kBtLe, [this](GameObject* go) { BtBetLeOnClick(go); });
    BindClick(kBt0, [this](GameObject* go) { BtBet0OnClick(go); });
    BindClick(kBt4, [this](GameObject* go) { BtBet4OnClick(go); });
    BindClick(kBt3, [this](GameObject* go) { BtBet3OnClick(go); });
    BindClick(kBt1, [this](GameObject* go) { BtBet1OnClick(go); });
    BindClick(kBtDkCai, [this](GameObject* go) { BtDkCaiOnClick(go); });
    BindClick(kBtHuyDkCai, [this](GameObject* go) { BtHuyDkCai1OnClick(go); });
    SetActive(kBtDkCai, false);
    SetActive(kBtHuyDkCai, false);
    SetPlateBool(false);
}

void XocDiaController::SetPlateBool(bool reset) {
    if (GameObject* plate = Child(kDia))
        if (auto* animator = plate->GetComponent<platform::ui::Animator>())
            animator->SetBool("reset", reset);
}

// Starts the named animator state directly, where SetPlateBool only sets a parameter; both do
// nothing when the plate or its animator is absent.
void XocDiaController::PlayPlate(const char* state) {
    if (GameObject* plate = Child(kDia))
        if (auto* animator = plate->GetComponent<platform::ui::Animator>()) animator->Play(state);
}

// Child "0" of a chip button is its value label, child "1" the mark of the selected chip.
void XocDiaController::SetButtonBetInfo() {
    for (int k = 0; k < xocdia_rules::kChipCount; ++k)
        SetLabel(
            std::string(kButtonBetPanel) + "." + std::to_string(k) + ".0",
            FormatMoney::Instance().formatShorter(_coin_buttons_units[static_cast<size_t>(k)]));
}

void XocDiaController::TableInfoAnswer(const ParamObject& p) {
    OnTableInfo(p);
    // The selection is kept as an index, so a chip already chosen stays chosen and takes the new
    // value.
    _coin_buttons_units = xocdia_rules::ChipValuesOf(p.GetInt("table_fee"));
    SetButtonBetInfo();
}

// A table entered mid-round: its totals, its state and the time left.
void XocDiaController::RestoreMatch(const ParamObject& match) {
    StoreTotals(match);
    // An unrecognised game state leaves the current one in place.
    if (const auto state = xocdia_rules::StateOfGameState(match.GetInt("game_state")))
        _game_state = *state;
    ShowTotals();
    // With no time left the countdown is not touched.
    if (const int left = match.GetInt("time_remain"); left > 0)
        SetCountdown(static_cast<float>(left));
}

void XocDiaController::PlayerSeatAnswer(const ParamObject& p) {
    // The shared handler runs first, so the checks below see the seating after this answer.
    OnPlayerSeat(p);
    if (!IsSeated() || p.GetInt("can_seat") != 1) return;
    ShowRegisterHost();
    // Sitting down while bets are open offers the chips at once, without waiting for the next
    // begin_bet.
    if (_game_state == __XD_BET__ && MayBet()) OpenBetting();
}

void XocDiaController::OpenBetting() {
    // Whoever may not bet gets no panel, but the default chip and the toast below follow either
    // way.
    ShowChipPanel(MayBet());
    // Null selects chip 0, so a door click works before the player has picked a chip.
    BtSelectBetOnClick(nullptr);
    SystemDialogController::Instance().ShowSysDialog("Đặt Cửa", kToastTime);
}

// Standing up takes the chips and the host buttons away.
void XocDiaController::OnOwnSeatLeft() {
    ShowChipPanel(false);
    ShowRegisterHost();
}

void XocDiaController::ShowChipPanel(bool show) {
    SetActive(kButtonBetPanel, show);
}

// Overwrites the total of every door from the message and leaves the labels alone. Callers choose
// when to show them: UpdateBetMoneyAnswer at once, PlayerBetAnswer when the chip lands.
void XocDiaController::StoreTotals(const ParamObject& p) {
    for (const auto& door : xocdia_rules::kDoors)
        Total(door.door) = xocdia_rules::StoredTotal(p.GetLong(door.totalKey));
}

void XocDiaController::ShowTotal(XocDiaDoor door) {
    // Child "0" of a door button is its total label; child "2" is the mark that ResetEffectWin
    // hides.
    if (GameObject* button = DoorButton(door))
        SetLabelOn(ChildOf(button, "0"), FormatMoney::Instance().formatShorter(Total(door)));
}

void XocDiaController::ShowTotals() {
    for (const auto& door : xocdia_rules::kDoors) ShowTotal(door.door);
}

void XocDiaController::UpdateBetMoneyAnswer(const ParamObject& p) {
    StoreTotals(p);
    ShowTotals();
}

void XocDiaController::ResetTable() {
    // Zeroed before the labels are redrawn. A chip landing after this would write the total it
    // captured over the zero.
    for (const auto& door : xocdia_rules::kDoors) Total(door.door) = 0;
    ShowTotals();
}

void XocDiaController::ResetEffectWin() {
    for (const auto& door : xocdia_rules::kDoors)
        if (GameObject* button = DoorButton(door.door))
            if (GameObject* mark = ChildOf(button, "2")) mark->SetActive(false);
}

// A positive time shows with the next UpdateGame. Zero or less must clear the label here, because
// UpdateGame returns early for it.
void XocDiaController::SetCountdown(float seconds) {
    mCountdownTimeBet = seconds;
    if (seconds <= 0) SetLabel(kTimeCountdownLb, "");
}

// Counts down by the frame time and clears the label once, on the frame that reaches zero; later
// frames stop at the first check.
void XocDiaController::UpdateGame(float delta) {
    if (mCountdownTimeBet <= 0) return;
    mCountdownTimeBet -= delta;
    if (mCountdownTimeBet > 0)
        SetLabel(kTimeCountdownLb, FormatMoney::Instance().formatTimeCountdown(
                                       static_cast<int>(std::trunc(mCountdownTimeBet))));
    else
        SetLabel(kTimeCountdownLb, "");
}

void XocDiaController::UpdateHistoryAnswer(const ParamObject& p) {
    GameObject* strip = Child(kHistory);
    if (strip == nullptr) return;
    // Position in the ordered list is the box's child name, so the first value goes to box "0".
    // Boxes past the end of the list keep their old picture.
    const auto values = xocdia_rules::HistoryOrder(p.GetIntArray("list_history"), kHistorySlots);
    for (size_t slot = 0; slot < values.size(); ++slot) {
        const auto coins = xocdia_rules::CoinsOf(values[slot]);
        GameObject* box = ChildOf(strip, std::to_string(slot));
        // A value with no coin pattern, or a missing box, skips that slot without shifting the
        // ones after it.
        if (!coins || box == nullptr) continue;
        for (size_t k = 0; k < coins->size(); ++k)
            if (GameObject* coin = ChildOf(box, std::to_string(k)))
                if (auto* sprite = coin->GetComponent<platform::ui::Sprite>())
                    sprite->spriteName = (*coins)[k];
    }
}
