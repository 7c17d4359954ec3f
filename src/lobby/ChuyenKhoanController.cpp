/*
 * Runs the transfer form from opening to sending. Opening resets the choice to gold and allows one
 * send; SelectTK changes the currency and UpdateUI shows it in words and colour. OkButton checks
 * the form field by field, stops with a message at the first failure, and otherwise sends one
 * request and closes the board.
 */
#include "lobby/ChuyenKhoanController.h"

#include <string>

#include "core/AudioManager.h"
#include "core/FadeAlpha.h"
#include "lobby/LobbyShared.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Markup.h"

using platform::GameObject;

namespace {

// Plain comparisons also work for the bytes of accented UTF-8 letters, which are negative where
// char is signed and would need a cast before isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result points into the caller's text, which must outlive it. Text of blanks alone becomes
// empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// An input that isn't set reads as empty, so the form reports it as not filled in.
std::string TextOf(const platform::Ref<platform::ui::TextInput>& input) {
    return input ? input->value() : std::string();
}

}  // namespace

// " +50 " is trimmed to "+50", loses its plus and is read as 50. "-5" goes through to the parser
// with its sign; refusing amounts of zero or less is left to OkButton.
std::optional<int> ChuyenKhoanController::ParseAmount(std::string_view text) {
    text = Trimmed(text);
    // One sign at most; from_chars reads a minus itself but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // With one plus already taken off, this refuses "+" alone, "++5" and "+ 5".
    if (text.empty() || text.front() == '+' || IsBlank(text.front())) return std::nullopt;
    return lobby::ParseInt(text);
}

void ChuyenKhoanController::Start() {
    typeMoney = 0;
    money = 0;
    UpdateUI();
}

void ChuyenKhoanController::UpdateUI() {
    platform::ui::Label* label = chonTkLabel.Get();
    if (label == nullptr) return;
    int colour = 2;
    if (typeMoney == 0) {
        label->SetText("Vàng");
        colour = 0;
    } else if (typeMoney == 1) {
        label->SetText("Kim Cương");
        colour = 1;
    } else {
        label->SetText("Chọn tài khoản");
    }
    platform::Transform* t = label->transform();
    // The label's children serve as colour samples; if the wanted one is missing, the text changes
    // and the colour stays.
    if (colour >= t->childCount()) return;
    if (const auto* source =
            t->GetChild(colour)->gameObject()->GetComponent<platform::ui::Label>()) {
        // The label keeps its own alpha, so taking over a sample's colour doesn't change how
        // transparent it is.
        const float alpha = label->color.a;
        label->color = source->color;
        label->color.a = alpha;
    }
}

void ChuyenKhoanController::OpenBoard() {
    AudioManager::Instance().PlaySound("Button_Click");
    FadeAlpha(gameObject(), 1);
    typeMoney = 0;
    money = 0;
    // Cleared here and not in CloseBoard, because OkButton calls CloseBoard right after setting
    // it.
    sent = false;
    UpdateUI();
}

void ChuyenKhoanController::CloseBoard() {
    typeMoney = 0;
    money = 0;
    UpdateUI();
    AudioManager::Instance().PlaySound("Button_Click");
    FadeAlpha(gameObject(), 0);
}

void ChuyenKhoanController::ChonTK(GameObject*) {}

void ChuyenKhoanController::SelectTK(GameObject* go, GameObject* bg) {
    // The item's object name is the currency number; a name that is no number leaves the earlier
    // choice in place.
    if (go)
        if (const auto type = lobby::ParseInt(go->name())) typeMoney = *type;
    if (bg) bg->SetActive(false);
    UpdateUI();
    AudioManager::Instance().PlaySound("Button_Click");
}

void ChuyenKhoanController::OkButton(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (sent) return;
    const std::string typed = TextOf(userNameInput);
    // A name of blanks is no name; what is sent is the name without them.
    const std::string userName(Trimmed(typed));
    const std::string amount = TextOf(moneyInput);
    const std::string message = TextOf(noidungInput);
    if (typeMoney < 0) {
        lobby::Toast("Bạn chưa chọn tài khoản!", 3);
        return;
    }
    // The length is counted in characters, not bytes: "Hồ" is 2 characters and is refused, though
    // it takes 4 bytes.
    if (platform::ui::Utf8Length(userName) < 3) {
        lobby::Toast("Tên tài khoản người nhận phải có ít nhất 3 ký tự!", 3);
        return;
    }
    if (amount.empty()) {
        lobby::Toast("Bạn chưa nhập số lượng cần chuyển!", 3);
        return;
    }
    if (message.empty()) {
        lobby::Toast("Bạn chưa nhập nội dung chuyển khoản!", 3);
        return;
    }
    // Nothing to transfer in zero or less.
    const auto value = ParseAmount(amount);
    if (!value || *value <= 0) {
        lobby::Toast("Số lượng chuyển không hợp lệ!", 3);
        return;
    }
    // The request must be filled before CloseBoard, which sets typeMoney and money back to 0.
    money = *value;
    platform::net::ParamObject data;
    data.PutUtfString("user_name", userName);
    data.PutInt("type", typeMoney);
    data.PutInt("money", money);
    data.PutUtfString("message_content", message);
    lobby::SendToZone("lobby.transaction_money_user", data);
    sent = true;
    CloseBoard();
}
