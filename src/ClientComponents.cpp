#include "ClientComponents.h"

#include "core/CoreComponents.h"
#include "games/xocdia/EffectXocDia.h"
#include "lobby/LobbyComponents.h"
#include "minigames/MiniGameComponents.h"
#include "table/TableComponents.h"

void RegisterClientComponents() {
    RegisterCoreComponents();
    RegisterLobbyComponents();
    RegisterMiniGameComponents();
    RegisterTableComponents();
    RegisterXocDiaComponents();
}
