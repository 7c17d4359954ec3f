#include "platform/ui/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

namespace platform::ui {

Picture::Picture(int width, int height, std::vector<uint8_t> pixels)
    : pictureWidth(width), pictureHeight(height), rgba(std::move(pixels)) {
    const size_t wanted = static_cast<size_t>(width < 0 ? 0 : width) *
                          static_cast<size_t>(height < 0 ? 0 : height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != wanted) {
        pictureWidth = pictureHeight = 0;
        rgba.clear();
    }
}

std::shared_ptr<const Picture> Picture::Decode(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (in == nullptr) return nullptr;
    SDL_Surface* decoded = IMG_Load_RW(in, 1);
    if (decoded == nullptr) return nullptr;
    // ABGR8888 on a little-endian machine is the bytes R, G, B, A in memory.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (converted == nullptr) return nullptr;

    std::shared_ptr<const Picture> picture;
    const int w = converted->w, h = converted->h;
    if (w > 0 && h > 0 && SDL_LockSurface(converted) == 0) {
        const size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> pixels(row * static_cast<size_t>(h));
        const auto* src = static_cast<const uint8_t*>(converted->pixels);
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                        src + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y), row);
        SDL_UnlockSurface(converted);
        picture = std::make_shared<const Picture>(w, h, std::move(pixels));
    }
    SDL_FreeSurface(converted);
    return picture;
}

}  // namespace platform::ui
