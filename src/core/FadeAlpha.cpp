#include "core/FadeAlpha.h"

#include "core/UtilsFunction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace {

// The tween of a fade, apart from an object's other alpha tweens (a template's own).
class Fade : public platform::ui::TweenAlpha {};

// The widget whose alpha the fade starts from, so the tween moves what it read.
platform::ui::UIRect* FadedWidget(platform::GameObject* board) {
    if (auto* sprite = board->GetComponent<platform::ui::Sprite>()) return sprite;
    if (auto* texture = board->GetComponent<platform::ui::Texture>()) return texture;
    if (auto* label = board->GetComponent<platform::ui::Label>()) return label;
    return nullptr;
}

}  // namespace

platform::ui::TweenAlpha* FadeAlpha(platform::GameObject* board, float to, float duration) {
    if (board == nullptr || board->IsDestroyed()) return nullptr;
    // A new fade replaces the running one, which stops where it stands.
    platform::ui::RemoveTweens<Fade>(board);
    auto* tween = board->AddComponent<Fade>();
    // Without a widget the tween fades the board's first rect (its panel) from 0.
    if (platform::ui::UIRect* widget = FadedWidget(board)) tween->target = widget;
    tween->from = UtilsFunction::Instance().GetAlphaByTranfrom(board->transform());
    tween->to = to;
    tween->duration = duration;
    tween->style = platform::ui::TweenStyle::Once;
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    return tween;
}
