/*
 * Builds one toast from a template, writes messages into it and fades its box in and out.
 * ShowSysDialog sets the text, starts the fade-in and sets the timer that Update counts down;
 * Update then starts the fade-out once. The label and the box may each be missing, and the steps
 * that need them are then skipped.
 */
#include "core/SystemDialogController.h"

#include "core/ResourceManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Markup.h"
#include "platform/ui/tween/TweenAlpha.h"

namespace {
constexpr float kFadeTime = 0.2f;
// Room around the text on each axis, in total.
constexpr int kBoxPadding = 20;

// Starts from the box's present alpha, so a message that arrives halfway through a fade-out rises
// from there without a jump to 0.
void FadeBox(platform::ui::Sprite* box, float to) {
    if (box == nullptr) return;
    auto* tween = box->gameObject()->AddComponent<platform::ui::TweenAlpha>();
    tween->target = box;
    tween->from = box->GetAlpha();
    tween->to = to;
    tween->duration = kFadeTime;
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
}
}  // namespace

void SystemDialogController::Init() {
    if (m_ScreenObject) platform::Destroy(m_ScreenObject.Get());
    m_ScreenObject = InstantiateOnUIPanel(TemplatePath("Dialog", "DialogToast"));
    m_Transf = m_ScreenObject ? m_ScreenObject->transform() : nullptr;
    // Cleared before the early return, so a failed build leaves no reference to the old toast's
    // widgets.
    mBg.Reset();
    mLabel.Reset();
    if (!m_Transf) return;
    if (platform::Transform* box = platform::FindChildByPath(m_Transf.Get(), "0"))
        mBg = box->gameObject()->GetComponent<platform::ui::Sprite>();
    if (platform::Transform* text = platform::FindChildByPath(m_Transf.Get(), "0.0"))
        mLabel = text->gameObject()->GetComponent<platform::ui::Label>();
    if (mBg) mBg->SetAlpha(0);
}

void SystemDialogController::ShowSysDialog(const std::string& message, float dTime) {
    if (message.empty()) return;
    SetMessage(mLabel.Get(), mBg.Get(), message, kBoxPadding);
    FadeBox(mBg.Get(), 1);
    mIsShow = true;
    mTimeShow = dTime;
}

void SystemDialogController::SetMessage(platform::ui::Label* label, platform::ui::Sprite* box,
                                        const std::string& message, int padding) {
    if (label == nullptr) return;
    // A toast is a line or two: a server text of any length is laid out only as far as
    // a toast can show it, unchanged up to there.
    label->SetText(std::string(platform::ui::Utf8Prefix(message, kMaxToastCharacters)));
    if (box == nullptr) return;
    // Measured after SetText, since the size depends on the new text: a printed size of 100 x 24
    // with padding 20 gives a box of 120 x 44.
    const platform::Vector2 printed = label->printedSize();
    box->SetDimensions(static_cast<int>(printed.x) + padding,
                       static_cast<int>(printed.y) + padding);
}

void SystemDialogController::Update(float delta) {
    if (!mIsShow) return;
    // The call that uses up the time still returns, and the next one starts the fade: 3 seconds at
    // 0.5 a call take six calls, and the seventh fades.
    if (mTimeShow > 0) {
        mTimeShow -= delta;
        return;
    }
    mIsShow = false;
    InvisibleSysDialog();
}

void SystemDialogController::InvisibleSysDialog() {
    FadeBox(mBg.Get(), 0);
}
