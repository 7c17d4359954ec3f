#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform::ui {

// The touchable area of an object: a box of `size` around `center`, both local to the
// object. Without a TouchArea an object receives no touches. With autoSize the box is
// the rectangle of the widget on the same object (and follows its size and pivot).
// A disabled TouchArea takes nothing and blocks nothing.
class TouchArea : public Component {
  public:
    const char* TypeName() const override { return "TouchArea"; }

    Vector2 size{100, 100};
    Vector2 center;
    bool autoSize = false;

    // x, y is the lower-left corner, local.
    Rect LocalRect() const;
    bool Contains(Vector2 world) const;
    // The world point of the box's centre.
    Vector2 WorldCenter() const;
};

}  // namespace platform::ui
