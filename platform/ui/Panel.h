#pragma once

#include "platform/ui/UIRect.h"

namespace platform::ui {

enum class Clipping { None, SoftClip };

// Groups widgets: its depth orders them against other panels, its alpha fades them, and
// with clipping on only the part of them inside the clip area is drawn or touched.
class Panel : public UIRect {
  public:
    const char* TypeName() const override { return "Panel"; }

    float alpha = 1;
    int depth = 0;
    Clipping clipping = Clipping::None;
    // Centre (x, y) and size (width, height) of the clip area, local to the panel.
    Rect clipRegion{0, 0, 1280, 720};
    Vector2 clipOffset;  // moved by scroll views

    const Panel* AsPanel() const final { return this; }
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    float width() const { return clipping == Clipping::None ? 1280.0f : clipRegion.width; }
    float height() const { return clipping == Clipping::None ? 720.0f : clipRegion.height; }

    // The nearest panel on the object or above it.
    static Panel* Of(const GameObject* object) { return FindInParents<Panel>(object); }
    // Whether a world point falls inside this panel's clip area (always, without clipping),
    // and inside every clipping panel above it.
    bool IsVisible(Vector2 world) const;
};

}  // namespace platform::ui
