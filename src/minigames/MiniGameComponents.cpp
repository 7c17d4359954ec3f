#include "minigames/MiniGameComponents.h"

#include "minigames/MoneyWinMiniGameController.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterMiniGameComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<MoneyWinMiniGameController>("MoneyWinMiniGameController")
        .Field("listItem", &MoneyWinMiniGameController::listItem)
        .Field("textureDice1", &MoneyWinMiniGameController::textureDice1)
        .Field("textureDice2", &MoneyWinMiniGameController::textureDice2)
        .Field("textureDice3", &MoneyWinMiniGameController::textureDice3)
        .Field("labelMoney", &MoneyWinMiniGameController::labelMoney);
}
