#pragma once

#include "platform/scene/GameObject.h"

// Fades a board or pop-up from its present alpha to the given one over the time, by a
// tween that removes itself when done. The board's own sprite, texture or label fades;
// without one, its panel. Nothing for a missing object.
void FadeAlpha(platform::GameObject* board, float to, float duration = 0.2f);
