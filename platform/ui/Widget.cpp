/*
 * Places a widget's rectangle around its origin by pivot, tests points against it and computes its
 * sorting number.
 */
#include "platform/ui/Widget.h"

#include "platform/scene/GameObject.h"

namespace platform::ui {

Vector2 Widget::PivotOffset() const {
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const int p = static_cast<int>(pivot);
    // Relies on Pivot being declared row by row, three to a row. For a 100 x 40 widget, TopLeft
    // gives the offset (50, -20) and Right gives (-50, 0).
    const int column = p % 3, row = p / 3;  // 0 left/top, 1 centre, 2 right/bottom
    return {(1 - column) * w / 2, (row - 1) * h / 2};
}

Rect Widget::LocalRect() const {
    const Vector2 c = PivotOffset();
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool Widget::Contains(Vector2 world) const {
    const Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
    const Rect r = LocalRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

long long Widget::SortKey() const {
    return SortKey(panel(), depth);
}

long long Widget::SortKey(const Panel* panel, int depth) {
    const long long panelDepth = panel ? panel->depth : 0;
    // A widget depth is smaller than half this step, so it cannot outweigh a difference in panel
    // depth.
    return panelDepth * (1LL << 32) + depth;
}

}  // namespace platform::ui
