/*
 * Tests a world point against a panel's clip rectangle, edges included, then against the panels
 * above it.
 */
#include "platform/ui/Panel.h"

#include "platform/scene/GameObject.h"

namespace platform::ui {

bool Panel::IsVisible(Vector2 world) const {
    if (clipping != Clipping::None) {
        const Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
        const float cx = clipRegion.x + clipOffset.x, cy = clipRegion.y + clipOffset.y;
        if (local.x < cx - clipRegion.width / 2 || local.x > cx + clipRegion.width / 2 ||
            local.y < cy - clipRegion.height / 2 || local.y > cy + clipRegion.height / 2)
            return false;
    }
    const Transform* parent = transform()->parent();
    // The search starts at the parent object: from this one, Of would find this same panel and the
    // recursion would never end.
    const Panel* above = parent ? Of(parent->gameObject()) : nullptr;
    return above == nullptr || above->IsVisible(world);
}

}  // namespace platform::ui
