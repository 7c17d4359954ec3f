#include "platform/ui/UIRect.h"

namespace platform::ui {

UIRect* UIRect::ParentRect() const {
    const Transform* t = transform();
    for (t = t ? t->parent() : nullptr; t != nullptr; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<UIRect>()) return r;
    return nullptr;
}

float UIRect::FinalAlpha() const {
    const UIRect* parent = ParentRect();
    return GetAlpha() * (parent ? parent->FinalAlpha() : 1.0f);
}

}  // namespace platform::ui
