#pragma once

#include <memory>
#include <string>

#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace platform::ui {

// A widget that draws a picture: a decoded one set by code (avatars, faces copied from
// another texture), else the built-in picture named by pictureName, which the renderer
// draws the way it draws a sprite of that name.
class Texture : public Widget {
  public:
    const char* TypeName() const override { return "Texture"; }
    Kind kind() const override { return Kind::Texture; }

    std::string pictureName;
    FillDirection fillDirection = FillDirection::Radial360;
    bool invertFill = false;

    const std::shared_ptr<const Picture>& picture() const { return shown; }
    void SetPicture(std::shared_ptr<const Picture> picture) { shown = std::move(picture); }
    // Shows what the other texture shows (the same pixels, shared, and its name).
    void CopyPictureFrom(const Texture& other);

    float fillAmount() const { return fill; }
    void SetFillAmount(float amount) { fill = ClampFill(amount); }

  private:
    std::shared_ptr<const Picture> shown;
    float fill = 1;
};

}  // namespace platform::ui
