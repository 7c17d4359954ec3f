// The lobby screen: building it, binding its buttons, the top bar and the rows that join
// their grids one by one.
#include "lobby/LobbyController.h"

#include <utility>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "core/UtilsFunction.h"
#include "lobby/IAPManager.h"
#include "lobby/LobbyShared.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Grid.h"

using platform::GameObject;
using platform::Transform;
using platform::net::ParamObject;
using namespace lobby;

// ---- Screen ----

void LobbyController::ShowMoney() {
    SetLabel(kGoldLabel, Money(Config::__MONEY__));
}

void LobbyController::ShowDiamond() {
    SetLabel(kDiamondLabel, Money(Config::__DIAMOND__));
}

void LobbyController::Init(int type) {
    Destroy();
    if (Build(TemplatePath("Lobby", "LobbyPanel")) == nullptr) return;

    const bool main = type == 0;
    SetActive(kGameList, main);
    SetActive(kRoomList, !main);
    mLobbyState = main ? __LOBBY_MAIN__ : __LOBBY_CHOICE_ROOM__;

    Bind(kAvatarButton, &LobbyController::AvatarOnClick);
    BindChildren(kGameTiles, &LobbyController::ChooseGame);
    Bind(kBackButton, &LobbyController::BackChoiceRoomOnClick);
    Bind(kSettingButton, &LobbyController::SettingOnClick);
    Bind(kDksdButton, &LobbyController::DksdOnClick);
    Bind(kRefreshButton, &LobbyController::RefeshRoomOnClick);
    Bind(kInviteOk, &LobbyController::OkInviteOnClick);
    Bind(kAdsGiftButton, &LobbyController::FreeGiftAdsOnClick);
    Bind(kShareButton, &LobbyController::BtShareOnClick);
    Bind(kFanpageButton, &LobbyController::BtFanpageOnClick);
    Bind(kGoldLabel, &LobbyController::AddGoldOnClick);
    Bind(kDiamondLabel, &LobbyController::AddGoldOnClick);
    Bind(kTransferButton, &LobbyController::BtChuyenKhoanOnClick);
    BindChildren(kPackRows, &LobbyController::PurchaseOnClick);

    SetUserInfo();

    Bind(kMailButton, &LobbyController::EmailOnClick);
    Bind(kMailPersonalTab, &LobbyController::BtTinNhanOnClick);
    Bind(kMailSystemTab, &LobbyController::BtTinHeThongOnClick);
    Bind(kMailContentClose, &LobbyController::CloseEmailContentOnClick);
    Bind(kGiftCodeButton, &LobbyController::GiftCodeOnClick);
    Bind(kSpeakerButton, &LobbyController::LoaLonOnClick);
    Bind(kGiftCodeSend, &LobbyController::SendGiftCodeOnClick);
    Bind(kSpeakerSend, &LobbyController::SendLoaLonOnClick);
    Bind(kPopupOk, &LobbyController::OKPopupOnClick);
    Bind(kPopupClose, &LobbyController::ClosePopupOnClick);
    Bind(kNickOk, &LobbyController::OkChangeNickNameOnClick);
    Bind(kCardCarrier, &LobbyController::ChonNhaMangOnClick);
    BindChildren(kCardCarrierList, &LobbyController::SelectNhaMangOnClick);
    Bind(kCardValue, &LobbyController::ChonMenhGiaOnClick);
    BindChildren(kCardValueList, &LobbyController::SelectMenhGiaOnClick);
    Bind(kCardOk, &LobbyController::OkMuaTheOnClick);

    cardIndex = 2;
    cardValueIndex = 1;
    cardId = 11;

    Bind(kChangePasswordButton, &LobbyController::ChangePasswordkOnClick);
    Bind(kPasswordOk, &LobbyController::OkChangePasswordkOnClick);
    // The restore button belongs to the store, which lives beside the screens.
    BindClick(kRestoreButton, [](GameObject*) {
        if (IAPManager* store = IAPManager::Instance.Get()) store->RestorePurchases();
    });

    // Receipts of purchases the server has not answered on this connection.
    if (IAPManager* store = IAPManager::Instance.Get()) store->SendWaitingReceipts();
}

void LobbyController::SetUserInfo() {
    if (!m_ScreenObject) return;
    if (Config::__AVATAR_LINK__.size() > 5)
        UtilsFunction::Instance().LoadSpriteImageFromUrl(Config::__AVATAR_LINK__,
                                                         Child(kAvatarPicture));
    SetLabel(kNickLabel, Config::__NICK_NAME__);
    ShowMoney();
    ShowDiamond();
    SetLabel(kIdLabel, "ID: " + std::to_string(Config::__USER_ID__));
    SetPackRows();
}

void LobbyController::Update(float) {
    if (!m_ScreenObject) return;
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                // The screen may go while an answer is handled.
                                return m_ScreenObject && UpdateResponse(cmd, params);
                            });
}

void LobbyController::Destroy() {
    CancelRows(roomRows);
    CancelRows(richRows);
    DestroyScreen();
}

void LobbyController::ClearGridChild(Transform* grid) {
    // Every child goes, listed or not: a hidden one left detached would float in the
    // scene as a root of its own.
    ClearChild(grid);
}

void LobbyController::ClearChild(Transform* trf) {
    if (trf == nullptr || trf->IsDestroyed()) return;
    platform::DestroyChildren(trf);
}

// ---- Staggered rows ----

void LobbyController::CancelRows(StaggeredRows& rows) {
    rows.steps.Drop();
    // Last first: each row is then its grid's last child, taken off without a shift.
    for (auto row = rows.rows.rbegin(); row != rows.rows.rend(); ++row)
        if (*row) platform::Destroy(row->Get());
    rows.rows.clear();
}

void LobbyController::AddRowLater(StaggeredRows& rows, GameObject* row, const char* gridPath,
                                  size_t index) {
    platform::Ref<GameObject> pending = row;
    rows.rows.push_back(pending);
    rows.steps.Delay(static_cast<float>(index) * kRowInterval, [this, pending, gridPath] {
        if (!m_ScreenObject || !pending) return;
        GameObject* gridObject = Child(gridPath);
        if (gridObject == nullptr) return;
        Transform* t = pending->transform();
        if (auto* grid = gridObject->GetComponent<platform::ui::Grid>())
            grid->AddChild(t);
        else
            t->SetParent(gridObject->transform(), false);
        t->localScale = {1, 1, 1};
        pending->SetActive(true);
    });
}
