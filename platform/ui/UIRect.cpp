#include "platform/ui/UIRect.h"

#include "platform/ui/Panel.h"

namespace platform::ui {

UIRect* UIRect::ParentRect() const {
    const Transform* t = transform();
    for (t = t ? t->parent() : nullptr; t != nullptr; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<UIRect>()) return r;
    return nullptr;
}

float UIRect::FinalAlpha() const {
    float alpha = GetAlpha();
    // A panel fades the widgets of its own object as well as everything below it.
    if (AsPanel() == nullptr)
        for (const auto& c : gameObject()->AllComponents())
            if (const UIRect* r = c->AsUIRect(); r && r->AsPanel() && !r->IsDestroyed()) {
                alpha *= r->GetAlpha();
                break;
            }
    // Every rect on every object above counts: a board's sprite and its panel both fade
    // what the board holds.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject()->AllComponents())
            if (const UIRect* r = c->AsUIRect(); r && !r->IsDestroyed()) alpha *= r->GetAlpha();
    return alpha;
}

}  // namespace platform::ui
