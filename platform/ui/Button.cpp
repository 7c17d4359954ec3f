/*
 * Keeps the sprite on the button's object in step with its pressed and disabled states, and passes
 * clicks to the handlers. ShowState picks the sprite, and changedSprite tells it whether there is
 * a normal name to put back.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

Sprite* Button::TargetSprite() const {
    return gameObject() ? gameObject()->GetComponent<Sprite>() : nullptr;
}

void Button::Awake() {
    Sprite* sprite = TargetSprite();
    if (sprite == nullptr) return;
    if (normal.empty())
        normal = sprite->spriteName;
    else
        sprite->spriteName = normal;
    ShowState();
}

void Button::Update() {
    // isEnabled is a plain field that code may change at any time, so the change is noticed here
    // by comparing it with what was last shown.
    if (shownDisabled != !isEnabled) ShowState();
}

void Button::SetNormalSprite(std::string name) {
    normal = std::move(name);
    Sprite* sprite = TargetSprite();
    if (sprite == nullptr) return;
    if (!changedSprite) sprite->spriteName = normal;
    ShowState();
}

void Button::ShowState() {
    shownDisabled = !isEnabled;
    Sprite* sprite = TargetSprite();
    if (sprite == nullptr) return;
    // Only while no state sprite is showing can the sprite's name be taken as the normal one.
    if (normal.empty() && !changedSprite) normal = sprite->spriteName;  // a sprite added later
    const std::string* wanted = nullptr;
    if (!isEnabled && !disabledSprite.empty())
        wanted = &disabledSprite;
    else if (isEnabled && pressed && !pressedSprite.empty())
        wanted = &pressedSprite;
    if (wanted != nullptr) {
        sprite->spriteName = *wanted;
        changedSprite = true;
    } else if (changedSprite) {
        sprite->spriteName = normal;
        changedSprite = false;
    }
}

void Button::OnPress(bool isPressed) {
    pressed = isPressed && isEnabled;
    ShowState();
}

void Button::Click() {
    if (!isEnabled || IsDestroyed()) return;
    GameObject* sender = gameObject();
    Ref<Component> self = this;
    // Copies: a handler may assign a new onClick or destroy the button while it runs.
    if (auto callback = onClick) callback(sender);
    // The callback may have destroyed this button, so its bindings are read only after this check.
    if (!self) return;
    const std::vector<BoundMethod> bindings = clickBindings;
    for (const auto& binding : bindings) binding.Invoke(sender);
}

}  // namespace platform::ui
