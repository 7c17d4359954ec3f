#include "core/BoardButtonController.h"

#include "core/AudioManager.h"
#include "core/UtilsFunction.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/tween/TweenAlpha.h"

namespace {
constexpr float kFadeTime = 0.2f;

// The widget whose alpha the fade starts from, so the tween moves what it read.
platform::ui::UIRect* FadedWidget(platform::GameObject* board) {
    if (auto* sprite = board->GetComponent<platform::ui::Sprite>()) return sprite;
    if (auto* texture = board->GetComponent<platform::ui::Texture>()) return texture;
    if (auto* label = board->GetComponent<platform::ui::Label>()) return label;
    return nullptr;
}
}  // namespace

void BoardButtonController::Start() {
    platform::ui::EventListener::Get(gameObject())->onClick =
        [self = platform::Ref(this)](platform::GameObject* go) {
            if (self) self->CloseButtonOnClick(go);
        };
}

void BoardButtonController::CloseButtonOnClick(platform::GameObject*) {
    EnableBoard(false);
}

void BoardButtonController::EnableBoard(bool enable) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (IsDestroyed() || gameObject() == nullptr) return;
    platform::Transform* parent = transform()->parent();
    if (parent == nullptr || parent->IsDestroyed()) return;
    platform::GameObject* board = parent->gameObject();
    auto* tween = board->AddComponent<platform::ui::TweenAlpha>();
    // Without a widget the tween fades the board's first rect (its panel) from 0.
    if (platform::ui::UIRect* widget = FadedWidget(board)) tween->target = widget;
    tween->from = UtilsFunction::Instance().GetAlphaByTranfrom(parent);
    tween->to = enable ? 1.0f : 0.0f;
    tween->duration = kFadeTime;
    tween->style = platform::ui::TweenStyle::Once;
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
}
