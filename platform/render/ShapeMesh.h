#pragma once

#include <vector>

#include "platform/render/SpriteStyle.h"
#include "platform/scene/Math.h"
#include "platform/ui/Sprite.h"

namespace platform::render {

struct MeshVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// An axis-aligned rectangle of one colour; uv is the part of the texture it shows
// (x, y the top left, 0..1), when it carries one.
struct MeshRect {
    Rect rect;
    Color color;
    Rect uv{0, 0, 1, 1};
};

// A quarter of a ring (a quarter disc when inner is 0) around a corner's centre; quadrant
// 0 is up and right of the centre, then anticlockwise (1 up left, 2 down left, 3 down right).
struct MeshArc {
    Vector2 centre;
    float outer = 0, inner = 0;
    int quadrant = 0;
    Color color;
};

// Triangles (three vertices each), axis-aligned rectangles and corner arcs in a widget's local
// space, built from shapes and textured rectangles, then cut by the fill amount. Large areas are
// rectangles, so that a renderer can fill them as such when nothing rotates them: a
// software rasteriser pays for a triangle's whole bounding box.
class ShapeMesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<MeshRect> rects;
    std::vector<MeshArc> arcs;

    void Clear() {
        vertices.clear();
        rects.clear();
        arcs.clear();
    }
    // The shape filled: a box, a rounded box (radius clamped to half the shorter side)
    // or the ellipse inscribed in the rectangle. Outline fills like RoundedBox.
    void AddFill(Shape shape, const Rect& r, float radius, Color color);
    // A border `width` wide inside the shape's edge.
    void AddBorder(Shape shape, const Rect& r, float radius, float width, Color color);
    // A convex polygon, as a fan of triangles from its first corner; fewer than three
    // corners add nothing.
    void AddPolygon(const std::vector<Vector2>& corners, Color color);
    // A part of a sprite's picture, placed in the sprite's rectangle r (its units run from
    // r's top left corner across and down).
    void AddPart(const SpritePart& part, const Rect& r, Color color);
    // A rectangle carrying the whole texture: uv (0, 0) at the top left.
    void AddTexturedRect(const Rect& r, Color color);
    // Keeps only the part where nx * x + ny * y <= limit.
    void ClipHalfPlane(float nx, float ny, float limit);
    // Keeps the part that a fill amount below 1 leaves of the rectangle: from the left
    // (horizontal) or the bottom (vertical), or swept clockwise (radial: 90 from the top
    // edge around the lower-left corner, 180 from the left around the bottom centre, 360
    // from the top around the centre); invert fills from the other end, anticlockwise.
    void ApplyFill(ui::FillDirection direction, bool invert, float amount, const Rect& r);
    // Turns the rectangles (two each) and arcs into triangles.
    void ToTriangles();

  private:
    void AddTriangle(const MeshVertex& p, const MeshVertex& q, const MeshVertex& s);
};

}  // namespace platform::render
