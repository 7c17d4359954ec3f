#include "core/FadeAlpha.h"

#include <vector>

#include "core/UtilsFunction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace {

// The widget whose alpha the fade starts from, so the tween moves what it read.
platform::ui::UIRect* FadedWidget(platform::GameObject* board) {
    if (auto* sprite = board->GetComponent<platform::ui::Sprite>()) return sprite;
    if (auto* texture = board->GetComponent<platform::ui::Texture>()) return texture;
    if (auto* label = board->GetComponent<platform::ui::Label>()) return label;
    return nullptr;
}

// The tween of a fade, apart from an object's other alpha tweens (a template's own). One
// fade of an object runs at a time: a fade without a delay replaces the earlier ones at
// once; a delayed one replaces the waiting ones at once and the running one when it
// starts, from the alpha that one left.
class Fade : public platform::ui::TweenAlpha {
  public:
    bool waits = false;

    static void RemoveFades(platform::GameObject* board, const Fade* kept, bool waitingOnly) {
        std::vector<platform::Ref<Fade>> found;
        for (const auto& c : board->AllComponents())
            if (auto* fade = dynamic_cast<Fade*>(c.get());
                fade && fade != kept && !fade->IsDestroyed() && (!waitingOnly || fade->waits))
                found.emplace_back(fade);
        for (auto& fade : found)
            if (fade) platform::Destroy(fade.Get());
    }

  protected:
    void Apply(float eased) override {
        if (waits) {
            waits = false;
            if (platform::GameObject* board = gameObject()) {
                RemoveFades(board, this, false);
                from = UtilsFunction::Instance().GetAlphaByTranfrom(board->transform());
            }
        }
        TweenAlpha::Apply(eased);
    }
};

}  // namespace

platform::ui::TweenAlpha* FadeAlpha(platform::GameObject* board, float to, float duration,
                                    float delay) {
    if (board == nullptr || board->IsDestroyed()) return nullptr;
    Fade::RemoveFades(board, nullptr, delay > 0);
    auto* tween = board->AddComponent<Fade>();
    // Without a widget the tween fades the board's first rect (its panel) from 0.
    if (platform::ui::UIRect* widget = FadedWidget(board)) tween->target = widget;
    tween->from = UtilsFunction::Instance().GetAlphaByTranfrom(board->transform());
    tween->to = to;
    tween->duration = duration;
    tween->delay = delay;
    tween->waits = delay > 0;
    tween->style = platform::ui::TweenStyle::Once;
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    return tween;
}
