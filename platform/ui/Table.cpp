/*
 * Measures the widgets under an object as one rectangle in a chosen transform's space, and uses
 * that to lay a table's children out in rows and columns. Reposition first measures every listed
 * child, then places them, since a column's width depends on all its rows. It runs at start and
 * again on an Update that finds repositionNow set.
 */
#include "platform/ui/Table.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Widget.h"

namespace platform::ui {
namespace {

// Grows the bounds to take in a point; the first point starts an empty rectangle there, so the
// origin is not drawn in by mistake.
void Cover(std::optional<Rect>& bounds, Vector3 p) {
    if (!bounds) {
        bounds = Rect{p.x, p.y, 0, 0};
        return;
    }
    // The far edges are taken before x and y change, as they depend on the old ones. {0, 0, 10,
    // 10} with the point (-5, 20) becomes {-5, 0, 15, 20}.
    const float right = std::max(bounds->x + bounds->width, p.x);
    const float top = std::max(bounds->y + bounds->height, p.y);
    bounds->x = std::min(bounds->x, p.x);
    bounds->y = std::min(bounds->y, p.y);
    bounds->width = right - bounds->x;
    bounds->height = top - bounds->y;
}

void CoverWidgets(std::optional<Rect>& bounds, const Transform* space, const GameObject* object,
                  bool self) {
    if (self) {
        for (const auto& c : object->AllComponents()) {
            const auto* w = dynamic_cast<const Widget*>(c.get());
            if (w == nullptr || w->IsDestroyed()) continue;
            const Rect r = w->LocalRect();
            const Transform* t = object->transform();
            // All four corners are converted, because under rotation or a negative scale two
            // opposite ones would not give the extent.
            for (const Vector3 corner :
                 {Vector3{r.x, r.y, 0}, Vector3{r.x + r.width, r.y, 0},
                  Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0}})
                Cover(bounds, space->InverseTransformPoint(t->TransformPoint(corner)));
        }
    }
    const Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        // An inactive child is skipped with its whole subtree. The object the walk starts from is
        // not tested, so an inactive child that a table lists is still measured.
        if (child->activeSelf()) CoverWidgets(bounds, space, child, true);
    }
}

}  // namespace

std::optional<Rect> CalculateBounds(const Transform* space, const GameObject* content,
                                    bool includeSelf) {
    std::optional<Rect> bounds;
    if (space != nullptr && content != nullptr) CoverWidgets(bounds, space, content, includeSelf);
    return bounds;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width);
    const float y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Transform*> Table::GetChildList() const {
    return LayoutChildren(transform(), hideInactive, sorted);
}

void Table::Reposition() {
    // Cleared before the layout, so a request made from onRepositioned survives for the next
    // Update.
    repositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    // At least 1 even for an empty list, as it is a divisor below.
    const size_t perRow =
        columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(1, list.size());
    const Transform* self = transform();

    std::vector<Rect> bounds;  // each child's bounds in the table's space
    std::vector<float> columnWidth(perRow, 0), rowHeight;
    for (size_t i = 0; i < list.size(); ++i) {
        const Vector3 p = list[i]->localPosition;
        const Rect b =
            CalculateBounds(self, list[i]->gameObject(), true).value_or(Rect{p.x, p.y, 0, 0});
        bounds.push_back(b);
        const size_t row = i / perRow, column = i % perRow;
        if (row >= rowHeight.size()) rowHeight.push_back(0);
        columnWidth[column] = std::max(columnWidth[column], b.width);
        rowHeight[row] = std::max(rowHeight[row], b.height);
    }

    float top = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const size_t row = i / perRow, column = i % perRow;
        // Each new row starts below the previous one's height and both its paddings: height 40
        // with padding 5 moves the top from 0 to -50.
        if (column == 0 && row > 0) top -= rowHeight[row - 1] + 2 * padding.y;
        float left = 0;
        for (size_t c = 0; c < column; ++c) left += columnWidth[c] + 2 * padding.x;
        // Move the child so that the top-left corner of its bounds meets the cell's.
        Vector3& p = list[i]->localPosition;
        // The distance from the child's position to its bounds' edge stays the same when it moves.
        // With position 20 and bounds starting at -30 it is -50, so in the first column with
        // padding 5 the child goes to 55 and its bounds start at 5.
        const float boundsLeft = bounds[i].x - p.x;
        const float boundsTop = bounds[i].y + bounds[i].height - p.y;
        p = {left + padding.x - boundsLeft, top - padding.y - boundsTop, p.z};
    }
    if (onRepositioned) onRepositioned();
}

void Table::Start() {
    Reposition();
}

void Table::Update() {
    if (repositionNow) Reposition();
}

}  // namespace platform::ui
