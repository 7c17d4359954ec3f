#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

// The unread-mail badge: once a frame shows Config::__NUMBER_EMAIL_NOT_READ__ in the
// label, or hides the label's object when there is no unread mail. It sits on the
// badge's parent (the mail button), not on the label's object: a component whose own
// object is hidden stops updating and could never show the badge again.
class EmailNotReadController : public platform::Component {
  public:
    const char* TypeName() const override { return "EmailNotReadController"; }

    platform::Ref<platform::ui::Label> numberNotRead;

  protected:
    void Update() override;

  private:
    // The count the label shows; 0 (never shown) until the first unread mail.
    int64_t shownCount = 0;
};
