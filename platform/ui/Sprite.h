#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace platform::ui {

enum class SpriteType { Simple, Sliced, Filled };
// How a filled sprite or texture is cut when its fill amount is below 1.
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill amounts stay in 0..1; anything else (NaN included) is brought into range.
float ClampFill(float amount);

// A picture drawn by name (the renderer knows how each name looks), tinted by color.
class Sprite : public Widget {
  public:
    const char* TypeName() const override { return "Sprite"; }
    Kind kind() const override { return Kind::Sprite; }

    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Radial360;
    bool invertFill = false;  // fill from the other end (or anticlockwise)

    float fillAmount() const { return fill; }
    void SetFillAmount(float amount) { fill = ClampFill(amount); }

  private:
    float fill = 1;
};

}  // namespace platform::ui
