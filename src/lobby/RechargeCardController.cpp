/*
 * Gathers a card's code, serial, carrier and face value on one board and sends them to the zone as
 * a single request. Opening the board resets both choices; a pick from a list writes mTelco or
 * mPriceTelcoType, and UpdateUI then rebuilds both labels from those fields. OkButton checks the
 * inputs before the face value, sends the request, empties the inputs and closes the board.
 */
#include "lobby/RechargeCardController.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "lobby/LobbyShared.h"
#include "platform/ui/Markup.h"

using platform::GameObject;

namespace {

// The number an item of the board's lists is named by; none for another name.
std::optional<int> NumberOf(const GameObject* item) {
    // A null item and a name that is no number both give no value, so the pick handlers keep the
    // earlier choice.
    return item ? lobby::ParseInt(item->name()) : std::nullopt;
}

void SetText(platform::ui::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// An unset input reads as empty text, which OkButton then refuses as too short.
std::string TextOf(const platform::Ref<platform::ui::TextInput>& input) {
    return input ? input->value() : std::string();
}

}  // namespace

void RechargeCardController::OpenBoard() {
    AudioManager::Instance().PlaySound("Button_Click");
    FadeAlpha(gameObject(), 1);
    CloseLists();
    // The choices go back to their defaults before UpdateUI reads them. The two inputs are left
    // alone here; only a sent request empties them.
    mTelco = 0;
    mPriceTelcoType = 0;
    SetText(menhGiaLabel.Get(), "Mệnh giá thẻ");
    UpdateUI();
    SetPriceIAP();
}

void RechargeCardController::CloseBoard() {
    AudioManager::Instance().PlaySound("Button_Click");
    FadeAlpha(gameObject(), 0);
    CloseLists();
}

void RechargeCardController::CloseLists() {
    for (const auto& list : dropLists)
        if (list) list->SetActive(false);
}

void RechargeCardController::UpdateUI() {
    switch (mTelco) {
        case 0:
            SetText(nhaMangLabel.Get(), "Viettel");
            break;
        case 1:
            SetText(nhaMangLabel.Get(), "Vinaphone");
            break;
        case 2:
            SetText(nhaMangLabel.Get(), "Mobifone");
            break;
        // Another carrier code leaves the label with its previous text.
        default:
            break;
    }
    SetText(menhGiaLabel.Get(),
            mPriceTelcoType <= 0 ? std::string("Mệnh giá thẻ") : lobby::Money(mPriceTelcoType));
}

void RechargeCardController::SetPriceIAP() {
    const auto& amounts = Config::__IAP_AMOUND__;
    const auto& money = Config::__IAP_MONEY__;
    // The shortest of the three lists sets the limit: 6 rows, 5 amounts and 4 gold values fill 4
    // rows, and the other rows keep the template's texts.
    const size_t count = std::min({listIAPRate.size(), amounts.size(), money.size()});
    for (size_t i = 0; i < count; ++i) {
        GameObject* row = listIAPRate[i].Get();
        if (row == nullptr) continue;
        platform::Transform* t = row->transform();
        // Both children are read below, so a row with fewer than two is skipped.
        if (t->childCount() < 2) continue;
        SetText(t->GetChild(0)->gameObject()->GetComponent<platform::ui::Label>(),
                lobby::Money(amounts[i]) + "đ");
        SetText(t->GetChild(1)->gameObject()->GetComponent<platform::ui::Label>(),
                lobby::Money(money[i], ","));
    }
}

void RechargeCardController::ChonItemOnClick(GameObject* go) {
    if (go) go->SetActive(!go->activeSelf());
}

void RechargeCardController::SelectNhaMang(GameObject* go1, GameObject* go2) {
    // The list closes even when the item's name gives no number.
    if (const auto telco = NumberOf(go2)) mTelco = *telco;
    UpdateUI();
    if (go1) go1->SetActive(false);
}

void RechargeCardController::SelectMenhGia(GameObject* go1, GameObject* go2) {
    if (const auto price = NumberOf(go2)) mPriceTelcoType = *price;
    UpdateUI();
    if (go1) go1->SetActive(false);
}

void RechargeCardController::OkButton() {
    const std::string code = TextOf(InputCode);
    const std::string serial = TextOf(InputSeri);
    // Either text being too short is enough to refuse: 8 characters fail, 9 pass. The board stays
    // open with its inputs kept, so the player can correct them.
    if (platform::ui::Utf8Length(code) < kMinCodeLength ||
        platform::ui::Utf8Length(serial) < kMinCodeLength) {
        lobby::Toast("Mã thẻ hoặc seri không hợp lệ xin vui lòng thử lại!", 3);
        return;
    }
    if (mPriceTelcoType <= 0) {
        lobby::Toast("Bạn chưa chọn mệnh giá thẻ nạp!", 3);
        return;
    }
    // The code and serial go into the request only: never into a log line.
    platform::net::ParamObject data;
    data.PutUtfString("card_code", code);
    data.PutUtfString("card_serial", serial);
    data.PutInt("price", mPriceTelcoType);
    data.PutInt("telco", mTelco);
    lobby::SendToZone("lobby.recharge_card", data);
    // Emptied once the request is out, so reopening the board does not offer the same card again.
    if (InputCode) InputCode->SetValue("");
    if (InputSeri) InputSeri->SetValue("");
    CloseBoard();
}
