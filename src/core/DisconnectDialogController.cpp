#include "core/DisconnectDialogController.h"

void DisconnectDialogController::Init() {}
