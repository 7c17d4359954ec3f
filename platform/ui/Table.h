#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform::ui {

// Lays its children out in rows of `columns` cells whose sizes follow the children's
// widgets: a column is as wide as its widest child, a row as tall as its tallest, and
// each cell keeps `padding` on every side. The first cell's top-left corner is the table's
// origin; rows go downwards. columns 0 puts every child in one row.
class Table : public Component {
  public:
    const char* TypeName() const override { return "Table"; }

    int columns = 0;
    Vector2 padding;
    bool sorted = false;         // by object name (alphanumeric), else in child order
    bool hideInactive = true;    // inactive children take no cell
    bool repositionNow = false;  // laid out (and cleared) on the next Update

    std::function<void()> onRepositioned;

    void Reposition();
    // The children that take a cell, in layout order.
    std::vector<Transform*> GetChildList() const;

  protected:
    void Start() override;
    void Update() override;
};

// The rectangle, in the local space of `space`, that covers the widgets on `content` (when
// includeSelf) and on its active descendants; none when there are no widgets.
std::optional<Rect> CalculateBounds(const Transform* space, const GameObject* content,
                                    bool includeSelf);
// The smallest rectangle covering both.
Rect Union(const Rect& a, const Rect& b);

}  // namespace platform::ui
