#include "platform/render/DrawList.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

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

class Collector {
  public:
    std::vector<DrawItem> items;

    void Visit(const GameObject* object) {
        if (!object->activeInHierarchy()) return;
        for (const auto& c : object->AllComponents()) {
            const auto* widget = dynamic_cast<const ui::Widget*>(c.get());
            if (widget == nullptr || widget->IsDestroyed() || !widget->enabled()) continue;
            const ui::Panel* panel = widget->panel();
            if (panel == nullptr) continue;
            const float alpha = widget->FinalAlpha();
            if (alpha <= 0) continue;
            DrawItem item{widget, widget->SortKey(), alpha, false, {}};
            if (const auto clip = ClipOf(panel)) {
                item.clipped = true;
                item.clip = *clip;
                if (clip->width <= 0 || clip->height <= 0) continue;
            }
            items.push_back(item);
        }
        const Transform* t = object->transform();
        for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i)->gameObject());
    }

  private:
    // The visible world rectangle of a panel and every clipping panel above it; none
    // when nothing clips.
    std::optional<Rect> ClipOf(const ui::Panel* panel) {
        if (panel == nullptr) return std::nullopt;
        if (auto it = clips.find(panel); it != clips.end()) return it->second;
        const Transform* parent = panel->transform()->parent();
        std::optional<Rect> result = ClipOf(parent ? ui::Panel::Of(parent->gameObject()) : nullptr);
        if (panel->clipping == ui::Clipping::SoftClip) {
            const Rect own = PanelClipRect(*panel);
            result = result ? Intersect(*result, own) : own;
        }
        clips.emplace(panel, result);
        return result;
    }

    std::unordered_map<const ui::Panel*, std::optional<Rect>> clips;
};

}  // namespace

std::vector<DrawItem> DrawList::Collect(const Scene& scene) {
    Collector collector;
    for (int i = 0; i < scene.rootCount(); ++i) collector.Visit(scene.GetRoot(i));
    std::stable_sort(collector.items.begin(), collector.items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
    return std::move(collector.items);
}

}  // namespace platform::render
