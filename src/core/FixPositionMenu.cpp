#include "core/FixPositionMenu.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

void FixPositionMenu::Start() {
    const auto* sprite = gameObject()->GetComponent<platform::ui::Sprite>();
    if (sprite == nullptr) return;
    const int w = sprite->width();
    // Integer division cuts toward zero, so the slots stay symmetric about the centre.
    const int slots[4] = {-3 * w / 8, -w / 8, w / 8, 3 * w / 8};
    for (int i = 0; i < 4; ++i) {
        if (platform::Transform* child = transform()->GetChild(i))
            child->localPosition = {static_cast<float>(slots[i]), 0, 0};
    }
}
