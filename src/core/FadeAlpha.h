#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/tween/TweenAlpha.h"

// Fades a board or pop-up from its present alpha to the given one over the time, by a
// tween that removes itself when done. The board's own sprite, texture or label fades;
// without one, its panel. The tween, for a callback at its end; none for a missing object.
// A fade replaces the board's earlier fade: at once, or after its delay for the running one
// (a delayed fade starts from the alpha that one left).
platform::ui::TweenAlpha* FadeAlpha(platform::GameObject* board, float to, float duration = 0.2f,
                                    float delay = 0);
