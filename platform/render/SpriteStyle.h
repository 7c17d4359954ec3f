#pragma once

#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace platform::render {

enum class Shape { RoundedBox, Box, Circle, Outline };

// A shape of a sprite's picture, placed in the sprite's own units: 0..1 across from the
// left and down from the top, so that one recipe draws at every size.
struct SpritePart {
    Shape shape = Shape::Box;      // Box, RoundedBox or Circle in `rect`; unused for a polygon
    Rect rect;                     // x, y of the top left corner, width, height
    float radius = 0;              // a rounded box's corners, as a share of the rect's shorter side
    std::vector<Vector2> polygon;  // a convex polygon's corners, in order; empty for a shape
    Color color{1, 1, 1, 1};
};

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
    // Drawn over the fill and the border, in order, each over the ones before it.
    std::vector<SpritePart> parts;
};

}  // namespace platform::render
