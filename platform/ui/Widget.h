#pragma once

#include "platform/scene/Math.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UIRect.h"

namespace platform::ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Base of everything drawn: size, pivot, depth within its panel and a tint whose alpha is
// the widget's own alpha. Positions are in virtual-screen units (1280 x 720, y up).
class Widget : public UIRect {
  public:
    Color color{1, 1, 1, 1};
    int depth = 0;
    Pivot pivot = Pivot::Center;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    virtual int width() const { return widgetWidth; }
    virtual int height() const { return widgetHeight; }
    virtual void SetWidth(int w) { widgetWidth = w < 0 ? 0 : w; }
    virtual void SetHeight(int h) { widgetHeight = h < 0 ? 0 : h; }
    void SetDimensions(int w, int h) {
        SetWidth(w);
        SetHeight(h);
    }

    // The local rectangle that the pivot places around the object's origin.
    Rect LocalRect() const;
    // Offset of the rectangle's centre from the origin.
    Vector2 PivotOffset() const;
    // The world point lies inside the rectangle (rotation and scale included).
    bool Contains(Vector2 world) const;

    Panel* panel() const { return Panel::Of(gameObject()); }
    // Draw and touch order: panel depth first, then widget depth.
    long long SortKey() const;
    static long long SortKey(const Panel* panel, int depth);

    // What a renderer draws the widget as.
    enum class Kind { Other, Label, Sprite, Texture };
    virtual Kind kind() const { return Kind::Other; }
    const Widget* AsWidget() const final { return this; }

  protected:
    int widgetWidth = 100;
    int widgetHeight = 100;
};

}  // namespace platform::ui
