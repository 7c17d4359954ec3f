/*
 * Copies picture and name between textures, leaving size, tint and fill alone.
 */
#include "platform/ui/Texture.h"

namespace platform::ui {

void Texture::CopyPictureFrom(const Texture& other) {
    if (&other == this) return;
    shown = other.shown;
    pictureName = other.pictureName;
}

}  // namespace platform::ui
