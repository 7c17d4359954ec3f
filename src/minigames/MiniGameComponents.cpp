#include "minigames/MiniGameComponents.h"

#include "minigames/MinigamesPanelController.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "minigames/WheelBehaviour.h"
#include "minigames/WheelRotation.h"
#include "minigames/WheelWinMoney.h"
#include "minigames/slotmachine/SlotmachineComponents.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterMiniGameComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<MoneyWinMiniGameController>("MoneyWinMiniGameController")
        .Field("listItem", &MoneyWinMiniGameController::listItem)
        .Field("textureDice1", &MoneyWinMiniGameController::textureDice1)
        .Field("textureDice2", &MoneyWinMiniGameController::textureDice2)
        .Field("textureDice3", &MoneyWinMiniGameController::textureDice3)
        .Field("labelMoney", &MoneyWinMiniGameController::labelMoney);
    registry.Register<MinigamesPanelController>("MinigamesPanelController")
        .Method("BoardOnClick", &MinigamesPanelController::BoardOnClick)
        .Method("OnDragCallback", &MinigamesPanelController::OnDragCallback)
        .Method("SetDepthPanelMiniGames", &MinigamesPanelController::SetDepthPanelMiniGames);
    registry.Register<WheelBehaviour>("WheelBehaviour")
        .Field("listItemLb", &WheelBehaviour::listItemLb)
        .Field("wheelRotation", &WheelBehaviour::wheelRotation)
        .Field("lbLuotQuay", &WheelBehaviour::lbLuotQuay)
        .Method("SpinWheel", &WheelBehaviour::SpinWheel)
        .Method("CloseSpinWheel", &WheelBehaviour::CloseSpinWheel);
    registry.Register<WheelRotation>("WheelRotation")
        .Field("transWheel", &WheelRotation::transWheel)
        .Field("timeCoeff", &WheelRotation::timeCoeff)
        .Field("animationCurve", &WheelRotation::animationCurve);
    registry.Register<WheelWinMoney>("WheelWinMoney")
        .Field("labelMoney", &WheelWinMoney::labelMoney);
    RegisterSlotmachineComponents();
}
