/*
 * Turns a click on the button into a fade of its parent, the board, by way of EnableBoard, which
 * can also be called directly to open it.
 */
#include "core/BoardButtonController.h"

#include "core/AudioManager.h"
#include "core/FadeAlpha.h"
#include "platform/ui/EventListener.h"

void BoardButtonController::Start() {
    // The callback tests its reference, so a click after the component is gone does nothing.
    platform::ui::EventListener::Get(gameObject())->onClick =
        [self = platform::Ref(this)](platform::GameObject* go) {
            if (self) self->CloseButtonOnClick(go);
        };
}

void BoardButtonController::CloseButtonOnClick(platform::GameObject*) {
    EnableBoard(false);
}

void BoardButtonController::EnableBoard(bool enable) {
    // Played before the checks, so it sounds even when there is no board left to fade.
    AudioManager::Instance().PlaySound("Button_Click");
    if (IsDestroyed() || gameObject() == nullptr) return;
    platform::Transform* parent = transform()->parent();
    if (parent == nullptr || parent->IsDestroyed()) return;
    FadeAlpha(parent->gameObject(), enable ? 1.0f : 0.0f);
}
