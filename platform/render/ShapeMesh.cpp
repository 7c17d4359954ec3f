/*
 * Builds shapes as three lists, vertices, rects and arcs, and then cuts them down to a fill
 * amount. Fills and borders go in as rectangles and corner arcs where they can, and as loose
 * triangles otherwise. ApplyFill comes after the adding, since it cuts whatever the lists hold at
 * that moment and has no effect on shapes added later. It works through ClipHalfPlane, which
 * leaves rectangles whole for an axis-parallel cut and otherwise has ToTriangles move the other
 * two lists into vertices. Y grows upwards here, while texture coordinates and sprite parts grow
 * downwards.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::render {
namespace {

// Steps in a quarter arc, 11.25 degrees each. Perimeter and ToTriangles both use it, so a corner
// has the same facets whichever of them makes it.
constexpr int kCornerSegments = 8;
// A multiple of four, so that points fall on the right, top, left and bottom of the ellipse (i =
// 0, 12, 24 and 36) and the outline reaches all four sides of its rectangle.
constexpr int kEllipseSegments = 48;

// The outline of a shape as a closed, convex polygon, counter-clockwise from the right.
// Rounded boxes and ellipses of the same shape and segment count pair up point by point,
// which the border relies on.
std::vector<Vector2> Perimeter(Shape shape, const Rect& r, float radius) {
    std::vector<Vector2> points;
    const float pi = std::numbers::pi_v<float>;
    if (shape == Shape::Circle) {
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        for (int i = 0; i < kEllipseSegments; ++i) {
            const float angle = 2 * pi * static_cast<float>(i) / kEllipseSegments;
            points.push_back(
                {cx + std::cos(angle) * r.width / 2, cy + std::sin(angle) * r.height / 2});
        }
        return points;
    }
    if (shape == Shape::Box)
        return {{r.x + r.width, r.y + r.height},
                {r.x, r.y + r.height},
                {r.x, r.y},
                {r.x + r.width, r.y}};
    // Rounded: a quarter arc at each corner, counter-clockwise from the top right. A zero
    // radius repeats the corner point so that every rounded outline has the same count.
    const float rr = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    // In the order of the angles below: corner 0 sweeps 0 to 90 degrees and so needs the top right
    // centre, corner 1 sweeps 90 to 180 around the top left one, and so on.
    const Vector2 centres[4] = {{r.x + r.width - rr, r.y + r.height - rr},
                                {r.x + rr, r.y + r.height - rr},
                                {r.x + rr, r.y + rr},
                                {r.x + r.width - rr, r.y + rr}};
    // The inner loop includes its end, so a corner gives 9 points and the outline 36. The last
    // point of one corner and the first of the next share an angle but not a centre; the edge
    // between them is the straight side.
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float angle =
                pi / 2 * (static_cast<float>(corner) + static_cast<float>(i) / kCornerSegments);
            points.push_back({centres[corner].x + std::cos(angle) * rr,
                              centres[corner].y + std::sin(angle) * rr});
        }
    return points;
}

// The point a fraction t of the way from p (t = 0) to q (t = 1). Colour and uv are mixed along
// with the position, so a cut triangle shows the same colours and texture as before in the part
// that remains.
MeshVertex Lerp(const MeshVertex& p, const MeshVertex& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {{mix(p.position.x, q.position.x), mix(p.position.y, q.position.y)},
            {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b),
             mix(p.color.a, q.color.a)},
            {mix(p.uv.x, q.uv.x), mix(p.uv.y, q.uv.y)}};
}

}  // namespace

void ShapeMesh::AddTriangle(const MeshVertex& p, const MeshVertex& q, const MeshVertex& s) {
    vertices.push_back(p);
    vertices.push_back(q);
    vertices.push_back(s);
}

// The pieces of a rounded box meet without overlapping, so a translucent colour is laid down once.
// For 100 by 40 with radius 10 they are a middle band of 80 by 40, two side bands of 10 by 20 and
// four quarter discs.
void ShapeMesh::AddFill(Shape shape, const Rect& r, float radius, Color color) {
    if (r.width <= 0 || r.height <= 0) return;
    // The size check above also serves this line: std::clamp needs an upper bound that is not
    // below the lower one.
    const float rr = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    if (shape == Shape::Box || (shape != Shape::Circle && rr <= 0)) {
        rects.push_back({r, color});
        return;
    }
    if (shape == Shape::Circle) {
        const std::vector<Vector2> points = Perimeter(shape, r, radius);
        const MeshVertex centre{{r.x + r.width / 2, r.y + r.height / 2}, color, {}};
        // A fan around the centre, one triangle for each outline edge; the modulo joins the last
        // point back to the first.
        for (size_t i = 0; i < points.size(); ++i)
            AddTriangle(centre, {points[i], color, {}},
                        {points[(i + 1) % points.size()], color, {}});
        return;
    }
    // A rounded box: a middle band and two side bands, and a quarter disc in each corner.
    rects.push_back({{r.x + rr, r.y, r.width - 2 * rr, r.height}, color});
    // When the radius is half the height, the corner discs fill the sides from top to bottom and
    // nothing is left for the side bands.
    if (r.height > 2 * rr) {
        rects.push_back({{r.x, r.y + rr, rr, r.height - 2 * rr}, color});
        rects.push_back({{r.x + r.width - rr, r.y + rr, rr, r.height - 2 * rr}, color});
    }
    // The order matches the quadrant numbers of MeshArc, so the loop index serves as the quadrant.
    const Vector2 centres[4] = {{r.x + r.width - rr, r.y + r.height - rr},
                                {r.x + rr, r.y + r.height - rr},
                                {r.x + rr, r.y + rr},
                                {r.x + r.width - rr, r.y + rr}};
    for (int corner = 0; corner < 4; ++corner)
        arcs.push_back({centres[corner], rr, 0, corner, color});
}

void ShapeMesh::AddBorder(Shape shape, const Rect& r, float radius, float width, Color color) {
    if (r.width <= 0 || r.height <= 0 || width <= 0) return;
    // Limited to half the shorter side, so that opposite sides meet at most and never overlap. A
    // width of 8 on a box 10 high becomes 5: top and bottom then cover everything and the sides
    // are skipped.
    const float w = std::min(width, std::min(r.width, r.height) / 2);
    if (shape == Shape::Box) {
        // Top and bottom take the full width and the sides only the rows between them, so the
        // corners are not covered twice.
        rects.push_back({{r.x, r.y + r.height - w, r.width, w}, color});
        rects.push_back({{r.x, r.y, r.width, w}, color});
        if (r.height > 2 * w) {
            rects.push_back({{r.x, r.y + w, w, r.height - 2 * w}, color});
            rects.push_back({{r.x + r.width - w, r.y + w, w, r.height - 2 * w}, color});
        }
        return;
    }
    const float rr = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    // Up to this width the inner edge of a corner is still an arc, of radius rr - w, or a point
    // when the two are equal. A wider border has square inner corners, which a quarter ring can't
    // express, so it goes on to the outlines below.
    if (shape != Shape::Circle && w <= rr) {
        // Straight sides between the corners, and a quarter ring at each corner.
        rects.push_back({{r.x + rr, r.y + r.height - w, r.width - 2 * rr, w}, color});
        rects.push_back({{r.x + rr, r.y, r.width - 2 * rr, w}, color});
        rects.push_back({{r.x, r.y + rr, w, r.height - 2 * rr}, color});
        rects.push_back({{r.x + r.width - w, r.y + rr, w, r.height - 2 * rr}, color});
        // A radius of half a side leaves strips with no length: 40 by 40 with radius 20 makes all
        // four empty. This goes over the whole list, so empty rectangles from earlier calls, such
        // as the middle band of a fill, go too.
        std::erase_if(rects,
                      [](const MeshRect& m) { return m.rect.width <= 0 || m.rect.height <= 0; });
        const Vector2 centres[4] = {{r.x + r.width - rr, r.y + r.height - rr},
                                    {r.x + rr, r.y + r.height - rr},
                                    {r.x + rr, r.y + rr},
                                    {r.x + r.width - rr, r.y + rr}};
        for (int corner = 0; corner < 4; ++corner)
            arcs.push_back({centres[corner], rr, rr - w, corner, color});
        return;
    }
    // The width or height is 0 when w is half the shorter side; Perimeter then gives an outline
    // folded flat, and the border fills the shape completely.
    const Rect inner{r.x + w, r.y + w, r.width - 2 * w, r.height - 2 * w};
    // Both edges have the same number of points (same shape), so they pair up.
    const float outerRadius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    const std::vector<Vector2> outer = Perimeter(shape, r, outerRadius);
    // A rounded shape gets here only with w above its radius, so its inner radius is 0. Perimeter
    // then repeats each inner corner point, which keeps 36 points against 36.
    const std::vector<Vector2> in = Perimeter(shape, inner, std::max(0.0f, outerRadius - w));
    const size_t n = std::min(outer.size(), in.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // The straight sides of a rounded border are rectangles.
        const float x0 = std::min({outer[i].x, outer[j].x, in[i].x, in[j].x});
        const float x1 = std::max({outer[i].x, outer[j].x, in[i].x, in[j].x});
        const float y0 = std::min({outer[i].y, outer[j].y, in[i].y, in[j].y});
        const float y1 = std::max({outer[i].y, outer[j].y, in[i].y, in[j].y});
        const bool vertical = outer[i].x == outer[j].x && in[i].x == in[j].x &&
                              outer[i].y == in[i].y && outer[j].y == in[j].y;
        const bool horizontal = outer[i].y == outer[j].y && in[i].y == in[j].y &&
                                outer[i].x == in[i].x && outer[j].x == in[j].x;
        // The tests above compare exactly, so only a quad whose ends line up becomes a rectangle;
        // other quads go on to the two triangles below.
        if (vertical || horizontal) {
            if (x1 > x0 && y1 > y0) rects.push_back({{x0, y0, x1 - x0, y1 - y0}, color});
            continue;
        }
        const MeshVertex o0{outer[i], color, {}}, o1{outer[j], color, {}};
        const MeshVertex i0{in[i], color, {}}, i1{in[j], color, {}};
        // The quad between outer edge i to j and inner edge i to j, split along the diagonal from
        // outer i to inner j. Neighbouring quads share their end edges, so the ring closes without
        // gaps.
        AddTriangle(o0, o1, i1);
        AddTriangle(o0, i1, i0);
    }
}

void ShapeMesh::AddPolygon(const std::vector<Vector2>& corners, Color color) {
    // Starting at 2 gives n - 2 triangles: four corners make (0, 1, 2) and (0, 2, 3). The fan
    // stays inside the outline only because the polygon is convex.
    for (size_t i = 2; i < corners.size(); ++i)
        AddTriangle({corners[0], color, {}}, {corners[i - 1], color, {}}, {corners[i], color, {}});
}

void ShapeMesh::AddPart(const SpritePart& part, const Rect& r, Color color) {
    // Maps a point from the part's units, with y down, to r, with y up. In an r at the origin, 100
    // wide and 50 high, (0.1, 0.2) lands at (10, 40).
    const auto place = [&r](Vector2 p) {
        return Vector2{r.x + p.x * r.width, r.y + (1 - p.y) * r.height};
    };
    // A polygon takes precedence: the part's rect, shape and radius are not looked at when it has
    // corners.
    if (!part.polygon.empty()) {
        std::vector<Vector2> corners;
        corners.reserve(part.polygon.size());
        for (const Vector2& p : part.polygon) corners.push_back(place(p));
        AddPolygon(corners, color);
        return;
    }
    // The part's lower edge has the larger y in its own units, and after the flip it becomes the
    // origin of the placed rectangle. With r 50 high, y 0.2 and height 0.3 give a bottom of (1 -
    // 0.5) * 50 = 25 and a height of 15.
    const Vector2 bottomLeft = place({part.rect.x, part.rect.y + part.rect.height});
    const Rect placed{bottomLeft.x, bottomLeft.y, part.rect.width * r.width,
                      part.rect.height * r.height};
    // The radius is a fraction of the shorter placed side, so corners scale with the sprite: 0.2
    // on a part 50 by 15 is 3.
    AddFill(part.shape, placed, part.radius * std::min(placed.width, placed.height), color);
}

void ShapeMesh::AddTexturedRect(const Rect& r, Color color) {
    if (r.width > 0 && r.height > 0) rects.push_back({r, color});
}

// Appends to vertices and empties the other two lists, so calling it again adds nothing. The
// triangles already there stay first, then come the rectangles, then the arcs, whatever order the
// shapes were added in.
void ShapeMesh::ToTriangles() {
    for (const MeshRect& m : rects) {
        const Rect& r = m.rect;
        const Rect& uv = m.uv;
        // uv.y belongs to the top edge, because texture rows run down while y runs up.
        const MeshVertex topLeft{{r.x, r.y + r.height}, m.color, {uv.x, uv.y}};
        const MeshVertex topRight{
            {r.x + r.width, r.y + r.height}, m.color, {uv.x + uv.width, uv.y}};
        const MeshVertex bottomRight{
            {r.x + r.width, r.y}, m.color, {uv.x + uv.width, uv.y + uv.height}};
        const MeshVertex bottomLeft{{r.x, r.y}, m.color, {uv.x, uv.y + uv.height}};
        AddTriangle(topLeft, topRight, bottomRight);
        AddTriangle(topLeft, bottomRight, bottomLeft);
    }
    rects.clear();
    const float pi = std::numbers::pi_v<float>;
    for (const MeshArc& arc : arcs) {
        for (int i = 0; i < kCornerSegments; ++i) {
            const float a0 =
                pi / 2 *
                (static_cast<float>(arc.quadrant) + static_cast<float>(i) / kCornerSegments);
            const float a1 =
                pi / 2 *
                (static_cast<float>(arc.quadrant) + static_cast<float>(i + 1) / kCornerSegments);
            auto at = [&](float angle, float radius) {
                return MeshVertex{{arc.centre.x + std::cos(angle) * radius,
                                   arc.centre.y + std::sin(angle) * radius},
                                  arc.color,
                                  {}};
            };
            // A disc needs one triangle a step. The ring's quad would collapse at inner radius 0
            // and leave its second triangle without area.
            if (arc.inner <= 0) {
                AddTriangle({arc.centre, arc.color, {}}, at(a0, arc.outer), at(a1, arc.outer));
            } else {
                AddTriangle(at(a0, arc.outer), at(a1, arc.outer), at(a1, arc.inner));
                AddTriangle(at(a0, arc.outer), at(a1, arc.inner), at(a0, arc.inner));
            }
        }
    }
    arcs.clear();
}

void ShapeMesh::ClipHalfPlane(float nx, float ny, float limit) {
    if (nx == 0 || ny == 0) {
        // An axis-parallel cut leaves rectangles rectangles.
        std::vector<MeshRect> keptRects;
        for (MeshRect m : rects) {
            Rect& r = m.rect;
            float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
            // Dividing by a negative factor turns the limit into a lower bound: nx = -1 with limit
            // -30 keeps x >= 30.
            if (nx > 0) x1 = std::min(x1, limit / nx);
            if (nx < 0) x0 = std::max(x0, limit / nx);
            if (ny > 0) y1 = std::min(y1, limit / ny);
            if (ny < 0) y0 = std::max(y0, limit / ny);
            // Besides dropping what is cut away, this passes over rectangles that had no size to
            // begin with, so the divisions by width and height below never meet a zero.
            if (x1 <= x0 || y1 <= y0) continue;
            Rect& uv = m.uv;
            const Rect uvWas = uv;
            uv.x = uvWas.x + (x0 - r.x) / r.width * uvWas.width;
            uv.width = (x1 - x0) / r.width * uvWas.width;
            // Measured from the top edge, where the texture starts. Cutting a rectangle from 0 to
            // 100 down to 75 moves uv.y to 0.25 of the old range and leaves a height of 0.75.
            uv.y = uvWas.y + (r.y + r.height - y1) / r.height * uvWas.height;
            uv.height = (y1 - y0) / r.height * uvWas.height;
            // Comes last, since the uv lines above still need the uncut rectangle.
            r = {x0, y0, x1 - x0, y1 - y0};
            keptRects.push_back(m);
        }
        rects = std::move(keptRects);
        if (!arcs.empty()) {
            // Arcs are cut as triangles; the rectangles stay as cut.
            std::vector<MeshRect> keep = std::move(rects);
            // A moved-from vector has unspecified contents, so it is emptied explicitly before
            // ToTriangles reads it and turns only the arcs into triangles.
            rects.clear();
            ToTriangles();
            rects = std::move(keep);
        }
    } else {
        ToTriangles();
    }
    std::vector<MeshVertex> kept;
    kept.reserve(vertices.size());
    // Zero or negative on the kept side. Points exactly on the line count as kept.
    auto side = [&](const MeshVertex& v) { return nx * v.position.x + ny * v.position.y - limit; };
    for (size_t t = 0; t + 2 < vertices.size(); t += 3) {
        // One pass of polygon clipping: a triangle cut by a line has at most 4 corners.
        MeshVertex polygon[4];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const MeshVertex& p = vertices[t + i];
            const MeshVertex& q = vertices[t + (i + 1) % 3];
            const float sp = side(p), sq = side(q);
            if (sp <= 0) polygon[count++] = p;
            // p and q are on different sides, so sp - sq can't be 0. With sp = -10 and sq = 30, t
            // is -10 / -40 = 0.25, a quarter of the way to q.
            if ((sp <= 0) != (sq <= 0)) polygon[count++] = Lerp(p, q, sp / (sp - sq));
        }
        // A fan again: four corners give two triangles, three give one, and a triangle wholly
        // outside gives none.
        for (int i = 1; i + 1 < count; ++i) {
            kept.push_back(polygon[0]);
            kept.push_back(polygon[i]);
            kept.push_back(polygon[i + 1]);
        }
    }
    vertices = std::move(kept);
}

void ShapeMesh::ApplyFill(ui::FillDirection direction, bool invert, float amount, const Rect& r) {
    const float f = ui::ClampFill(amount);
    // A full fill leaves the mesh untouched, with its rectangles and arcs still in their own
    // lists.
    if (f >= 1) return;
    if (f <= 0) {
        Clear();
        return;
    }
    switch (direction) {
        case ui::FillDirection::Horizontal:
            // Keeping the far end means x >= edge, written as -x <= -edge. For x = 10, width 200
            // and f = 0.25 the inverted fill keeps x from 160, the plain one x up to 60.
            if (invert)
                ClipHalfPlane(-1, 0, -(r.x + r.width * (1 - f)));
            else
                ClipHalfPlane(1, 0, r.x + r.width * f);
            return;
        case ui::FillDirection::Vertical:
            if (invert)
                ClipHalfPlane(0, -1, -(r.y + r.height * (1 - f)));
            else
                ClipHalfPlane(0, 1, r.y + r.height * f);
            return;
        default:
            break;
    }
    // Radial: the kept part is a sweep of angles (degrees, anticlockwise from +x) around
    // a centre, cut into wedges of at most 90 degrees, each the meet of two half planes.
    Vector2 c;
    float from = 0, span = 0;
    if (direction == ui::FillDirection::Radial90) {
        c = {r.x, r.y};
        span = 90 * f;
        // The plain fill starts at the 90 degree ray and grows clockwise, so its lower angle
        // moves: f = 0.5 keeps 45 to 90 degrees. Inverted, it keeps 0 to 45.
        from = invert ? 0 : 90 - span;
    } else if (direction == ui::FillDirection::Radial180) {
        c = {r.x + r.width / 2, r.y};
        span = 180 * f;
        from = invert ? 0 : 180 - span;
    } else {
        c = {r.x + r.width / 2, r.y + r.height / 2};
        span = 360 * f;
        // The lower angle may be negative, which sine and cosine take as it is: f = 0.75 sweeps
        // from -180 to 90 degrees.
        from = invert ? 90 : 90 - span;
    }
    // Has to come before the wedges. Rectangles left in their list would be cut by each wedge in
    // turn, and only vertices are restored between wedges.
    ToTriangles();
    const std::vector<MeshVertex> whole = std::move(vertices);
    std::vector<MeshVertex> result;
    const float degrees = std::numbers::pi_v<float> / 180;
    // The small tolerance keeps rounding from starting one more wedge of almost no angle at the
    // end. A span of 270 from -180 gives wedges at -180, -90 and 0.
    for (float start = from; start < from + span - 1e-4f; start += 90) {
        const float end = std::min(start + 90, from + span);
        const float a0 = start * degrees, a1 = end * degrees;
        // Each wedge is cut from the full set, as the clips below overwrite vertices.
        vertices = whole;
        // Left of the start ray and right of the end ray (relative to the centre).
        const float s0x = std::sin(a0), s0y = -std::cos(a0);
        ClipHalfPlane(s0x, s0y, s0x * c.x + s0y * c.y);
        const float s1x = -std::sin(a1), s1y = std::cos(a1);
        ClipHalfPlane(s1x, s1y, s1x * c.x + s1y * c.y);
        result.insert(result.end(), vertices.begin(), vertices.end());
    }
    vertices = std::move(result);
}

}  // namespace platform::render
