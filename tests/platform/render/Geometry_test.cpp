/*
 * Checks the geometry under the renderer: fitting the virtual screen into an output, building and
 * cutting shape meshes, and turning shapes into rows of pixels. The mesh tests compare a total
 * area with one worked out by hand and then check that nothing lies outside the expected bounds,
 * as either check alone would let a misplaced or misshapen result through. The span tests count
 * how often each pixel is painted, or compare merged lists span by span.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/ScreenMapping.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/Spans.h"

using namespace platform;
using namespace platform::render;
using ui::FillDirection;

namespace {

// Takes the mesh by value because ToTriangles changes it; callers go on using theirs. Areas are
// summed without regard to overlap, so pieces that cover the same place twice make the result too
// large.
float Area(ShapeMesh mesh) {
    mesh.ToTriangles();
    float area = 0;
    // Written as i + 2 < size because size - 2 would wrap around for an empty mesh.
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const Vector2 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
                      c = mesh.vertices[i + 2].position;
        // Half the cross product of two edges; abs makes the winding of the triangle irrelevant.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    for (const auto& r : mesh.rects) area += r.rect.width * r.rect.height;
    return area;
}

// The slack of 1e-3 absorbs float rounding. An empty mesh passes, so this says something only
// together with an area check.
bool AllInside(ShapeMesh mesh, const Rect& r) {
    mesh.ToTriangles();
    for (const auto& v : mesh.vertices)
        if (v.position.x < r.x - 1e-3f || v.position.x > r.x + r.width + 1e-3f ||
            v.position.y < r.y - 1e-3f || v.position.y > r.y + r.height + 1e-3f)
            return false;
    for (const auto& m : mesh.rects)
        if (m.rect.x < r.x - 1e-3f || m.rect.x + m.rect.width > r.x + r.width + 1e-3f ||
            m.rect.y < r.y - 1e-3f || m.rect.y + m.rect.height > r.y + r.height + 1e-3f)
            return false;
    return true;
}

}  // namespace

TEST(ScreenMapping, TheVirtualScreenIsLetterboxedAndPointsRoundTrip) {
    struct Case {
        int w, h;
        float scale, offsetX, offsetY;
    };
    // The smaller of the two ratios to 1280x720 is the scale, and the space left over is split
    // evenly. For 1280x1000 the ratios are 1 and about 1.39, so the scale is 1 and (1000 - 720) /
    // 2 = 140 stays free above and below.
    for (const Case& c : {Case{1280, 720, 1, 0, 0}, Case{1920, 1080, 1.5f, 0, 0},
                          Case{1280, 1000, 1, 0, 140}, Case{2000, 720, 1, 360, 0}}) {
        const ScreenMapping m = ScreenMapping::Fit(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.offsetY, c.offsetY) << c.w << "x" << c.h;
        // World coordinates have their origin in the middle of the virtual screen with y upwards,
        // so (-640, 360) is its top left corner and must land exactly on the offsets.
        const Vector2 topLeft = m.WorldToOutput({-640, 360});
        EXPECT_FLOAT_EQ(topLeft.x, c.offsetX);
        EXPECT_FLOAT_EQ(topLeft.y, c.offsetY);
        const Vector2 back =
            m.OutputToWorld(m.WorldToOutput({100, -50}).x, m.WorldToOutput({100, -50}).y);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, -50, 1e-3);
    }
    // The pixel rule of the virtual screen itself: (sx, sy) is world (sx - 640, 360 - sy).
    const Vector2 p = ScreenMapping::Fit(1280, 720).OutputToWorld(100, 200);
    EXPECT_FLOAT_EQ(p.x, -540);
    EXPECT_FLOAT_EQ(p.y, 160);
}

TEST(ShapeMesh, ShapesCoverTheirArea) {
    const Rect r{-50, -20, 100, 40};
    struct Case {
        Shape shape;
        float radius;
        float area;
        float tolerance;
    };
    const float pi = 3.14159265f;
    // Rounding takes r² - πr²/4 from each corner, (4 - π)r² in all. Radius 100 is limited to half
    // the shorter side, 20, hence the factor 400. The circle fills the rectangle as an ellipse
    // with half axes 50 and 20. The curved cases get a wider tolerance because arcs are measured
    // as triangles.
    for (const Case& c :
         {Case{Shape::Box, 0, 4000, 1e-2f}, Case{Shape::RoundedBox, 10, 4000 - (4 - pi) * 100, 5},
          Case{Shape::RoundedBox, 100, 4000 - (4 - pi) * 400, 10},  // clamped to 20
          Case{Shape::Circle, 0, pi * 50 * 20, 20}}) {
        ShapeMesh mesh;
        mesh.AddFill(c.shape, r, c.radius, {1, 1, 1, 1});
        EXPECT_NEAR(Area(mesh), c.area, c.tolerance) << static_cast<int>(c.shape);
        EXPECT_TRUE(AllInside(mesh, r));
    }
    ShapeMesh border;
    border.AddBorder(Shape::Box, r, 0, 5, {1, 1, 1, 1});
    // The border lies inside the rectangle: 5 off each side leaves a hole of 90 by 30.
    EXPECT_NEAR(Area(border), 4000 - 90 * 30, 1e-2);
}

TEST(ShapeMesh, APartIsPlacedInTheSpritesRectangleFromItsTopLeftCorner) {
    const Rect r{-50, -20, 100, 40};
    const float pi = 3.14159265f;
    SpritePart topRight;
    // Part rectangles are fractions of the sprite's rectangle, with y counted downwards from the
    // top. This one starts at x = -50 + 0.5 * 100 = 0 and takes the top quarter of the height, y
    // 10 to 20.
    topRight.rect = {0.5f, 0, 0.5f, 0.25f};
    SpritePart lowerDisc;
    lowerDisc.shape = Shape::Circle;
    lowerDisc.rect = {0, 0.5f, 0.5f, 0.5f};
    SpritePart capsule;
    capsule.shape = Shape::RoundedBox;
    capsule.rect = {0, 0, 1, 0.5f};
    capsule.radius = 0.5f;  // of the shorter side: round ends
    SpritePart triangle;
    triangle.polygon = {{0, 0}, {1, 1}, {0, 1}};
    SpritePart line;
    line.polygon = {{0, 0}, {1, 1}};  // fewer than three corners: nothing
    struct Case {
        const char* what;
        const SpritePart& part;
        Rect bounds;  // where the part lies, in world units
        float area;
        float tolerance;
    };
    // The capsule is 100 by 20, so its radius of 0.5 becomes 10 and its corners lose (4 - π) *
    // 100. The line yields an empty mesh, for which the area 0 is the real check.
    for (const Case& c : {
             Case{"the top right box", topRight, {0, 10, 50, 10}, 500, 1e-2f},
             Case{"the lower left disc", lowerDisc, {-50, -20, 50, 20}, pi * 25 * 10, 5},
             Case{"the capsule", capsule, {-50, 0, 100, 20}, 2000 - (4 - pi) * 100, 5},
             Case{"the triangle", triangle, r, 2000, 1e-2f},
             Case{"the line", line, r, 0, 0},
         }) {
        ShapeMesh mesh;
        mesh.AddPart(c.part, r, {1, 0, 0, 1});
        EXPECT_NEAR(Area(mesh), c.area, c.tolerance) << c.what;
        EXPECT_TRUE(AllInside(mesh, c.bounds)) << c.what;
    }
    // The triangle's corner (0, 0) is the top left: its area lies below the diagonal from
    // the top left to the bottom right.
    ShapeMesh mesh;
    mesh.AddPart(triangle, r, {1, 0, 0, 1});
    // The diagonal runs from (-50, 20) to (50, -20), which is y = -0.4x. A triangle flipped upside
    // down would have the same area and bounds, so only this check tells them apart.
    for (const MeshVertex& v : mesh.vertices) EXPECT_LE(v.position.y, -v.position.x * 0.4f + 1e-3f);
}

TEST(ShapeMesh, FillKeepsTheFilledShareOnTheRightSide) {
    const Rect r{0, 0, 100, 50};
    struct Case {
        FillDirection direction;
        bool invert;
        float amount;
        Rect keptBounds;  // every kept vertex lies inside
    };
    // Uninverted fills keep the left or the bottom part. For example, Vertical at 0.4 keeps 20 of
    // the 50 units of height: y 0 to 20, or 30 to 50 when inverted. Radial360 starts at the top
    // and inverting it reverses the sweep, so a quarter is the top right or the top left quadrant.
    // Bounds equal to the whole rectangle leave the area as the deciding check.
    for (const Case& c : {
             Case{FillDirection::Horizontal, false, 0.3f, {0, 0, 30, 50}},
             Case{FillDirection::Horizontal, true, 0.3f, {70, 0, 30, 50}},
             Case{FillDirection::Vertical, false, 0.4f, {0, 0, 100, 20}},
             Case{FillDirection::Vertical, true, 0.4f, {0, 30, 100, 20}},
             Case{FillDirection::Radial360, false, 0.25f, {50, 25, 50, 25}},  // top right
             Case{FillDirection::Radial360, true, 0.25f, {0, 25, 50, 25}},    // top left
             Case{FillDirection::Radial360, false, 0.75f, {0, 0, 100, 50}},
             Case{FillDirection::Radial180, false, 0.5f, {0, 0, 50, 50}},
             Case{FillDirection::Radial90, false, 1.0f, {0, 0, 100, 50}},
         }) {
        ShapeMesh mesh;
        mesh.AddFill(Shape::Box, r, 0, {1, 1, 1, 1});
        mesh.ApplyFill(c.direction, c.invert, c.amount, r);
        // These amounts stop the sweeps on whole quadrants, so the share is exact.
        EXPECT_NEAR(Area(mesh), 5000 * c.amount, 1)
            << static_cast<int>(c.direction) << " " << c.amount;
        EXPECT_TRUE(AllInside(mesh, c.keptBounds))
            << static_cast<int>(c.direction) << " " << c.amount;
    }
    ShapeMesh empty;
    empty.AddFill(Shape::Box, r, 0, {1, 1, 1, 1});
    empty.ApplyFill(FillDirection::Horizontal, false, 0, r);
    EXPECT_TRUE(empty.vertices.empty());
}

TEST(ShapeMesh, CuttingATexturedRectKeepsItsTextureCoordinatesInStep) {
    // A straight cut keeps a rectangle with the matching part of the texture.
    ShapeMesh straight;
    straight.AddTexturedRect({0, 0, 200, 10}, {1, 1, 1, 1});
    // ClipHalfPlane(a, b, c) keeps the points where a * x + b * y <= c, here x <= 50.
    straight.ClipHalfPlane(1, 0, 50);
    straight.ClipHalfPlane(0, -1, -2.5f);  // y >= 2.5: the top three quarters
    ASSERT_EQ(straight.rects.size(), 1u);
    EXPECT_EQ(straight.rects[0].rect, (Rect{0, 2.5f, 50, 7.5f}));
    // Texture v runs down from the top edge, so cutting away the bottom quarter leaves v starting
    // at 0 with height 0.75. In u, 50 of 200 units remain, which is 0.25.
    EXPECT_EQ(straight.rects[0].uv, (Rect{0, 0, 0.25f, 0.75f}));
    // A slanted cut makes triangles whose texture coordinates follow their corners.
    ShapeMesh slanted;
    slanted.AddTexturedRect({0, 0, 200, 10}, {1, 1, 1, 1});
    slanted.ClipHalfPlane(1, 1, 50);
    EXPECT_TRUE(slanted.rects.empty());
    ASSERT_FALSE(slanted.vertices.empty());
    for (const auto& v : slanted.vertices) {
        EXPECT_LE(v.position.x + v.position.y, 50 + 1e-3f);
        EXPECT_NEAR(v.uv.x, v.position.x / 200, 1e-5);
        EXPECT_NEAR(v.uv.y, 1 - v.position.y / 10, 1e-5);
    }
}

TEST(Spans, ShapesTileThePixelsWithoutGapsOrSharedPixels) {
    // A rounded box with a border, upright at scale 1.5: rectangles and corner rows for the
    // fill and for the border, as the software path draws them.
    const Rect r{10, 10, 60, 40};
    const float scale = 1.5f;
    // Flips y, as pixel rows count downwards. The box lands on x 15 to 105 and y 75 to 135, well
    // within the 160 by 160 grid, so the painting below needs no bounds checks.
    auto toPixels = [&](Vector2 p) { return Vector2{p.x * scale, (100 - p.y) * scale}; };
    std::vector<int> cover(160 * 160, 0);
    auto paint = [&](const ShapeMesh& mesh) {
        Spans spans;
        // The two flags split the quadrants into 0 and 1 against 2 and 3, then 0 and 3 against 1
        // and 2, which gives each quadrant a pair of its own.
        for (const MeshArc& arc : mesh.arcs)
            spans.AddQuarterRing(toPixels(arc.centre), arc.outer * scale, arc.outer * scale,
                                 arc.inner * scale, arc.inner * scale, arc.quadrant < 2,
                                 arc.quadrant == 0 || arc.quadrant == 3);
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3)
            spans.AddTriangle(toPixels(mesh.vertices[i].position),
                              toPixels(mesh.vertices[i + 1].position),
                              toPixels(mesh.vertices[i + 2].position));
        spans.Merge();
        // x1 is exclusive, so a span that ends where the next begins shares no pixel with it.
        for (const Span& s : spans.spans)
            for (int x = s.x0; x < s.x1; ++x) ++cover[s.y * 160 + x];
        for (const MeshRect& m : mesh.rects) {
            // After the flip the rectangle's upper edge, y + height, has the smaller pixel row, so
            // a is the top left corner and b the bottom right.
            const Vector2 a = toPixels({m.rect.x, m.rect.y + m.rect.height});
            const Vector2 b = toPixels({m.rect.x + m.rect.width, m.rect.y});
            // A pixel belongs to the rectangle when its centre lies from a up to, but not on, b.
            // Edges at 15 and 105 give ceil(14.5) = 15 up to ceil(104.5) = 105, exclusive.
            // Neighbours that share an edge round it alike, so they leave neither a gap nor a
            // doubled pixel.
            for (int y = static_cast<int>(std::ceil(a.y - 0.5f)); y < std::ceil(b.y - 0.5f); ++y)
                for (int x = static_cast<int>(std::ceil(a.x - 0.5f)); x < std::ceil(b.x - 0.5f);
                     ++x)
                    ++cover[y * 160 + x];
        }
    };
    // 0 gives square corners, and 20 is half the height, where the corner arcs meet.
    for (const float radius : {0.0f, 8.0f, 20.0f}) {
        ShapeMesh fill, border;
        fill.AddFill(Shape::RoundedBox, r, radius, {1, 1, 1, 1});
        border.AddBorder(Shape::RoundedBox, r, radius, 3, {1, 1, 1, 1});
        for (const ShapeMesh* mesh : {&fill, &border}) {
            // Fill and border cover some of the same pixels, so each is counted on a cleared grid.
            std::fill(cover.begin(), cover.end(), 0);
            paint(*mesh);
            int covered = 0;
            for (const int c : cover) {
                // A count above 1 is a pixel painted by two pieces; missing pixels show in the
                // total below, which is compared with the area in pixels (area times scale
                // squared) to within 6 percent.
                EXPECT_LE(c, 1) << "radius " << radius;
                covered += c > 0;
            }
            EXPECT_NEAR(covered, Area(*mesh) * scale * scale, 0.06 * Area(*mesh) * scale * scale)
                << "radius " << radius;
        }
    }
    // Two triangles that share a diagonal cover a square exactly once.
    Spans square;
    square.AddTriangle({2, 2}, {12, 2}, {12, 12});
    square.AddTriangle({2, 2}, {12, 12}, {2, 12});
    square.Merge();
    // Rows 2 to 11 hold one span each, because the two triangles' parts of a row meet at the
    // diagonal and are joined.
    ASSERT_EQ(square.spans.size(), 10u);
    for (const Span& s : square.spans) {
        EXPECT_EQ(s.x0, 2);
        EXPECT_EQ(s.x1, 12);
    }
}

TEST(Spans, MergeOrdersByRowAndJoinsTouchingSpansWhateverOrderTheyCameIn) {
    using List = std::vector<Span>;
    // A span is written as row, first x, end x. In the interleaved case {3, 0, 5} and {3, 5, 9}
    // touch and become {3, 0, 9}, while {4, 0, 4} and {4, 5, 9} stay apart because pixel 4 between
    // them is not covered. Rows may be negative or far from one another.
    const struct {
        const char* name;
        List in, out;
    } cases[] = {
        {"in order", {{0, 1, 3}, {0, 3, 5}, {1, 0, 2}}, {{0, 1, 5}, {1, 0, 2}}},
        {"two fans, rows interleaved",
         {{3, 5, 9}, {4, 5, 9}, {3, 0, 5}, {4, 0, 4}, {2, 1, 2}},
         {{2, 1, 2}, {3, 0, 9}, {4, 0, 4}, {4, 5, 9}}},
        {"rows upwards, above the output",
         {{-1, 2, 4}, {-2, 4, 6}, {-3, 0, 1}, {-2, 0, 4}},
         {{-3, 0, 1}, {-2, 0, 6}, {-1, 2, 4}}},
        {"rows far apart",
         {{100000, 0, 2}, {-100000, 3, 4}, {100000, 2, 5}, {7, 1, 2}},
         {{-100000, 3, 4}, {7, 1, 2}, {100000, 0, 5}}},
    };
    for (const auto& c : cases) {
        Spans spans;
        // Filled directly, so that Merge meets the spans in exactly the listed order.
        spans.spans = c.in;
        spans.Merge();
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(spans.spans.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(spans.spans[i].y, c.out[i].y) << c.name << ", span " << i;
            EXPECT_EQ(spans.spans[i].x0, c.out[i].x0) << c.name << ", span " << i;
            EXPECT_EQ(spans.spans[i].x1, c.out[i].x1) << c.name << ", span " << i;
        }
    }
}
