#pragma once

#include <string>

#include "platform/scene/Math.h"

namespace platform::render {

enum class Shape { RoundedBox, Box, Circle, Outline };

// How one sprite name is drawn in the widget's rectangle (resources/sprites.json).
struct SpriteStyle {
    Color color{1, 1, 1, 1};
    Shape shape = Shape::Box;
    float cornerRadius = 0;  // world units; rounded boxes and outlines
    // A border on top of the fill when outlineWidth > 0; the Outline shape draws only a
    // border, in `color`, outlineWidth wide (2 when not given).
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    std::string glyph;  // text drawn at the centre, UTF-8
    Color glyphColor{1, 1, 1, 1};
    float glyphSize = 0;  // font size in world units; 0: 60% of the sprite's height
};

}  // namespace platform::render
