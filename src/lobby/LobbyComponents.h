#pragma once

// Registers the lobby's template components (the notice banner, the unread-mail badge).
void RegisterLobbyComponents();
