#include "platform/ui/UiComponents.h"

namespace platform::ui {

void RegisterTweenComponents() {}

}  // namespace platform::ui
