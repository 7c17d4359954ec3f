#pragma once

#include <string>

#include "core/CreateInstance.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

// The loading screen's progress bar (template Progress_bar of the area Loading). It fills
// within about a tenth of a second, but counts as complete only once the remote
// configuration has been applied.
class ProgressBarController : public CreateInstance<ProgressBarController> {
  public:
    platform::Ref<platform::GameObject> m_Progressbar;
    platform::Ref<platform::GameObject> m_ProgressEffect;  // unused
    platform::Ref<platform::ui::Slider> m_ProgressSlider;
    float m_ProgressValue = 0;

    // Builds the bar under the UI panel, empty, with the current status text.
    void Init();
    void Update(float delta);
    bool IsProgressCompleate() const;
    void Destroy();

    // The line under the bar that tells the player why the wait goes on (empty: none).
    // Kept across rebuilds of the bar.
    void ShowStatus(std::string text);
    const std::string& StatusText() const { return m_StatusText; }

  private:
    friend class CreateInstance<ProgressBarController>;
    ProgressBarController() = default;

    platform::ui::Label* StatusLabel() const;

    std::string m_StatusText;
};
