/*
 * Fades a board out when its close button is clicked. Start hooks the click, CloseBoard takes the
 * button's parent as the board, and FadeOut adds one tween per faded widget. Nothing here destroys
 * or deactivates the board, so it stays in the scene at alpha 0.
 */
#include "core/CloseButtonOpacity.h"

#include "core/UtilsFunction.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/tween/TweenAlpha.h"

namespace {
constexpr float kFadeTime = 0.2f;

// The target is set explicitly because two of these tweens can sit on one board, for its sprite
// and its panel.
void FadeOut(platform::GameObject* board, platform::ui::UIRect* rect, float from) {
    auto* tween = board->AddComponent<platform::ui::TweenAlpha>();
    tween->target = rect;
    tween->from = from;
    tween->to = 0;
    tween->duration = kFadeTime;
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
}
}  // namespace

void CloseButtonOpacity::Start() {
    // The handler holds a Ref instead of a bare this, so a click that comes after the component is
    // gone does nothing.
    platform::ui::EventListener::Get(gameObject())->onClick =
        [self = platform::Ref(this)](platform::GameObject* go) {
            if (self) self->CloseBoard(go);
        };
}

void CloseButtonOpacity::CloseBoard(platform::GameObject*) {
    if (IsDestroyed() || gameObject() == nullptr) return;
    platform::Transform* parent = transform()->parent();
    if (parent == nullptr || parent->IsDestroyed()) return;
    platform::GameObject* board = parent->gameObject();
    // Read before either tween exists: both start from the alpha the board has now.
    const float boardAlpha = UtilsFunction::Instance().GetAlphaByTranfrom(parent);
    if (auto* sprite = board->GetComponent<platform::ui::Sprite>())
        FadeOut(board, sprite, sprite->GetAlpha());
    if (auto* panel = board->GetComponent<platform::ui::Panel>()) FadeOut(board, panel, boardAlpha);
}
