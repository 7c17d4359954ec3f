/*
 * Ties three slot machine component classes to string names in the platform's component registry,
 * with the fields and methods reachable by name.
 */
#include "minigames/slotmachine/SlotmachineComponents.h"

#include "minigames/slotmachine/LineFilledController.h"
#include "minigames/slotmachine/LineSlotmachine.h"
#include "minigames/slotmachine/LineSlotmachineController.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterSlotmachineComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<LineSlotmachine>("LineSlotmachine");
    registry.Register<LineFilledController>("LineFilledController")
        .Field("segments", &LineFilledController::segments);
    // These strings are independent of the C++ identifiers: renaming a member leaves its
    // registered name unchanged until the string is edited too.
    registry.Register<LineSlotmachineController>("LineSlotmachineController")
        .Field("mLineSlotmachine", &LineSlotmachineController::mLineSlotmachine)
        .Field("mLineFilledController", &LineSlotmachineController::mLineFilledController)
        .Method("RollDone", &LineSlotmachineController::RollDone)
        .Method("ItemRunActionComplete", &LineSlotmachineController::ItemRunActionComplete);
}
