#pragma once

// Registers the mini games' template components.
void RegisterMiniGameComponents();
