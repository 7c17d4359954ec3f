#include "platform/ui/UiComponents.h"

namespace platform::ui {

void RegisterWidgetComponents() {}

}  // namespace platform::ui
