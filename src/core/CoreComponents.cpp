/*
 * Ties the names that screen templates use to the client's component classes, through the one
 * ComponentRegistry. Each entry can also list the fields a template may fill in and the methods it
 * may name.
 */
#include "core/CoreComponents.h"

#include "core/BoardButtonController.h"
#include "core/CloseButtonOpacity.h"
#include "core/FinishTweenSetActiveObject.h"
#include "core/FixPositionMenu.h"
#include "core/LabalLeftRunInScroll.h"
#include "core/LabalRunCenterScroll.h"
#include "core/SetResolution.h"
#include "core/UpdateFPS.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterCoreComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    // The strings are lookup keys separate from the C++ names: renaming a class or method must
    // leave its string as the templates have it, odd spellings included.
    registry.Register<BoardButtonController>("BoardButtonController")
        .Method("CloseButtonOnClick", &BoardButtonController::CloseButtonOnClick);
    registry.Register<CloseButtonOpacity>("CloseButtonOpacity")
        .Method("CloseBoard", &CloseButtonOpacity::CloseBoard);
    registry.Register<LabalRunCenterScroll>("LabalRunCenterScroll")
        .Method("RunLabel", &LabalRunCenterScroll::RunLabel);
    // Registered by name alone, with no field or method offered to templates.
    registry.Register<LabalLeftRunInScroll>("LabalLeftRunInScroll");
    registry.Register<FinishTweenSetActiveObject>("FinishTweenSetActiveObject")
        .Field("target", &FinishTweenSetActiveObject::target)
        .Method("OnFinished", &FinishTweenSetActiveObject::OnFinished);
    registry.Register<FixPositionMenu>("FixPositionMenu");
    registry.Register<SetResolution>("SetResolution")
        .Field("width", &SetResolution::width)
        .Field("height", &SetResolution::height);
    registry.Register<UpdateFPS>("UpdateFPS");
}
