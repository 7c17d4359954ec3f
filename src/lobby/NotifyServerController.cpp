/*
 * Queues the server's notices and runs them one at a time as a line of text sliding from right to
 * left across a panel. addNotify appends; Update takes the oldest notice once notifyEnable is
 * clear and hands it to ShowNotifyServer, which starts the slide. OnPassFinished repeats the slide
 * until the steps are used up, then fades the bar out, and the end of that fade clears
 * notifyEnable for the next notice.
 */
#include "lobby/NotifyServerController.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/FadeAlpha.h"
#include "core/SceneMain.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace {

constexpr float kFadeTime = 0.2f;
// The text starts and stops this far beyond the panel's edges, out of sight.
constexpr int kMargin = 20;
// Seconds the text takes to cross one panel width.
constexpr float kSecondsPerWidth = 5.0f;

}  // namespace

void NotifyServerController::addNotify(const std::string& message, int step) {
    ServerNotice notice;
    notice.PutUtfString("message", message);
    notice.PutInt("step", step);
    mListNotify.push_back(std::move(notice));
}

void NotifyServerController::Awake() {
    Instance = this;
    mListNotify.clear();
}

void NotifyServerController::Start() {
    // Read before Update first places the object, which may move it to the table position.
    homePosition = transform()->localPosition;
}

void NotifyServerController::PlaceForScreen() {
    const SceneMain* hub = SceneMain::Instance.Get();
    const bool atTable = hub != nullptr && hub->m_GameState == __GAME_PLAY__;
    transform()->localPosition = atTable ? tablePosition : homePosition;
}

void NotifyServerController::OnDestroy() {
    // Leaves Instance alone if another controller has taken it over in its Awake.
    if (Instance.Get() == this) Instance.Reset();
}

void NotifyServerController::Update() {
    PlaceForScreen();
    if (notifyEnable || mListNotify.empty()) return;
    notifyEnable = true;
    const ServerNotice notice = std::move(mListNotify.front());
    mListNotify.erase(mListNotify.begin());
    ShowNotifyServer(notice.GetUtfString("message"), notice.GetInt("step"));
}

void NotifyServerController::ShowNotifyServer(const std::string& message, int step) {
    mCountStep = step;
    platform::GameObject* root = gameObject();
    if (root == nullptr || root->IsDestroyed()) return;

    FadeRoot(1, false);

    platform::Transform* clip = transform()->GetChild(0);
    platform::Transform* holder = clip ? clip->GetChild(0) : nullptr;
    const auto* panel = clip ? clip->gameObject()->GetComponent<platform::ui::Panel>() : nullptr;
    auto* label = holder ? holder->gameObject()->GetComponent<platform::ui::Label>() : nullptr;
    if (panel == nullptr || label == nullptr) return;
    const int w = static_cast<int>(panel->width());

    label->SetText(message);
    platform::GameObject* labelObject = holder->gameObject();
    // The last notice's tween was kept for its repeats; left in place, it would move the label
    // alongside the new one.
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(labelObject);
    label->pivot = platform::ui::Pivot::Left;

    const platform::Vector3 at = holder->localPosition;
    from = {static_cast<float>(w / 2 + kMargin), at.y, at.z};
    holder->localPosition = from;

    const int t = static_cast<int>(label->printedSize().x);
    to = {static_cast<float>(-w / 2 - t - kMargin), at.y, at.z};

    auto* tween = labelObject->AddComponent<platform::ui::TweenPosition>();
    tween->from = from;
    tween->to = to;
    // Keeps the speed at one panel width per 5 seconds, whatever the text's length. With w = 600
    // and t = 200 the text goes from 320 to -520, which is 840 units in 840 × 5 / 600 = 7 seconds.
    tween->duration =
        static_cast<float>(w + t + 2 * kMargin) * kSecondsPerWidth / static_cast<float>(w);
    tween->style = platform::ui::TweenStyle::Once;
    // Kept between passes; the next notice removes it.
    tween->removeOnFinished = platform::ui::TweenRemoval::Keep;
    tween->AddOnFinished([self = platform::Ref(this)] {
        if (self) self->OnPassFinished();
    });
    passTween = tween;  // a new tween plays from the next frame
    root->SetActive(true);
}

void NotifyServerController::OnPassFinished() {
    // A step far below zero must not wrap round to a huge count of passes.
    if (mCountStep > std::numeric_limits<int>::min()) --mCountStep;
    // The count is tested after a pass, so a step of 3 gives three passes and a step of 1 or less
    // still gives one.
    if (mCountStep > 0) {
        if (platform::ui::TweenPosition* tween = passTween.Get()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        return;
    }
    FadeRoot(0, true);
}

// Only the closing fade passes endsNotice, so notifyEnable holds until the bar has faded out and
// the next notice cannot start during the fade.
void NotifyServerController::FadeRoot(float alpha, bool endsNotice) {
    platform::ui::TweenAlpha* fade = FadeAlpha(gameObject(), alpha, kFadeTime);
    if (fade != nullptr && endsNotice)
        fade->AddOnFinished([self = platform::Ref(this)] {
            if (self) self->notifyEnable = false;
        });
}
