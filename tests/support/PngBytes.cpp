/*
 * Encodes raw RGBA pixels as a PNG in memory: the rows go into an SDL surface, SDL_image writes it
 * to a buffer, and the written part comes back as a string, empty on failure.
 */
#include "tests/support/PngBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace testing_support {

std::string PngBytes(int width, int height, const std::vector<std::uint8_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return {};
    const auto row = static_cast<size_t>(width) * 4;
    // Stops at the first row that rgba does not fully cover, so short input leaves the remaining
    // rows transparent black. Rows are placed by pitch, which may exceed width * 4.
    for (int y = 0; y < height && rgba.size() >= row * static_cast<size_t>(y + 1); ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                    static_cast<std::uint8_t*>(s->pixels) +
                        static_cast<size_t>(s->pitch) * static_cast<size_t>(y));
    std::vector<char> buffer(row * static_cast<size_t>(height) * 2 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool saved = IMG_SavePNG_RW(s, out, 0) == 0;
    const auto size = static_cast<size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return saved ? std::string(buffer.data(), size) : std::string();
}

}  // namespace testing_support
