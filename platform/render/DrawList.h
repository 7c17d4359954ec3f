#pragma once

#include <vector>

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
};

// What a frame draws: every active, enabled widget under a panel whose final alpha is
// above 0, ordered by SortKey; widgets of equal key keep the order of the hierarchy
// (depth first, parents before children), so later siblings draw on top.
class DrawList {
  public:
    static std::vector<DrawItem> Collect(const Scene& scene);
};

}  // namespace platform::render
