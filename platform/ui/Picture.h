#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::ui {

// Decoded pixels: width x height, 4 bytes a pixel (R, G, B, A), rows from the top.
class Picture {
  public:
    Picture(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    const std::vector<uint8_t>& pixels() const { return rgba; }

    // A PNG, JPEG or any other format SDL2_image reads; none when the bytes are not a
    // picture (an error page instead of an avatar, a truncated download).
    static std::shared_ptr<const Picture> Decode(std::string_view bytes);

    // The picture as a JPEG of that quality (1 to 100); empty when it cannot be encoded.
    std::vector<uint8_t> EncodeJpeg(int quality) const;

  private:
    int pictureWidth;
    int pictureHeight;
    std::vector<uint8_t> rgba;
};

}  // namespace platform::ui
