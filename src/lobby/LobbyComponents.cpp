#include "lobby/LobbyComponents.h"

#include "lobby/AdminToolController.h"
#include "lobby/ChangeAvatarController.h"
#include "lobby/ChoiceDateController.h"
#include "lobby/EmailNotReadController.h"
#include "lobby/LocalNotificationManager.h"
#include "lobby/NotifyServerController.h"
#include "lobby/SettingController.h"
#include "lobby/Tarvel.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterLobbyComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<NotifyServerController>("NotifyServerController");
    registry.Register<SettingController>("SettingController");
    registry.Register<EmailNotReadController>("EmailNotReadController")
        .Field("numberNotRead", &EmailNotReadController::numberNotRead);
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
}
