/*
 * Registers Panel with its template fields, then calls the registration function of each component
 * family, so one call to RegisterUiComponents covers panels, widgets, layouts and tweens.
 */
#include "platform/ui/UiComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Panel.h"

namespace platform::ui {

void RegisterUiComponents() {
    ComponentRegistry::Instance()
        .Register<Panel>("Panel")
        .Field("alpha", &Panel::alpha)
        .Field("depth", &Panel::depth)
        .Field("clipping", &Panel::clipping)
        .Field("clipRegion", &Panel::clipRegion)
        .Field("clipOffset", &Panel::clipOffset);
    RegisterWidgetComponents();
    RegisterLayoutComponents();
    RegisterTweenComponents();
}

}  // namespace platform::ui
