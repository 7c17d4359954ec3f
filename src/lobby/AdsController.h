#pragma once

#include "core/CreateInstance.h"

// Rewarded and interstitial advertisements.
// The hub calls these operations; the screen itself comes with its own work.
class AdsController : public CreateInstance<AdsController> {
  public:
    void Init();
    void Update(float delta);

  private:
    friend class CreateInstance<AdsController>;
    AdsController() = default;
};
