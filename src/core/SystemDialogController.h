#pragma once

#include <cstddef>
#include <string>

#include "core/CreateInstance.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

// The toast: one message at a time over every screen, with no queue. A new message
// replaces the text at once and restarts the time; the box fades in and out over 0.2 s.
class SystemDialogController : public CreateInstance<SystemDialogController> {
  public:
    // Seconds left before the fade-out starts.
    float mTimeShow = 0;
    // The message label: child 0 of the box.
    platform::Ref<platform::ui::Label> mLabel;
    // The box: child 0 of the root. The label lies inside it and fades with it.
    platform::Ref<platform::ui::Sprite> mBg;
    // A message is on and its time is being counted.
    bool mIsShow = false;

    // Builds a new, invisible toast under the UI panel (the old one goes).
    void Init();
    // Shows the message for dTime seconds of frame time; an empty message changes nothing.
    void ShowSysDialog(const std::string& message, float dTime);
    // The timer, once a frame.
    void Update(float delta);
    // The fade-out; the toast's objects stay, transparent.
    void InvisibleSysDialog();

    // The most of a message that a toast lays out.
    static constexpr size_t kMaxToastCharacters = 400;
    // Writes the message and sizes the box to the printed text plus the padding (the
    // total on each axis); toasts of other looks share it. Either may be missing.
    static void SetMessage(platform::ui::Label* label, platform::ui::Sprite* box,
                           const std::string& message, int padding);

  private:
    friend class CreateInstance<SystemDialogController>;
    SystemDialogController() = default;
};
