/*
 * Ties text names to C++ component classes, their fields and their methods in the shared component
 * registry, so that templates can refer to them by string. It is one pass of registrations: no
 * panel is built and no game code runs here. Each chain lists just what is reachable by name on
 * that class, and the slot machine's components come from a function of their own, called at the
 * end.
 */
#include "minigames/MiniGameComponents.h"

#include "minigames/DialogInMiniGameController.h"
#include "minigames/JackpotController.h"
#include "minigames/BauCuaBehaviour.h"
#include "minigames/MinigamesPanelController.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "minigames/WheelBehaviour.h"
#include "minigames/WheelRotation.h"
#include "minigames/WheelWinMoney.h"
#include "minigames/slotmachine/SlotmachineComponents.h"
#include "platform/resources/ComponentRegistry.h"

// Each string equals the identifier of the class or member it stands for. The compiler checks the
// member pointers but not the strings, so a member renamed in C++ still builds with its old
// string, and a changed string has to be changed in the templates as well.
void RegisterMiniGameComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<DialogInMiniGameController>("DialogInMiniGameController")
        .Method("InvisibleSysDialog", &DialogInMiniGameController::InvisibleSysDialog);
    registry.Register<JackpotController>("JackpotController")
        .Field("jackpotLabel1", &JackpotController::jackpotLabel1)
        .Field("jackpotLabel2", &JackpotController::jackpotLabel2)
        .Field("jackpotLabel3", &JackpotController::jackpotLabel3)
        .Field("isSlot", &JackpotController::isSlot)
        .Field("isMiniPoker", &JackpotController::isMiniPoker);
    // Fields only: the click handlers are members of MiniGameBauCuaController, which keeps this
    // component in bauCuaBehaviour. The six symbol buttons are separate fields here, and the
    // controller's SymbolButtons puts them in symbol order, so the order of these lines carries no
    // meaning.
    registry.Register<BauCuaBehaviour>("BauCuaBehaviour")
        .Field("cuaDat", &BauCuaBehaviour::cuaDat)
        .Field("historyMatch", &BauCuaBehaviour::historyMatch)
        .Field("listTextureItems", &BauCuaBehaviour::listTextureItems)
        .Field("parentTextureDice", &BauCuaBehaviour::parentTextureDice)
        .Field("listBtBet", &BauCuaBehaviour::listBtBet)
        .Field("lbIdMatch", &BauCuaBehaviour::lbIdMatch)
        .Field("lbTimeRemain", &BauCuaBehaviour::lbTimeRemain)
        .Field("lbNoti", &BauCuaBehaviour::lbNoti)
        .Field("btNai", &BauCuaBehaviour::btNai)
        .Field("btBau", &BauCuaBehaviour::btBau)
        .Field("btGa", &BauCuaBehaviour::btGa)
        .Field("btCa", &BauCuaBehaviour::btCa)
        .Field("btCua", &BauCuaBehaviour::btCua)
        .Field("btTom", &BauCuaBehaviour::btTom)
        .Field("btClose", &BauCuaBehaviour::btClose)
        .Field("btRule", &BauCuaBehaviour::btRule)
        .Field("btCloseRule", &BauCuaBehaviour::btCloseRule)
        .Field("boardRule", &BauCuaBehaviour::boardRule)
        .Field("textureDice1", &BauCuaBehaviour::textureDice1)
        .Field("textureDice2", &BauCuaBehaviour::textureDice2)
        .Field("textureDice3", &BauCuaBehaviour::textureDice3)
        .Field("animXocDia", &BauCuaBehaviour::animXocDia);
    // The textureDice names occur in BauCuaBehaviour too; each string is tied to the member of the
    // class being registered, so the two sets stay apart.
    registry.Register<MoneyWinMiniGameController>("MoneyWinMiniGameController")
        .Field("listItem", &MoneyWinMiniGameController::listItem)
        .Field("textureDice1", &MoneyWinMiniGameController::textureDice1)
        .Field("textureDice2", &MoneyWinMiniGameController::textureDice2)
        .Field("textureDice3", &MoneyWinMiniGameController::textureDice3)
        .Field("labelMoney", &MoneyWinMiniGameController::labelMoney);
    // Methods only, so an instance needs no template data: MiniGamePanelBase::OpenPanel adds this
    // component from code to a panel root that lacks it.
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
    // Without this call the slot machine's names would not be registered along with the rest.
    RegisterSlotmachineComponents();
}
