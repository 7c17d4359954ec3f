/*
 * Enters the lobby's components in the platform's component registry under string names, together
 * with the fields and methods that templates may refer to by name. Each entry ties a name to a C++
 * type or member pointer, so data that knows only strings can reach typed code. The strings are
 * therefore a contract with the templates: a C++ member can be renamed freely if its string stays,
 * but changing a string cuts off whatever refers to it.
 */
#include "lobby/LobbyComponents.h"

#include <functional>

#include "lobby/AdminToolController.h"
#include "lobby/ChangeAvatarController.h"
#include "lobby/ChoiceDateController.h"
#include "lobby/ChuyenKhoanController.h"
#include "lobby/EmailNotReadController.h"
#include "lobby/IAPManager.h"
#include "lobby/LocalNotificationManager.h"
#include "lobby/LockAdsController.h"
#include "lobby/NotifyServerController.h"
#include "lobby/RechargeCardController.h"
#include "lobby/SettingController.h"
#include "lobby/Tarvel.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterLobbyComponents() {
    // The reference matters: entries made in a copy would never reach the shared registry.
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<NotifyServerController>("NotifyServerController")
        .Field("tablePosition", &NotifyServerController::tablePosition);
    // An entry without Field or Method makes the type known by name but exposes none of its
    // members.
    registry.Register<SettingController>("SettingController");
    // The label reference comes from the template. If it is left unset, the controller's Update
    // returns at once and the badge stays as the template has it.
    registry.Register<EmailNotReadController>("EmailNotReadController")
        .Field("numberNotRead", &EmailNotReadController::numberNotRead);
    // No click methods are listed because this widget fills its lists and binds its own clicks
    // when it starts.
    registry.Register<ChoiceDateController>("ChoiceDateController");
    registry.Register<LocalNotificationManager>("LocalNotificationManager");
    registry.Register<AdminToolController>("AdminToolController")
        .Field("gridScrollUserRequestActive", &AdminToolController::gridScrollUserRequestActive)
        .Field("itemBaseUserRequestActive", &AdminToolController::itemBaseUserRequestActive)
        .Method("TurnOnAdminTool", &AdminToolController::TurnOnAdminTool)
        .Method("CloseButton", &AdminToolController::CloseButton)
        .Method("ButtonUserRequestActive", &AdminToolController::ButtonUserRequestActive);
    registry.Register<ChangeAvatarController>("ChangeAvatarController")
        .Method("ChangeAvatar", &ChangeAvatarController::ChangeAvatar);
    registry.Register<Tarvel>("Tarvel");
    // Only the operations without arguments are exposed. BuyProductID, which needs a product id,
    // stays reachable from C++ alone.
    registry.Register<IAPManager>("IAPManager")
        .Method("BuyGold6K", &IAPManager::BuyGold6K)
        .Method("BuyGold10K", &IAPManager::BuyGold10K)
        .Method("BuyGold20K", &IAPManager::BuyGold20K)
        .Method("BuyGold50K", &IAPManager::BuyGold50K)
        .Method("BuyGold100K", &IAPManager::BuyGold100K)
        .Method("RestorePurchases", &IAPManager::RestorePurchases);
    registry.Register<LockAdsController>("LockAdsController");
    // The board can be opened by a template through the OpenBoard name and by the lobby in code,
    // through BtNapTheOnClick.
    registry.Register<RechargeCardController>("RechargeCardController")
        .Field("nhaMangLabel", &RechargeCardController::nhaMangLabel)
        .Field("menhGiaLabel", &RechargeCardController::menhGiaLabel)
        .Field("InputCode", &RechargeCardController::InputCode)
        .Field("InputSeri", &RechargeCardController::InputSeri)
        .Field("listIAPRate", &RechargeCardController::listIAPRate)
        .Field("dropLists", &RechargeCardController::dropLists)
        .Method("OpenBoard", &RechargeCardController::OpenBoard)
        .Method("CloseBoard", &RechargeCardController::CloseBoard)
        .Method("ChonItemOnClick", &RechargeCardController::ChonItemOnClick)
        .Method("SelectNhaMang", &RechargeCardController::SelectNhaMang)
        .Method("SelectMenhGia", &RechargeCardController::SelectMenhGia)
        .Method("OkButton", &RechargeCardController::OkButton);
    // Only the input and label references are exposed. The working state, typeMoney and money, is
    // not, so a template cannot preset it and it starts from the class defaults of -1 and 0.
    registry.Register<ChuyenKhoanController>("ChuyenKhoanController")
        .Field("userNameInput", &ChuyenKhoanController::userNameInput)
        .Field("moneyInput", &ChuyenKhoanController::moneyInput)
        .Field("noidungInput", &ChuyenKhoanController::noidungInput)
        .Field("chonTkLabel", &ChuyenKhoanController::chonTkLabel)
        .Method("OpenBoard", &ChuyenKhoanController::OpenBoard)
        .Method("CloseBoard", &ChuyenKhoanController::CloseBoard)
        .Method("ChonTK", &ChuyenKhoanController::ChonTK)
        // The item picked is the sender, its list the binding's argument.
        .Method("SelectTK", std::function<void(ChuyenKhoanController&, platform::GameObject*,
                                               platform::GameObject*)>(
                                [](ChuyenKhoanController& c, platform::GameObject* sender,
                                   platform::GameObject* list) { c.SelectTK(sender, list); }))
        .Method("OkButton", &ChuyenKhoanController::OkButton);
}
