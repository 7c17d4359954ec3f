#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/render/Affine.h"

#include "platform/ui/Panel.h"

namespace platform::render {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The world rectangle a clipping panel leaves visible: the bounding box of its clip area
// (panels are not rotated in practice; a rotated one clips to its bounds).
Rect PanelClipRect(const ui::Panel& panel) {
    const Rect& r = panel.clipRegion;
    const float cx = r.x + panel.clipOffset.x, cy = r.y + panel.clipOffset.y;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const float dx : {-r.width / 2, r.width / 2})
        for (const float dy : {-r.height / 2, r.height / 2}) {
            const Vector3 w = panel.transform()->TransformPoint({cx + dx, cy + dy, 0});
            x0 = first ? w.x : std::min(x0, w.x);
            x1 = first ? w.x : std::max(x1, w.x);
            y0 = first ? w.y : std::min(y0, w.y);
            y1 = first ? w.y : std::max(y1, w.y);
            first = false;
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Slack around a footprint, in world units, for rounding, edge blending and the output's
// scale.
constexpr float kCullSlack = 8;

// True when the world bounds of local rectangle r lie wholly outside clip.
bool Outside(const Affine& world, const Rect& r, const Rect& clip) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const float x : {r.x, r.x + r.width})
        for (const float y : {r.y, r.y + r.height}) {
            const Vector2 w = world.Apply({x, y});
            x0 = first ? w.x : std::min(x0, w.x);
            x1 = first ? w.x : std::max(x1, w.x);
            y0 = first ? w.y : std::min(y0, w.y);
            y1 = first ? w.y : std::max(y1, w.y);
            first = false;
        }
    return x1 + kCullSlack < clip.x || x0 - kCullSlack > clip.x + clip.width ||
           y1 + kCullSlack < clip.y || y0 - kCullSlack > clip.y + clip.height;
}

// What the walk carries down to an object from the objects above it.
struct Inherited {
    const ui::Panel* panel = nullptr;  // the nearest panel above
    float alpha = 1;                   // the alphas of every rect above, multiplied
    bool clipped = false;              // the panel or one above it clips
    Rect clip;                         // the world rectangle those panels leave visible
};

class Collector {
  public:
    Collector(const Footprint& footprint, Frames frames, std::vector<DrawItem>& items)
        : items(items),
          footprint(footprint),
          pass(frames == Frames::Cached ? Transform::NewFramePass() : 0) {}
    std::vector<DrawItem>& items;

    // The object is active in the hierarchy.
    void Visit(const GameObject* object, const Inherited& above) {
        const auto& components = object->AllComponents();
        // The object's own panel (the first one) and its rects' alpha for what lies below;
        // the widgets among the rects are kept for below (the first few: most objects
        // have one or two).
        Inherited here = above;
        const ui::Panel* own = nullptr;
        constexpr size_t kKept = 6;
        const ui::Widget* widgets[kKept];
        size_t widgetCount = 0;
        bool moreWidgets = false;
        for (const auto& c : components) {
            const ui::UIRect* rect = c->AsUIRect();
            if (rect == nullptr || c->IsDestroyed()) continue;
            here.alpha *= rect->GetAlpha();
            if (own == nullptr) own = rect->AsPanel();
            if (const ui::Widget* widget = rect->AsWidget()) {
                if (widgetCount < kKept)
                    widgets[widgetCount++] = widget;
                else
                    moreWidgets = true;
            }
        }
        if (own != nullptr) {
            here.panel = own;
            if (own->clipping == ui::Clipping::SoftClip) {
                const Rect mine = PanelClipRect(*own);
                here.clip = here.clipped ? Intersect(here.clip, mine) : mine;
                here.clipped = true;
            }
        }
        // Nothing below a clip area of no size shows.
        if (here.clipped && (here.clip.width <= 0 || here.clip.height <= 0)) return;
        const Transform* t = object->transform();
        if (here.panel != nullptr) {
            std::optional<Affine> world;
            const auto add = [&](const ui::Widget* widget) {
                if (widget->IsDestroyed() || !widget->enabled()) return;
                // Own alpha, the own panel's, then everything above (as FinalAlpha).
                float alpha = widget->GetAlpha();
                if (own != nullptr) alpha *= own->GetAlpha();
                alpha *= above.alpha;
                if (alpha <= 0) return;
                if (!world)
                    world = pass != 0 ? Affine::FromFrame(t->CachedWorldFrame(pass))
                                      : Affine::LocalToWorld(*t);
                if (here.clipped && footprint)
                    if (const std::optional<Rect> r = footprint(*widget);
                        r && Outside(*world, *r, here.clip))
                        return;
                items.push_back({widget, ui::Widget::SortKey(here.panel, widget->depth), alpha,
                                 here.clipped, here.clipped ? here.clip : Rect{}, *world});
            };
            if (!moreWidgets) {
                for (size_t i = 0; i < widgetCount; ++i) add(widgets[i]);
            } else {
                for (const auto& c : components)
                    if (const ui::UIRect* rect = c->AsUIRect())
                        if (const ui::Widget* widget = rect->AsWidget()) add(widget);
            }
        }
        for (const auto& child : t->Children())
            if (child->activeInHierarchy()) Visit(child.get(), here);
    }

  private:
    const Footprint& footprint;
    const std::uint64_t pass;
};

}  // namespace

void DrawList::Collect(const Scene& scene, std::vector<DrawItem>& items, const Footprint& footprint,
                       Frames frames) {
    items.clear();
    Collector collector(footprint, frames, items);
    for (int i = 0; i < scene.rootCount(); ++i)
        if (scene.GetRoot(i)->activeInHierarchy()) collector.Visit(scene.GetRoot(i), {});
    const auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; };
    if (std::is_sorted(items.begin(), items.end(), byKey)) return;
    // Stable by key: keys with the place in the walk sorted, then the items put in that
    // order, in buffers kept from frame to frame. The order depends on the keys alone: the
    // same keys as last time keep last time's order.
    thread_local std::vector<long long> lastKeys;
    thread_local std::vector<std::pair<long long, std::uint32_t>> order;
    thread_local std::vector<DrawItem> sorted;
    bool sameKeys = lastKeys.size() == items.size();
    for (size_t i = 0; sameKeys && i < items.size(); ++i)
        sameKeys = lastKeys[i] == items[i].sortKey;
    if (!sameKeys) {
        lastKeys.clear();
        order.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            lastKeys.push_back(items[i].sortKey);
            order.emplace_back(items[i].sortKey, static_cast<std::uint32_t>(i));
        }
        std::sort(order.begin(), order.end());
    }
    sorted.clear();
    for (const auto& [key, i] : order) sorted.push_back(items[i]);
    items.swap(sorted);
}

std::vector<DrawItem> DrawList::Collect(const Scene& scene, const Footprint& footprint,
                                        Frames frames) {
    std::vector<DrawItem> items;
    Collect(scene, items, footprint, frames);
    return items;
}

}  // namespace platform::render
