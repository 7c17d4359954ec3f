// The Xóc Đĩa host: the sign-up and cancel buttons, host changes and the door sale.
#include "core/AudioManager.h"
#include "core/SystemDialogController.h"
#include "games/xocdia/XocDiaController.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kToastTime = 3;

void Toast(const std::string& text) {
    SystemDialogController::Instance().ShowSysDialog(text, kToastTime);
}

}  // namespace

void XocDiaController::ShowRegisterHost() {
    if (!IsSeated()) {
        SetActive(kBtDkCai, false);
        SetActive(kBtHuyDkCai, false);
        return;
    }
    if (_game_state == __XD_FINISH_MATCH__) return;
    const bool own = mMySeat == mHostID;
    const bool noHost = !IsSeat(mHostID);
    SetActive(kBtDkCai, !own && noHost);
    SetActive(kBtHuyDkCai, own);
}

// The button hides at once; the answer decides what shows next.
void XocDiaController::AskHost(const char* request, const char* button) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (!IsSeated()) return;
    ParamObject data;
    data.PutInt("seat", mMySeat);
    SendToRoom(request, data);
    SetActive(button, false);
}

void XocDiaController::BtDkCaiOnClick(GameObject*) {
    AskHost("game.player_register_host", kBtDkCai);
}

void XocDiaController::BtHuyDkCai1OnClick(GameObject*) {
    AskHost("game.player_cancel_host", kBtHuyDkCai);
}

void XocDiaController::UpdateHostAnswer(const ParamObject& p) {
    UpdateHostID(p.GetInt("host_id"));
    if (IsSeated() && mMySeat == mHostID) {
        Toast("Đăng ký làm cái thành công!");
        // The host takes the bets: it gets no chips.
        ShowChipPanel(false);
    } else {
        Toast(p.GetUtfString("message"));
    }
    ShowRegisterHost();
}

// The host's marks move with the host, so they and the host buttons agree.
void XocDiaController::RegisterHostAnswer(const ParamObject& p) {
    UpdateHostID(p.GetInt("host_id"));
    if (IsSeated() && mMySeat == mHostID) ShowChipPanel(false);
    ShowRegisterHost();
}

// A refused sign-up or cancel gives its buttons back, so the player can try again.
void XocDiaController::HostSignAnswer(const ParamObject& p) {
    Toast(p.GetUtfString("message"));
    if (p.GetBool("is_success")) {
        SetActive(kBtDkCai, false);
        SetActive(kBtHuyDkCai, false);
    } else {
        ShowRegisterHost();
    }
}

void XocDiaController::BanCuaAnswer(const ParamObject& p) {
    _game_state = __XD_CHOICE_BAN_CUA__;
    if (p.ContainsKey("time"))
        if (const int ms = p.GetInt("time"); ms >= 1000) {
            SetCountdown(static_cast<float>(ms / 1000));
            Toast("Chờ nhà cái bán cửa!");
        }
    UpdateHostID(p.GetInt("host_id"));
    ShowChipPanel(false);
    ShowRegisterHost();
}

// Only a sale the server took shows the door's toast; a refusal shows the server's word.
void XocDiaController::PlayerBanCuaAnswer(const ParamObject& p) {
    std::string sale = std::move(pendingSale);
    pendingSale.clear();
    if (p.GetBool("is_success") && !sale.empty())
        Toast(sale);
    else
        Toast(p.GetUtfString("message"));
}
