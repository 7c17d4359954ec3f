/*
 * Works out an object's touch box in local space and tests world points against it.
 */
#include "platform/ui/TouchArea.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Widget.h"

namespace platform::ui {

Rect TouchArea::LocalRect() const {
    if (autoSize && gameObject() != nullptr) {
        // Without a widget on the object, autoSize falls back to size and center.
        if (const auto* widget = gameObject()->GetComponent<Widget>()) return widget->LocalRect();
    }
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

bool TouchArea::Contains(Vector2 world) const {
    // Moving the point into local space lets a plain box test serve rotated and scaled objects;
    // the edges count as inside.
    const Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
    const Rect r = LocalRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

Vector2 TouchArea::WorldCenter() const {
    const Rect r = LocalRect();
    const Vector3 w = transform()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return {w.x, w.y};
}

}  // namespace platform::ui
