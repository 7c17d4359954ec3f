#include "tests/core/avatar/AvatarPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace avatar_test {
namespace {

enum class Format { Png, Jpeg };

std::string Encode(int w, int h, unsigned rgba, Format format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, rgba >> 24 & 0xFF, rgba >> 16 & 0xFF,
                             rgba >> 8 & 0xFF, rgba & 0xFF));
    std::vector<char> buffer(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int failed = format == Format::Png ? IMG_SavePNG_RW(surface, out, 0)
                                             : IMG_SaveJPG_RW(surface, out, 0, 90);
    const Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    if (failed != 0 || size <= 0) return {};
    return std::string(buffer.data(), static_cast<size_t>(size));
}

}  // namespace

std::string Png(int w, int h, unsigned rgba) {
    return Encode(w, h, rgba, Format::Png);
}

std::string Jpeg(int w, int h) {
    return Encode(w, h, 0x808080FF, Format::Jpeg);
}

}  // namespace avatar_test
