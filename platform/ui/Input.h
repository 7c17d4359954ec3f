#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace platform::ui {

class TextInput;
class TouchArea;

// Implemented by components that react to touches (Button, EventListener, and the
// scroll views, sliders and drag handlers of the layout family). The component must
// also derive from Component; Input finds it among the components of the touched object.
//
// Who receives what, for one touch:
//   - press (true, then false on release) and click go to the handlers on the object
//     whose TouchArea was touched, and only there;
//   - drag start, drag and drag end go to the handlers that ReceivesDrag() on the
//     touched object; when none there does, to those of the nearest object above it
//     that has one (a row of buttons inside a scroll view drags the scroll view).
// Handlers of a disabled component or an inactive object receive nothing.
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    // The move since the last drag call, in world units (the first one carries the
    // whole move since the press, so the deltas add up to the finger's path).
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    virtual bool ReceivesDrag() const { return false; }
};

enum class KeyCode { Backspace, Enter, Tab };

// Touch routing and the keyboard, for the active scene; one pointer at a time. The app
// calls Press, Move and Release with world points of the UI (the 1280 x 720 virtual
// screen, origin at its centre, y up; ScreenToWorld converts window pixels), and
// TypeText / Key for the keyboard. Every event is delivered inside the call.
//
// The touched object is the one whose TouchArea is on top under the point:
//   - candidates: enabled TouchAreas on active objects, whose final alpha (the nearest
//     UIRect on the object or above) is not 0, inside every clipping panel above them,
//     and not on an object whose Button is disabled;
//   - order: the panel depth of the TouchArea's panel, then the depth of the widget on
//     its object (or, without one there, of the nearest widget above; 0 without any);
//     a tie goes to the one later in the hierarchy (drawn later);
//   - the top one takes the touch even without any handler, so a full-screen area with
//     nothing else on it blocks everything beneath.
// A click is a release over the pressed object after a move of at most dragThreshold.
// A press on a TextInput focuses it; a press anywhere else (or on nothing) unfocuses.
class Input {
  public:
    static void Press(Vector2 world);
    static void Move(Vector2 world);
    static void Release(Vector2 world);

    // Text typed on the keyboard (UTF-8), to the focused TextInput.
    static void TypeText(std::string_view utf8);
    // Backspace removes the last character of the focused input, Enter submits it; Tab
    // does nothing (no input moves the focus by it).
    static void Key(KeyCode key);

    // The TouchArea that a press at the point would touch, or null.
    static TouchArea* HitTest(Vector2 world);

    // The object being pressed, or null.
    static GameObject* Pressed();
    // The world point of the current (or last) touch, for handlers that need it.
    static Vector2 CurrentPoint();
    static bool IsDragging();
    // The focused text input, or null.
    static TextInput* Focused();
    static void SetFocus(TextInput* input);

    // A pixel of a window of the given size (top-left origin) as a world point.
    static Vector2 ScreenToWorld(Vector2 pixel, Vector2 windowSize = {1280, 720});

    // Moves larger than this (world units) between press and release make a drag.
    static constexpr float dragThreshold = 8;

    // Forgets the touch in progress and the focus (a new scene, or tests).
    static void Reset();
};

}  // namespace platform::ui
