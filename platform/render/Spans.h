#pragma once

#include <limits>
#include <vector>

#include "platform/scene/Math.h"

namespace platform::render {

// A run of whole pixels on one output row: x0 <= x < x1.
struct Span {
    int y = 0;
    int x0 = 0, x1 = 0;
};

// Scan conversion of triangles into pixel rows, for filling them as rectangles (a
// software renderer fills rectangles far faster than it rasterises triangles). A pixel
// belongs to a triangle when its centre lies inside, left and top edges included, so
// triangles that share an edge never share a pixel: translucent fills do not blend twice.
class Spans {
  public:
    std::vector<Span> spans;

    void Clear() { spans.clear(); }
    // Only rows y0 <= y < y1 are made from here on (what the output's clip lets through).
    void LimitRows(int y0, int y1) {
        rowLimit0 = y0;
        rowLimit1 = y1;
    }
    void AddTriangle(Vector2 a, Vector2 b, Vector2 c);
    // A quarter of an elliptic ring around centre (radii rx, ry outside and innerX,
    // innerY inside; 0 inside for a quarter disc), above or below and right or left of
    // the centre. Its rows meet rectangles that end at the centre's row and column
    // without a gap or a shared pixel.
    void AddQuarterRing(Vector2 centre, float rx, float ry, float innerX, float innerY, bool up,
                        bool right);
    // Orders by row (then by left end) and joins spans of a row that touch, so that a fan
    // of triangles fills each row with one span. Spans already in order are only joined;
    // others are put in row order by counting, a row's few spans by insertion.
    void Merge();

  private:
    std::vector<Span> ordered;  // scratch for the row order
    std::vector<int> starts;    // where each row's spans begin in ordered
    int rowLimit0 = std::numeric_limits<int>::min(), rowLimit1 = std::numeric_limits<int>::max();
};

}  // namespace platform::render
