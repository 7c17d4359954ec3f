// The lobby's store board with the gold packs, and the rewarded-video gift.
#include <algorithm>

#include "core/Config.h"
#include "lobby/IAPManager.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyShared.h"
#include "platform/scene/Transform.h"

using platform::GameObject;
using platform::net::ParamObject;
using namespace lobby;

// ---- Store ----

void LobbyController::SetPackRows() {
    GameObject* rows = Child(kPackRows);
    if (rows == nullptr) return;
    platform::Transform* t = rows->transform();
    // As many rows as the template has and the server priced; the others keep their texts.
    const size_t count =
        std::min({static_cast<size_t>(t->childCount()), Config::__IAP_AMOUND__.size(),
                  Config::__IAP_MONEY__.size(), Config::__IAP_BONUS__.size()});
    for (size_t i = 0; i < count; ++i) {
        GameObject* row = t->GetChild(static_cast<int>(i))->gameObject();
        SetLabelOn(ChildOf(row, "0"), Money(Config::__IAP_MONEY__[i]));
        SetLabelOn(ChildOf(row, "1"), Money(Config::__IAP_AMOUND__[i], ",") + "đ");
        const int bonus = Config::__IAP_BONUS__[i];
        // The label is shown or hidden on every call, so a bonus that drops to 0 also disappears.
        // A bonus of 20 reads "+20%".
        if (GameObject* label = ChildOf(row, "2")) {
            if (bonus > 0) SetLabelOn(label, "+" + std::to_string(bonus) + "%");
            label->SetActive(bonus > 0);
        }
    }
}

void LobbyController::AddGoldOnClick(GameObject*) {
    Fade(kStoreBoard, 1);
}

void LobbyController::PurchaseOnClick(GameObject* go) {
    IAPManager* store = IAPManager::Instance.Get();
    if (go == nullptr || store == nullptr) return;
    const std::string& name = go->name();
    // The button's object name selects the pack, so renaming an object in the layout breaks its
    // purchase: any name but these five does nothing.
    if (name == "gold1")
        store->BuyGold6K();
    else if (name == "gold2")
        store->BuyGold10K();
    else if (name == "gold3")
        store->BuyGold20K();
    else if (name == "gold4")
        store->BuyGold50K();
    else if (name == "gold5")
        store->BuyGold100K();
}

void LobbyController::OnPurchaseIap(const ParamObject& extParams) {
    // Answered, accepted or refused: the purchase is done with the store.
    if (IAPManager* store = IAPManager::Instance.Get()) store->OnReceiptAnswered();
    // A refusal keeps the known balance, as only a successful answer is read for new money.
    // ShowMoney and the toast follow either way.
    if (extParams.GetBool("is_success")) Config::__MONEY__ = extParams.GetLong("money");
    ShowMoney();
    Toast(extParams.GetUtfString("message"), 3);
}

// ---- Rewarded video ----

void LobbyController::FreeGiftAdsOnClick(GameObject*) {
    // A wait of exactly 0 still counts as waiting, in step with LockAdsController, which shows its
    // ready mark only below 0.
    if (Config::__WAIT_TIME_ADS__ < 0) SendToZone("lobby.request_ads", ParamObject{});
}

void LobbyController::OnVideoFinished(VIDEO_TYPE videoType) {
    ParamObject data;
    data.PutInt("video_type", static_cast<int>(videoType));
    // The gift is requested for the three kinds of finished video, with the enum's number telling
    // the server which one it was. An incomplete or failed video only shows the toast and sends
    // nothing.
    switch (videoType) {
        case ADMOB_REWARD_VIDEO:
        case REWARDED_AD:
        case ADMOB_INTERSTITIAL:
            SendToZone("lobby.get_gift_by_ads", data);
            break;
        case WATCH_VIDEO_NOT_COMPLETE:
        case ERROR:
            Toast("Hiện tại chưa tải được video quảng cáo, mời bạn quay lại sau ít phút!", 3);
            break;
    }
}
