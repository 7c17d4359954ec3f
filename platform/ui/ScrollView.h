#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Input.h"

namespace platform::ui {

class Panel;
class Slider;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

// Scrolls the children of a clipping panel's object. A move shifts the panel's transform
// and its clip offset in opposite directions, so the clip area stays where it is on screen
// while the content slides beneath it. Drags reach it from the content too: a row with
// a touch area but no drag handler of its own hands its drags up to the scroll view.
//
// Restricted to its content, a scroll view never shows space beyond the content's edges,
// and content smaller than the clip area stays with its top (and left) edge at the clip
// area's. The scroll bars, when set (they are linked when the view starts), show the
// position (0 top or left, 1 bottom or right), and setting their value scrolls the view.
class ScrollView : public Component, public TouchHandler {
  public:
    const char* TypeName() const override { return "ScrollView"; }

    ScrollMovement movement = ScrollMovement::Vertical;
    bool restrictWithinPanel = true;
    Ref<Slider> horizontalScrollBar;
    Ref<Slider> verticalScrollBar;

    // The panel on the scroll view's object.
    Panel* panel() const;
    // The rectangle of the content's widgets in the panel's local space; none without any.
    std::optional<Rect> ContentBounds() const;
    // The clip area in the panel's local space.
    Rect ClipArea() const;

    // Moves the content by delta, in the panel's local units, along the allowed axes
    // (unrestricted: the move is taken as it is).
    void MoveRelative(Vector2 delta);
    // The content's top edge to the clip area's top (vertical), its left edge to the left
    // (horizontal), or both (unrestricted).
    void ResetPosition();
    // 0..1 on each allowed axis: 0 shows the left / top end, 1 the right / bottom end.
    // Content that fits stays at the top / left; without content the view goes back to
    // where it started (no clip offset).
    void SetDragAmount(float x, float y);
    // The content back inside the clip area along the allowed axes.
    void RestrictWithinBounds();
    bool isDragging() const { return dragging; }

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    bool ReceivesDrag() const override { return true; }

  protected:
    void Start() override;

  private:
    bool MovesX() const { return movement != ScrollMovement::Vertical; }
    bool MovesY() const { return movement != ScrollMovement::Horizontal; }
    void Shift(Vector2 delta);  // both axes, no checks
    // The grids on the view's object and on its children.
    template <class F>
    void ForEachGrid(F f) const;
    // Where the content stands now, as SetDragAmount takes it.
    Vector2 DragAmount() const;
    void UpdateScrollBars();
    void OnScrollBar(bool horizontal, float v);

    bool dragging = false;
    bool fromScrollBar = false;  // a bar is moving the view: do not write back to it
};

}  // namespace platform::ui
