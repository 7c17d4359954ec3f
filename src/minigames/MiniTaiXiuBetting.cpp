// The Tài Xỉu betting controls: the two sides, the keypad, the bet and its reply, the
// peek switch, the log and the rules.
#include <string_view>

#include "core/AudioManager.h"
#include "core/FormatMoney.h"
#include "core/MoneyCountUp.h"
#include "minigames/MiniTaiXiuController.h"
#include "platform/ui/Button.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr const char* kWaitForSession = "Vui lòng đợi phiên chơi mới!";
constexpr const char* kOneSide = "Không được đặt cả 2 cửa trong cùng 1 phiên chơi!";

struct Key {
    std::string_view name;
    int64_t amount;
};
// A keypad child is matched by its object name, so renaming one in the template without changing
// this table makes its key do nothing.
constexpr Key kAmountKeys[] = {{"bet1K", 1000},    {"bet5K", 5000},     {"bet10K", 10000},
                               {"bet50K", 50000},  {"bet100K", 100000}, {"bet500K", 500000},
                               {"bet1M", 1000000}, {"bet10M", 10000000}};

void ClickSound() {
    AudioManager::Instance().PlaySound("Button_Click");
}

}  // namespace

void MiniTaiXiuController::DatTaiOnClick(GameObject*) {
    ClickSound();
    OpenKeypad(true);
}

void MiniTaiXiuController::DatXiuOnClick(GameObject*) {
    ClickSound();
    OpenKeypad(false);
}

// Refuses or opens the keypad for one side. A _sessionType of -1 matches neither side, so before
// an accepted bet both sides pass the first test.
void MiniTaiXiuController::OpenKeypad(bool tai) {
    // The side rule first: an accepted bet on the other side of this session.
    if (_sessionType == (tai ? XIU : TAI)) {
        ShowSysDialog(kOneSide);
        return;
    }
    if (mGameState != MATCH_PLAYING) {
        ShowSysDialog(kWaitForSession);
        return;
    }
    // Each opening starts from 0, so switching sides drops the amount entered so far, and the
    // other button gets its caption back.
    _chooseBetTai = tai;
    _moneyExpectedBet = 0;
    SetLabel(kTaiButton, tai ? "0" : "Đặt Tài");
    SetLabel(kXiuButton, tai ? "Đặt Xỉu" : "0");
    SetActive(kKeypad, true);
}

// One handler for the children of the keypad, told apart by name: "huy" cancels, "ok" sends, and
// the others add an amount.
void MiniTaiXiuController::ButtonBetOnClick(GameObject* go) {
    ClickSound();
    if (go == nullptr) return;
    const std::string& name = go->name();
    if (name == "huy") {
        CancelBet();
        return;
    }
    if (name == "ok") {
        OkBet();
        return;
    }
    // Presses add up: "bet10K" twice and "bet5K" once give 25000. The server hears of the amount
    // when "ok" is pressed.
    for (const Key& key : kAmountKeys) {
        if (key.name != name) continue;
        // No upper limit, but no overflow either: the sum stops at the largest amount.
        _moneyExpectedBet = AddSaturated(_moneyExpectedBet, key.amount);
        changeNumberCuaDat();
        return;
    }
}

// The button of the chosen side doubles as the display of the amount.
void MiniTaiXiuController::changeNumberCuaDat() {
    SetLabel(_chooseBetTai ? kTaiButton : kXiuButton,
             FormatMoney::Instance().formatAddChar(_moneyExpectedBet, "."));
}

void MiniTaiXiuController::ResetSideButtons() {
    _moneyExpectedBet = 0;
    SetLabel(kTaiButton, "Đặt Tài");
    SetLabel(kXiuButton, "Đặt Xỉu");
    SetActive(kKeypad, false);
}

void MiniTaiXiuController::CancelBet() {
    ResetSideButtons();
}

// An amount of 0 sends nothing but still closes the keypad. The side is not locked here, because
// the server may refuse the bet; OnBet locks it on acceptance.
void MiniTaiXiuController::OkBet() {
    if (_moneyExpectedBet > 0) {
        ParamObject bet;
        bet.PutLong("money", _moneyExpectedBet);
        bet.PutInt("type", _chooseBetTai ? TAI : XIU);
        SendToRoom("minigame_taixiu.minigame_taixiu_bet", bet);
    }
    ResetSideButtons();
}

void MiniTaiXiuController::OnBet(const ParamObject& extParams) {
    if (!extParams.GetBool("is")) {
        ShowSysDialog(extParams.GetUtfString("r"));
        return;
    }
    // This amount replaces the text of the side's own-bet label; it is not added to what stood
    // there.
    const int64_t tmb = extParams.GetLong("tmb");
    PushBalance(extParams.GetLong("mr"));
    const int side = extParams.GetInt("t");
    if (side == TAI) SetMoneyLabel(kTaiOwnBet, tmb);
    if (side == XIU) SetMoneyLabel(kXiuOwnBet, tmb);
    // From here on OpenKeypad refuses the other side, until a new session or new table information
    // sets the field back to -1.
    _sessionType = side;
}

void MiniTaiXiuController::BtNanOnClick(GameObject* go) {
    ClickSound();
    if (mGameState != MATCH_PLAYING) {
        ShowSysDialog(kWaitForSession);
        return;
    }
    // The switch can be turned while a session is being played and is read when the bowl stops
    // shaking. A new session does not clear it; Init does.
    isNan = !isNan;
    GameObject* button = go ? go : Child(kPeekButton);
    if (auto* b = button ? button->GetComponent<platform::ui::Button>() : nullptr)
        b->SetNormalSprite(isNan ? "taixiu_btn-nan1" : "taixiu_btn-nan");
}

// The board is not opened here: OnLogTaiXiu fades it in once the answer has filled it.
void MiniTaiXiuController::BtLogTaiXiuOnClick(GameObject*) {
    ClickSound();
    Connector::Instance().SendMessage("lobby.get_log_taixiu", ParamObject(), std::nullopt, false);
}

void MiniTaiXiuController::BtRuleOnClick(GameObject*) {
    ClickSound();
    Fade(kRulesBoard, 1);
}
