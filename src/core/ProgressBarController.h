#pragma once

#include "core/CreateInstance.h"

// The loading screen's progress bar.
// The hub calls these operations; the screen itself comes with its own work.
class ProgressBarController : public CreateInstance<ProgressBarController> {
  public:
    void Update(float delta);
    bool IsProgressCompleate() const;
    void Destroy();

  private:
    friend class CreateInstance<ProgressBarController>;
    ProgressBarController() = default;
};
