#include "platform/ui/UiComponents.h"

namespace platform::ui {

void RegisterLayoutComponents() {}

}  // namespace platform::ui
