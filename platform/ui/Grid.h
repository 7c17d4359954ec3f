#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform::ui {

enum class Arrangement { Horizontal, Vertical };

// Lays its children out in cells of a fixed size: the first cell at the grid's origin, x
// growing to the right and y growing downwards. Horizontal fills a row of maxPerLine cells
// before starting the next row below; vertical fills a column downwards before starting
// the next column to the right. maxPerLine 0 puts every child on one line.
class Grid : public Component {
  public:
    const char* TypeName() const override { return "Grid"; }

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool sorted = false;         // by object name, else in child order
    bool hideInactive = true;    // inactive children take no cell
    bool repositionNow = false;  // laid out (and cleared) on the next Update
    // With a scroll view on the grid's object or its parent: children whose cells lie
    // further than one view from what it shows are set inactive and active again as the
    // view comes near. Such a child keeps its cell and its part of the view's content.
    bool cullOutsideView = false;

    std::vector<BoundMethod> onReposition;  // template bindings
    std::function<void()> onRepositioned;   // code callback

    // Places the children now.
    void Reposition();
    // Where Reposition puts the child that takes cell `index` (0 the first), local.
    Vector2 CellPosition(int index) const;
    // The children that take a cell, in layout order.
    std::vector<Transform*> GetChildList() const;
    // Puts child under the grid (keeping its local placement) at the end, or with sort at
    // its place by name among the other children; the grid lays out on the next Update.
    void AddChild(Transform* child, bool sort = false);

    // Whether the cell at index lies within one clip area of clip (local to the grid)
    // on every side.
    bool CellNear(int index, const Rect& clip) const;
    // What the scroll view on the grid's object or its parent shows, local to the grid
    // (taken as unrotated); none without a view.
    std::optional<Rect> ViewClip() const;
    // Sets the children inactive or active again by where the scroll view stands now
    // (Update and the scroll view's moves call it).
    void CullToView();
    // Whether child is one the grid set inactive.
    bool IsCulled(const Transform* child) const;
    // The bounds, local to the grid's scroll view, of the widgets of the children it set
    // inactive.
    std::optional<Rect> CulledBounds() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Culled {
        Ref<Transform> child;
        Rect bounds;  // of its widgets, less its local position
    };
    std::vector<Ref<Transform>> cells;  // in layout order, as last placed
    std::unordered_map<const Transform*, Culled> culled;
    std::optional<Rect> culledFor;  // the clip area the culling was done for
};

// Alphanumeric order of names: runs of digits compare by their value, so "row2" comes
// before "row10"; everything else compares character by character.
bool NameLess(std::string_view a, std::string_view b);
// The children a layout places, in child order or sorted by name; inactive ones are left
// out when hideInactive. Shared by Grid and Table.
std::vector<Transform*> LayoutChildren(const Transform* parent, bool hideInactive, bool sorted);

}  // namespace platform::ui
