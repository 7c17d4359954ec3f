#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/render/Affine.h"
#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widget.h"

namespace platform::render {

// One widget to draw, with what the hierarchy adds to it.
struct DrawItem {
    const ui::Widget* widget = nullptr;
    long long sortKey = 0;  // the widget's SortKey
    float alpha = 1;        // the widget's final alpha
    bool clipped = false;   // under at least one clipping panel
    Rect clip;              // world rectangle (x, y lower left) left visible by those panels
    Affine world;           // the widget's local points to world points
};

// What a frame draws: every active, enabled widget under a panel whose final alpha is
// above 0, ordered by SortKey; widgets of equal key keep the order of the hierarchy
// (depth first, parents before children), so later siblings draw on top.
//
// With a footprint, a widget under a clipping panel is left out when the world bounds of
// its footprint (the local rectangle its pixels stay inside; none: never left out) lie
// wholly outside the clip: rows scrolled out of view cost nothing to hash or draw.
//
// Each item's world map comes from its transform's cached frame, worked out again only
// where a placement changed; Fresh works every one out anew (for comparisons).
using Footprint = std::function<std::optional<Rect>(const ui::Widget&)>;
enum class Frames { Cached, Fresh };
class DrawList {
  public:
    static std::vector<DrawItem> Collect(const Scene& scene, const Footprint& footprint = {},
                                         Frames frames = Frames::Cached);
    // The same into items (what it held goes), whose room is kept from frame to frame.
    static void Collect(const Scene& scene, std::vector<DrawItem>& items,
                        const Footprint& footprint = {}, Frames frames = Frames::Cached);
};

}  // namespace platform::render
