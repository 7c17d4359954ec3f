/*
 * Enters four table components into the platform's component registry under string names, so that
 * they can be looked up by name. Two of them also hand over member pointers, which opens the
 * listed fields and the submit handler to the registry.
 */
#include "table/TableComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "table/ChatInputExtension.h"
#include "table/EmotionController.h"
#include "table/PlayerController.h"
#include "table/PotBetController.h"

void RegisterTableComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<PlayerController>("PlayerController");
    registry.Register<ChatInputExtension>("ChatInputExtension")
        .Field("textList", &ChatInputExtension::textList)
        .Field("fillWithDummyData", &ChatInputExtension::fillWithDummyData)
        .Method("OnSubmit", &ChatInputExtension::OnSubmit);
    registry.Register<PotBetController>("PotBetController");
    registry.Register<EmotionController>("EmotionController")
        .Field("mEmotionArr", &EmotionController::mEmotionArr);
}
