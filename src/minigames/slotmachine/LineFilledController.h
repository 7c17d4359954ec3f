#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

// One payline's indicator: the fill of its own sprite, which grows from empty to full when
// the line is shown. The line's path over the reels (its segments, left to right) is
// drawn as far as the fill has come.
class LineFilledController : public platform::Component {
  public:
    const char* TypeName() const override { return "LineFilledController"; }

    float speed = 5;
    bool isShow = false;
    std::vector<platform::Ref<platform::ui::Sprite>> segments;

    // Empties the indicator and, when enable, fills it up from there.
    void EnableLine(bool enable);
    // Full or empty at once; a fill under way goes on.
    void EnableLineForce(bool enable);
    float Fill() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetFill(float amount);
};
