/*
 * Scrolls a panel's content by moving the panel's transform one way and its clip offset the other.
 * Drags, scroll bars and position resets each work out a delta in panel-local units from the
 * content's bounds and the clip area, and apply it through Shift, which then culls grids and
 * updates the bars. Rects start at their lower-left corner with y upwards, so the top edge is y
 * plus height. A flag shared by the bar handlers stops a bar that moves the view from being
 * written back to.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Table.h"

namespace platform::ui {
namespace {

float Top(const Rect& r) {
    return r.y + r.height;
}
float Right(const Rect& r) {
    return r.x + r.width;
}
// NaN is tested first because std::clamp would hand it back unchanged, and it would then spread
// into the panel's position.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Looks no deeper than the direct children, so a grid nested further down is neither culled nor
// counted in the bounds.
template <class F>
void ScrollView::ForEachGrid(F f) const {
    if (Grid* grid = gameObject()->GetComponent<Grid>()) f(*grid);
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Grid* grid = t->GetChild(i)->gameObject()->GetComponent<Grid>()) f(*grid);
}

Panel* ScrollView::panel() const {
    return gameObject()->GetComponent<Panel>();
}

std::optional<Rect> ScrollView::ContentBounds() const {
    // The view's own object is left out, so a background widget on it does not count as content.
    std::optional<Rect> bounds = CalculateBounds(transform(), gameObject(), false);
    // Rows a grid set inactive out of view still count.
    ForEachGrid([&bounds](const Grid& grid) {
        if (const auto hidden = grid.CulledBounds())
            bounds = bounds ? Union(*bounds, *hidden) : *hidden;
    });
    return bounds;
}

Rect ScrollView::ClipArea() const {
    const Panel* p = panel();
    if (p == nullptr) return {-640, -360, 1280, 720};
    const float w = p->width(), h = p->height();
    // Without clipping the region's centre is ignored, but the scroll offset still counts. The
    // centre then becomes a corner: a 400 x 300 region at (0, 0) with offset (0, -50) gives {-200,
    // -200, 400, 300}.
    const float cx = (p->clipping == Clipping::None ? 0 : p->clipRegion.x) + p->clipOffset.x;
    const float cy = (p->clipping == Clipping::None ? 0 : p->clipRegion.y) + p->clipOffset.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

void ScrollView::Shift(Vector2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    // The panel is taken as unrotated: its local units map to its parent's by its scale.
    Transform* t = transform();
    t->localPosition.x += delta.x * t->localScale.x;
    t->localPosition.y += delta.y * t->localScale.y;
    if (Panel* p = panel()) {
        // The offset is in local units, so it takes the unscaled delta. With scale 2 and delta.y
        // 10 the transform rises 20 parent units and the clip centre drops 10 local ones, also 20
        // in the parent, so the clip area stays put.
        p->clipOffset.x -= delta.x;
        p->clipOffset.y -= delta.y;
    }
    // Rows a grid keeps only near the view are there before the frame is drawn.
    const Ref<ScrollView> self(this);
    ForEachGrid([](Grid& grid) {
        if (grid.cullOutsideView) grid.CullToView();
    });
    // Culling may end with this view destroyed, and updating the bars reads its members.
    if (!self) return;
    UpdateScrollBars();
}

void ScrollView::MoveRelative(Vector2 delta) {
    if (!MovesX()) delta.x = 0;
    if (!MovesY()) delta.y = 0;
    Shift(delta);
}

void ScrollView::RestrictWithinBounds() {
    const auto bounds = ContentBounds();
    if (!bounds) return;
    const Rect b = *bounds, c = ClipArea();
    Vector2 d;
    if (MovesX()) {
        if (b.width <= c.width || b.x > c.x)
            d.x = c.x - b.x;  // fits, or a gap on the left
        else if (Right(b) < Right(c))
            d.x = Right(c) - Right(b);
    }
    if (MovesY()) {
        // Content 200 high with its top at 50, under a clip top of 150, moves up 100. Taller
        // content is pulled down instead when its bottom edge has risen above the clip area's.
        if (b.height <= c.height || Top(b) < Top(c))
            d.y = Top(c) - Top(b);  // fits, or a gap at the top
        else if (b.y > c.y)
            d.y = c.y - b.y;
    }
    Shift(d);
}

void ScrollView::SetDragAmount(float x, float y) {
    x = Clamp01(x);
    y = Clamp01(y);
    const auto bounds = ContentBounds();
    const Rect c = ClipArea();
    Vector2 d;
    const Panel* p = panel();
    if (!bounds) {
        if (p != nullptr) {
            // Shift subtracts the delta from the offset, so passing the offset itself brings it to
            // zero.
            if (MovesX()) d.x = p->clipOffset.x;
            if (MovesY()) d.y = p->clipOffset.y;
        }
        Shift(d);
        return;
    }
    const Rect b = *bounds;
    if (MovesX()) {
        const float range = std::max(b.width - c.width, 0.0f);
        d.x = c.x - (b.x + x * range);
    }
    if (MovesY()) {
        // The range is the part of the content that cannot be shown at once. Content 500 high in a
        // 300 high clip area has 200, so y 0.5 puts its top 100 above the clip area's. Content
        // that fits has 0, which makes y irrelevant.
        const float range = std::max(b.height - c.height, 0.0f);
        d.y = Top(c) - (Top(b) - y * range);
    }
    Shift(d);
}

void ScrollView::ResetPosition() {
    SetDragAmount(0, 0);
}

// The inverse of SetDragAmount: a content top 100 above the clip area's, with 200 to scroll, gives
// 0.5. Not clamped, so content dragged past an edge gives a value outside 0..1; an axis whose
// content fits gives 0.
Vector2 ScrollView::DragAmount() const {
    const auto bounds = ContentBounds();
    const Rect c = ClipArea();
    Vector2 amount{0, 0};
    if (bounds) {
        const Rect b = *bounds;
        if (b.width > c.width) amount.x = (c.x - b.x) / (b.width - c.width);
        if (b.height > c.height) amount.y = (Top(b) - Top(c)) / (b.height - c.height);
    }
    return amount;
}

void ScrollView::UpdateScrollBars() {
    if (fromScrollBar || (!horizontalScrollBar && !verticalScrollBar)) return;
    const Vector2 amount = DragAmount();
    // Set without notifying, or the bar's callback would scroll the view again.
    if (Slider* bar = horizontalScrollBar.Get()) bar->SetValueWithoutNotify(amount.x);
    if (Slider* bar = verticalScrollBar.Get()) bar->SetValueWithoutNotify(amount.y);
}

void ScrollView::OnScrollBar(bool horizontal, float v) {
    if (fromScrollBar) return;
    fromScrollBar = true;
    // Keep the other axis where it is.
    Vector2 amount = DragAmount();
    (horizontal ? amount.x : amount.y) = v;
    SetDragAmount(amount.x, amount.y);
    fromScrollBar = false;
}

void ScrollView::Start() {
    for (const bool horizontal : {true, false}) {
        Slider* bar = (horizontal ? horizontalScrollBar : verticalScrollBar).Get();
        if (bar == nullptr) continue;
        // The slider keeps this callback, possibly longer than the view lives, so it holds a Ref
        // and does nothing once the view is gone.
        bar->onValueChanged.push_back([view = Ref<ScrollView>(this), horizontal](float v) {
            if (view) view->OnScrollBar(horizontal, v);
        });
    }
    UpdateScrollBars();
}

void ScrollView::OnDragStart() {
    dragging = true;
}

void ScrollView::OnDrag(Vector2 delta) {
    // World units to the panel's local ones.
    const Vector3 scale = transform()->lossyScale();
    // An axis scaled to 0 gets no movement instead of a division by zero. At scale 0.5 a drag of
    // 30 world units is 60 local ones.
    Vector2 local{scale.x != 0 ? delta.x / scale.x : 0, scale.y != 0 ? delta.y / scale.y : 0};
    MoveRelative(local);
    if (restrictWithinPanel) RestrictWithinBounds();
}

void ScrollView::OnDragEnd() {
    dragging = false;
    if (restrictWithinPanel) RestrictWithinBounds();
}

}  // namespace platform::ui
