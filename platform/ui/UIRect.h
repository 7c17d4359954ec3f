#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform::ui {

class Panel;
class Widget;

// Base of panels and widgets: an alpha that multiplies down the hierarchy. A widget
// under a board fades with the board.
class UIRect : public Component {
  public:
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

    // Own alpha, times the alpha of a panel on the same object, times the alpha of every
    // rect on every object above.
    float FinalAlpha() const;
    // The nearest UIRect on an ancestor (not this object), or null.
    UIRect* ParentRect() const;

    const UIRect* AsUIRect() const final { return this; }
    virtual const Panel* AsPanel() const { return nullptr; }
    virtual const Widget* AsWidget() const { return nullptr; }
};

// The nearest component of type T on the object or above it.
template <class T>
T* FindInParents(const GameObject* object);

}  // namespace platform::ui

#include "platform/scene/GameObject.h"

namespace platform::ui {
template <class T>
T* FindInParents(const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t != nullptr; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}
}  // namespace platform::ui
