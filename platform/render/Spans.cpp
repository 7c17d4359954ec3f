/*
 * Turns triangles and quarter rings into runs of whole pixels, one output row at a time. Both
 * adding methods round every edge the same way, with ceil(edge - 0.5), so shapes that share an
 * edge split the pixels between them. LimitRows has to come before the shapes it is meant to
 * limit, and Merge after all of them, since spans are simply appended in the order they are made.
 */
#include "platform/render/Spans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::render {

void Spans::AddTriangle(Vector2 a, Vector2 b, Vector2 c) {
    // Three swaps sort the corners by y, so that a to c is the long edge and spans every row,
    // while b splits the other side in two.
    if (a.y > b.y) std::swap(a, b);
    if (b.y > c.y) std::swap(b, c);
    if (a.y > b.y) std::swap(a, b);
    if (c.y - a.y <= 0) return;
    // Rows whose centre (y + 0.5) lies in [a.y, c.y).
    const int first = std::max(static_cast<int>(std::ceil(a.y - 0.5f)), rowLimit0);
    // With c.y at 5.5 this is ceil(5.0) = 5, so row 5, whose centre lies exactly on the end, is
    // left to the shape below.
    const int last = std::min(static_cast<int>(std::ceil(c.y - 0.5f)), rowLimit1);  // exclusive
    // Divides by the height of the edge, so it is called only for edges that have one: the early
    // return covers the long edge, the conditions below the short ones.
    auto at = [](Vector2 p, Vector2 q, float y) {
        return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
    };
    for (int row = first; row < last; ++row) {
        const float y = static_cast<float>(row) + 0.5f;
        const float longEdge = at(a, c, y);
        const float shortEdge =
            y < b.y ? (b.y > a.y ? at(a, b, y) : a.x) : (c.y > b.y ? at(b, c, y) : b.x);
        const float left = std::min(longEdge, shortEdge), right = std::max(longEdge, shortEdge);
        // Pixels whose centre (x + 0.5) lies in [left, right).
        const int x0 = static_cast<int>(std::ceil(left - 0.5f));
        const int x1 = static_cast<int>(std::ceil(right - 0.5f));
        if (x1 > x0) spans.push_back({row, x0, x1});
    }
}

void Spans::AddQuarterRing(Vector2 centre, float rx, float ry, float innerX, float innerY, bool up,
                           bool right) {
    if (rx <= 0 || ry <= 0) return;
    const float top = up ? centre.y - ry : centre.y, bottom = up ? centre.y : centre.y + ry;
    const int first = std::max(static_cast<int>(std::ceil(top - 0.5f)), rowLimit0);
    const int last = std::min(static_cast<int>(std::ceil(bottom - 0.5f)), rowLimit1);
    for (int row = first; row < last; ++row) {
        const float dy = std::abs(static_cast<float>(row) + 0.5f - centre.y);
        const float t = dy / ry;
        // Also keeps the value under the square root above 0.
        if (t >= 1) continue;
        const float outer = rx * std::sqrt(1 - t * t);
        float inner = 0;
        // Rows beyond the hole run right up to the centre column. With both outer radii 10 and
        // both inner radii 5, a row at dy = 6 goes from 0 to 10 * sqrt(1 - 0.36) = 8.
        if (innerX > 0 && innerY > 0 && dy < innerY) {
            const float u = dy / innerY;
            inner = innerX * std::sqrt(1 - u * u);
        }
        const float left = right ? centre.x + inner : centre.x - outer;
        const float rightEdge = right ? centre.x + outer : centre.x - inner;
        const int x0 = static_cast<int>(std::ceil(left - 0.5f));
        const int x1 = static_cast<int>(std::ceil(rightEdge - 0.5f));
        if (x1 > x0) spans.push_back({row, x0, x1});
    }
}

void Spans::Merge() {
    auto before = [](const Span& p, const Span& q) { return p.y != q.y ? p.y < q.y : p.x0 < q.x0; };
    // An empty list counts as sorted, so the lowest and highest spans read below always exist.
    if (!std::is_sorted(spans.begin(), spans.end(), before)) {
        const auto [low, high] = std::minmax_element(
            spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.y < q.y; });
        const int firstRow = low->y;
        const size_t rows = static_cast<size_t>(static_cast<long long>(high->y) - firstRow) + 1;
        if (rows > 4 * spans.size() + 64) {
            // Rows far apart: counting would cost more than sorting.
            std::sort(spans.begin(), spans.end(), before);
        } else {
            starts.assign(rows + 1, 0);
            // Counts go one slot up, so the running sums turn into start positions: rows with 2, 0
            // and 1 spans give 0, 2, 2, 3.
            for (const Span& sp : spans) ++starts[static_cast<size_t>(sp.y - firstRow) + 1];
            for (size_t r = 0; r < rows; ++r) starts[r + 1] += starts[r];
            ordered.resize(spans.size());
            for (const Span& sp : spans)
                ordered[static_cast<size_t>(starts[static_cast<size_t>(sp.y - firstRow)]++)] = sp;
            spans.swap(ordered);
            // Within each row (now contiguous), by left end.
            for (size_t i = 1; i < spans.size(); ++i) {
                const Span sp = spans[i];
                size_t j = i;
                // Stops at the row's first span at the latest, because a span of an earlier row
                // never sorts after this one.
                for (; j > 0 && before(sp, spans[j - 1]); --j) spans[j] = spans[j - 1];
                spans[j] = sp;
            }
        }
    }
    size_t out = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        // Joins only spans that touch exactly; gaps and overlaps stay as they are. Writing in
        // place works because out never passes i.
        if (out > 0 && spans[out - 1].y == spans[i].y && spans[out - 1].x1 == spans[i].x0)
            spans[out - 1].x1 = spans[i].x1;
        else
            spans[out++] = spans[i];
    }
    spans.resize(out);
}

}  // namespace platform::render
