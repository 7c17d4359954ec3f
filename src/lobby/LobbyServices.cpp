// The lobby's account services: terms text, gift code, speaker message, nickname, password, share
// and fan page.
#include "lobby/LobbyController.h"

#include "core/Config.h"
#include "core/SceneMain.h"
#include "lobby/LobbyShared.h"
#include "platform/services/Browser.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TouchArea.h"

using platform::GameObject;
using platform::net::ParamObject;
using namespace lobby;

// ---- Account services ----

void LobbyController::DksdOnClick(GameObject*) {
    GameObject* text = Child(kDksdText);
    if (auto* label = text ? text->GetComponent<platform::ui::Label>() : nullptr) {
        // The text must be set before printedSize is read, or the height would belong to the
        // earlier text.
        label->SetText(Config::__DKSD_TEXT__);
        // The touch area covers the whole printed text, so that all of it scrolls.
        const float height = label->printedSize().y + 10;
        if (auto* area = text->GetComponent<platform::ui::TouchArea>()) {
            // The centre is half the size to the right and below the origin, so the area starts at
            // the label's top left corner. A printed height of 390 gives 400 with the margin, a
            // centre at -200 and a span from 0 down to -400.
            area->size = {824, height};
            area->center = {412, -height / 2};
        }
    }
    EnableBoard(kDksdClose, true);
}

void LobbyController::GiftCodeOnClick(GameObject*) {
    EnableBoard(kGiftCodeBoard, true);
}

// Sends the input's text under the key, or toasts that there is none; true when sent.
bool LobbyController::SendInput(const char* inputPath, const char* missing, const char* cmd,
                                const char* key) {
    // On empty input nothing is sent and false is returned, so the callers leave their board open
    // for another try. True means only that the request went out, not that the server accepted it;
    // the input is cleared at that point.
    const std::string text = InputValue(inputPath);
    if (text.empty()) {
        Toast(missing, 3);
        return false;
    }
    ParamObject data;
    data.PutUtfString(key, text);
    SendToZone(cmd, data);
    ClearInput(inputPath);
    return true;
}

void LobbyController::SendGiftCodeOnClick(GameObject*) {
    if (SendInput(kGiftCodeInput, "Bạn chưa nhập mã nhận quà!", "lobby.get_gift_code", "gift_code"))
        EnableBoard(kGiftCodeBoard, false);
}

void LobbyController::LoaLonOnClick(GameObject*) {
    EnableBoard(kSpeakerBoard, true);
    const int fee = Config::__MONEY_PER_SPEAKER_ALL_SERVER__;
    // Without a positive fee the label is emptied, which also removes a fee shown at an earlier
    // opening.
    SetLabel(kSpeakerFee,
             fee > 0 ? "Phí sử dụng Loa lớn là:  [ffff00ff]" + Money(fee) + "[-]" : std::string());
}

void LobbyController::SendLoaLonOnClick(GameObject*) {
    if (SendInput(kSpeakerInput, "Vui lòng nhập nội dung Loa lớn", "lobby.speaker_all_server",
                  "message"))
        EnableBoard(kSpeakerBoard, false);
}

void LobbyController::OkChangeNickNameOnClick(GameObject*) {
    // Unlike the gift code and speaker boards, this one stays open under the mask until
    // OnChangeNick knows the result.
    if (SendInput(kNickInput, "Bạn chưa nhập tên nick!", "lobby.change_nick", "new_nick"))
        ShowMask(true);
}

void LobbyController::OnChangeNick(const ParamObject& extParams) {
    // The stored nickname changes only on success. A refusal leaves the board open beneath the
    // toast, and the mask is lifted in both cases.
    if (extParams.GetBool("is_success")) {
        Config::__NICK_NAME__ = extParams.GetUtfString("new_nick");
        SetLabel(kNickLabel, Config::__NICK_NAME__);
        Fade(kNickBoard, 0);
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
    ShowMask(false);
}

void LobbyController::ChangePasswordkOnClick(GameObject*) {
    EnableBoard(kProfileClose, false);
    EnableBoard(kPasswordBoard, true);
}

void LobbyController::OkChangePasswordkOnClick(GameObject*) {
    const std::string current = InputValue(kPasswordCurrent);
    const std::string password = InputValue(kPasswordNew);
    const std::string confirmation = InputValue(kPasswordConfirm);
    // The first failed check shows its toast and returns with the board still open and nothing
    // sent. The board closes just before the request, without waiting for the answer.
    if (current.empty()) {
        Toast("Bạn chưa nhập mật khẩu hiện tại!", 3);
        return;
    }
    // Characters, not bytes: a password may hold Vietnamese letters.
    if (platform::ui::Utf8Length(password) < 6) {
        Toast("Độ dài mật khẩu phải có ít nhất 6 ký tự !", 3);
        return;
    }
    if (password != confirmation) {
        Toast("Nhập lại mật khẩu chưa chính xác!", 3);
        return;
    }
    EnableBoard(kPasswordBoard, false);
    ParamObject data;
    data.PutUtfString("old_password", current);
    data.PutUtfString("new_password", password);
    SendToZone("lobby.change_pass", data);
}

void LobbyController::BtShareOnClick(GameObject*) {
    if (SceneMain::Instance) SceneMain::Instance->ShareLinkFacebook();
}

void LobbyController::BtFanpageOnClick(GameObject*) {
    if (Config::__LINK_FANPAGE__.empty()) return;
    platform::services::Browser::Current().OpenUrl(Config::__LINK_FANPAGE__);
}
