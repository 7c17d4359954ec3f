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
    // The label shows the balance held in Config, so the value there has to be updated before this
    // is called.
    SetLabel(kGoldLabel, Money(Config::__MONEY__));
}

void LobbyController::ShowDiamond() {
    SetLabel(kDiamondLabel, Money(Config::__DIAMOND__));
}

// Type 0 opens the lobby on the game tiles, any other value on the room list. The order matters:
// the old screen goes first, the new one is built, and only then can buttons be bound and labels
// written, since both look up children of the built screen.
void LobbyController::Init(int type) {
    Destroy();
    // When the template cannot be built nothing is bound or written, and mLobbyState keeps its
    // earlier value.
    if (Build(TemplatePath("Lobby", "LobbyPanel")) == nullptr) return;

    const bool main = type == 0;
    SetActive(kGameList, main);
    SetActive(kRoomList, !main);
    mLobbyState = main ? __LOBBY_MAIN__ : __LOBBY_CHOICE_ROOM__;

    Bind(kAvatarButton, &LobbyController::AvatarOnClick);
    // One handler serves all the tiles, so it has to tell them apart by the object it is given.
    BindChildren(kGameTiles, &LobbyController::ChooseGame);
    Bind(kBackButton, &LobbyController::BackChoiceRoomOnClick);
    Bind(kSettingButton, &LobbyController::SettingOnClick);
    Bind(kDksdButton, &LobbyController::DksdOnClick);
    Bind(kRefreshButton, &LobbyController::RefeshRoomOnClick);
    Bind(kInviteOk, &LobbyController::OkInviteOnClick);
    Bind(kAdsGiftButton, &LobbyController::FreeGiftAdsOnClick);
    Bind(kShareButton, &LobbyController::BtShareOnClick);
    Bind(kFanpageButton, &LobbyController::BtFanpageOnClick);
    // The two balance labels act as buttons and share one handler.
    Bind(kGoldLabel, &LobbyController::AddGoldOnClick);
    Bind(kDiamondLabel, &LobbyController::AddGoldOnClick);
    Bind(kTransferButton, &LobbyController::BtChuyenKhoanOnClick);
    BindChildren(kPackRows, &LobbyController::PurchaseOnClick);

    // Called before the remaining buttons are bound, but after Build, because it returns at once
    // without a screen.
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

    // The controller's fields outlive the screen, so a choice made on an earlier one is reset
    // here. The three values belong together: cardId is cardValueIndex + 5 * cardIndex, here 1 + 5
    // * 2 = 11.
    cardIndex = 2;
    cardValueIndex = 1;
    cardId = 11;

    Bind(kChangePasswordButton, &LobbyController::ChangePasswordkOnClick);
    Bind(kPasswordOk, &LobbyController::OkChangePasswordkOnClick);
    // The restore button belongs to the store, which lives beside the screens.
    BindClick(kRestoreButton, [](GameObject*) {
        // The store is looked up at the click, not when the button is bound, so a store that
        // appears or goes in between is handled.
        if (IAPManager* store = IAPManager::Instance.Get()) store->RestorePurchases();
    });

    // Receipts of purchases the server has not answered on this connection.
    if (IAPManager* store = IAPManager::Instance.Get()) store->SendWaitingReceipts();
}

void LobbyController::SetUserInfo() {
    if (!m_ScreenObject) return;
    // A link of 5 bytes or fewer counts as none, and the picture then stays as it is.
    if (Config::__AVATAR_LINK__.size() > 5)
        UtilsFunction::Instance().LoadSpriteImageFromUrl(Config::__AVATAR_LINK__,
                                                         Child(kAvatarPicture));
    SetLabel(kNickLabel, Config::__NICK_NAME__);
    ShowMoney();
    ShowDiamond();
    SetLabel(kIdLabel, "ID: " + std::to_string(Config::__USER_ID__));
    SetPackRows();
}

void LobbyController::Update(float delta) {
    if (!m_ScreenObject) return;
    // Before the poll: a list that an answer of this frame starts counts from the next.
    StepRows(roomRows, delta);
    StepRows(richRows, delta);
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                // The screen may go while an answer is handled.
                                return m_ScreenObject && UpdateResponse(cmd, params);
                            });
}

// Rows still waiting to join are cancelled before the screen goes, so none of their steps is left
// to run against a screen that Init builds next.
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
    // Accepts null and an already destroyed transform, so callers need not check first.
    if (trf == nullptr || trf->IsDestroyed()) return;
    platform::DestroyChildren(trf);
}

// ---- Staggered rows ----

namespace {

// Whether the grid's next cell lies within one clip area of what its scroll view shows:
// rows further on wait until the view scrolls toward them, so a list of any length costs
// what the rows near the view cost. Without a scroll view every cell is in reach.
bool NextCellInReach(const GameObject& gridObject) {
    const auto* grid = gridObject.GetComponent<platform::ui::Grid>();
    const std::optional<platform::Rect> clip = grid ? grid->ViewClip() : std::nullopt;
    return !clip || grid->CellNear(static_cast<int>(grid->GetChildList().size()), *clip);
}

}  // namespace

void LobbyController::CancelRows(StaggeredRows& rows) {
    rows = {};
}

void LobbyController::StartRows(StaggeredRows& rows,
                                std::shared_ptr<const platform::net::ParamArray> list,
                                const char* gridPath,
                                std::function<GameObject*(const ParamObject&, size_t)> build) {
    rows = {};
    rows.list = std::move(list);
    rows.gridPath = gridPath;
    rows.build = std::move(build);
    // Rows scrolled far out of view leave the walk (and come back as they near it).
    if (GameObject* gridObject = gridPath ? Child(gridPath) : nullptr)
        if (auto* grid = gridObject->GetComponent<platform::ui::Grid>())
            grid->cullOutsideView = true;
    // The first row joins with the answer.
    StepRows(rows, 0);
}

void LobbyController::StepRows(StaggeredRows& rows, float delta) {
    if (!rows.list) return;
    rows.elapsed += delta;
    size_t joined = 0;
    while (rows.next < rows.list->Size() && joined < kRowsPerFrame &&
           static_cast<float>(rows.next) * kRowInterval <= rows.elapsed + 1e-4f) {
        if (GameObject* gridObject = rows.gridPath ? Child(rows.gridPath) : nullptr;
            gridObject && !NextCellInReach(*gridObject))
            break;
        const size_t i = rows.next++;
        const auto entry = rows.list->GetParamObject(i);
        if (!entry) continue;
        // Kept while the row is built: a step may start the list again.
        const auto build = rows.build;
        const char* gridPath = rows.gridPath;
        GameObject* row = build ? build(*entry, i) : nullptr;
        GameObject* gridObject = gridPath ? Child(gridPath) : nullptr;
        if (row == nullptr || gridObject == nullptr) continue;
        ++joined;
        Transform* t = row->transform();
        if (auto* grid = gridObject->GetComponent<platform::ui::Grid>())
            grid->AddChild(t);
        else
            t->SetParent(gridObject->transform(), false);
        t->localScale = {1, 1, 1};
        row->SetActive(true);
    }
    if (rows.next >= rows.list->Size()) rows = {};
}
