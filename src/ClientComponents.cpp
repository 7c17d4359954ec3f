#include "ClientComponents.h"

#include "core/CoreComponents.h"
#include "lobby/LobbyComponents.h"
#include "minigames/MiniGameComponents.h"

void RegisterClientComponents() {
    RegisterCoreComponents();
    RegisterLobbyComponents();
    RegisterMiniGameComponents();
}
