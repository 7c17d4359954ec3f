#pragma once

#include <string>

#include "platform/scene/Component.h"

// The wait before the next rewarded video, on the label of its object: the time left while
// Config::__WAIT_TIME_ADS__ is 0 or more, with the ready mark (child 0) hidden; once the
// wait is over the label is empty and the mark shown.
class LockAdsController : public platform::Component {
  public:
    const char* TypeName() const override { return "LockAdsController"; }

  protected:
    void Update() override;

  private:
    // The text the label shows, so it is laid out again only when it changes.
    std::string shown;
    bool written = false;
};
