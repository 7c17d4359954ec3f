#pragma once

// Registers the slot machine's template components (reels, reel block, line indicators).
void RegisterSlotmachineComponents();
