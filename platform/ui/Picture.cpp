/*
 * Turns encoded image bytes into tightly packed RGBA pixels, and such pixels into JPEG bytes, with
 * SDL doing the format work. Decode hands its result to the constructor, which keeps a pixel
 * buffer only if it matches the size; EncodeJpeg relies on that when it lends the buffer to SDL.
 * Failed SDL calls show as a null picture or an empty vector.
 */
#include "platform/ui/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

namespace platform::ui {
namespace {

// An SDL stream that appends whatever is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps a bare pointer, so the vector must outlive it; closing frees only the
    // stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        if (size == 0 || count == 0) return 0;
        // Keeps size * count below from wrapping. SDL expects the number of objects written in
        // return, not the number of bytes.
        if (count > std::numeric_limits<size_t>::max() / size) return 0;
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

Picture::Picture(int width, int height, std::vector<uint8_t> pixels)
    : pictureWidth(width), pictureHeight(height), rgba(std::move(pixels)) {
    // Negative sizes count as 0 here, since a cast to size_t would turn them into huge values. A 2
    // x 3 picture needs 24 bytes; any other amount leaves an empty 0 x 0 picture.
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
    // The 1 makes SDL_image close the stream, on failure too.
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
        // Rows are copied one by one because pitch, the distance between rows in the surface, may
        // exceed w * 4.
        for (int y = 0; y < h; ++y)
            std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                        src + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y), row);
        SDL_UnlockSurface(converted);
        picture = std::make_shared<const Picture>(w, h, std::move(pixels));
    }
    SDL_FreeSurface(converted);
    return picture;
}

std::vector<uint8_t> Picture::EncodeJpeg(int quality) const {
    std::vector<uint8_t> out;
    if (pictureWidth <= 0 || pictureHeight <= 0 || quality < 1 || quality > 100) return out;
    // Keeps the row length, pictureWidth * 4, within an int.
    if (pictureWidth > std::numeric_limits<int>::max() / 4) return out;
    // The surface only borrows the pixels; the encoder reads them, never writes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), pictureWidth, pictureHeight, 32, pictureWidth * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return out;
    SDL_RWops* writer = VectorWriter(out);
    const int result = writer ? IMG_SaveJPG_RW(surface, writer, 1, quality) : -1;
    SDL_FreeSurface(surface);
    // A failed encode may have written some bytes already; the caller gets a whole JPEG or
    // nothing.
    if (result != 0) out.clear();
    return out;
}

}  // namespace platform::ui
