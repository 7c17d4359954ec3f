/*
 * Runs a toast whose background fades in with a message and fades out once its time has run.
 * ShowSysDialog sets the text and arms a countdown, which Update takes down frame by frame until
 * it calls InvisibleSysDialog. Start and ShowSysDialog both go through Find, so either may come
 * first.
 */
#include "minigames/DialogInMiniGameController.h"

#include "core/FadeAlpha.h"
#include "core/SystemDialogController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace {
// Room around the text on each axis, in total.
constexpr int kBoxPadding = 30;
}  // namespace

void DialogInMiniGameController::Find() {
    // Without this guard a Start that follows an early message would look everything up again and
    // set the shown background back to alpha 0.
    if (found) return;
    found = true;
    platform::Transform* box = platform::FindChildByPath(transform(), "0");
    platform::Transform* text = platform::FindChildByPath(transform(), "0.0");
    mBg = box ? box->gameObject()->GetComponent<platform::ui::Sprite>() : nullptr;
    mLabel = text ? text->gameObject()->GetComponent<platform::ui::Label>() : nullptr;
    if (mBg) mBg->SetAlpha(0);
}

void DialogInMiniGameController::Start() {
    Find();
}

void DialogInMiniGameController::ShowSysDialog(const std::string& message, float dTime) {
    // A message given in the frame the panel was built comes before the engine's start.
    Find();
    SystemDialogController::SetMessage(mLabel.Get(), mBg.Get(), message, kBoxPadding);
    if (platform::ui::Sprite* box = mBg.Get()) FadeAlpha(box->gameObject(), 1);
    mIsShow = true;
    mTimeShow = dTime;
}

void DialogInMiniGameController::Update() {
    if (!mIsShow) return;
    // A time of 0 or less skips the countdown, so the fade-out starts at the next Update.
    if (mTimeShow > 0) {
        mTimeShow -= platform::Time::deltaTime();
        return;
    }
    mIsShow = false;
    InvisibleSysDialog();
}

void DialogInMiniGameController::InvisibleSysDialog() {
    if (platform::ui::Sprite* box = mBg.Get()) FadeAlpha(box->gameObject(), 0);
}
