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
    if (dynamic_cast<const Panel*>(this) == nullptr)
        if (const Panel* own = gameObject()->GetComponent<Panel>()) alpha *= own->GetAlpha();
    // Every rect on every object above counts: a board's sprite and its panel both fade
    // what the board holds.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        for (const auto& c : t->gameObject()->AllComponents())
            if (const auto* r = dynamic_cast<const UIRect*>(c.get()); r && !r->IsDestroyed())
                alpha *= r->GetAlpha();
    return alpha;
}

}  // namespace platform::ui
