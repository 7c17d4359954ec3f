#pragma once

#include <functional>
#include <string_view>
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

  protected:
    void Start() override;
    void Update() override;
};

// Alphanumeric order of names: runs of digits compare by their value, so "row2" comes
// before "row10"; everything else compares character by character.
bool NameLess(std::string_view a, std::string_view b);
// The children a layout places, in child order or sorted by name; inactive ones are left
// out when hideInactive. Shared by Grid and Table.
std::vector<Transform*> LayoutChildren(const Transform* parent, bool hideInactive, bool sorted);

}  // namespace platform::ui
