/*
 * Draws solid colours, pixel spans and alpha masks by writing straight into the pixels of an SDL
 * surface. Float colours become 0..255 channels first, and a colour whose alpha rounds to 0 ends
 * the call before any pixel is touched. FillRect and FillSpans both go through FillRow, which
 * clips and blends a row, while the two mask methods do their own clipping and blend pixel by
 * pixel. They all share the clip rectangle, and because it never leaves the surface, row addresses
 * need no further bounds check.
 */
#include "platform/render/SurfacePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {
namespace {

// Clamps before scaling, so a colour component outside 0..1 cannot spill into the neighbouring
// channel once packed. Halves round up: 0.5 × 255 = 127.5 gives 128.
unsigned Channel(float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The colour (r, g, b) over d with alpha a, as SDL blends; the result is opaque.
std::uint32_t Blend(std::uint32_t d, unsigned r, unsigned g, unsigned b, unsigned a) {
    // Red and blue share one word, alpha and green the other, with 16 bits for each channel. A
    // lane holds at most 255 × 255 + 128 = 65153, and adding its own high byte gives 65407, so
    // nothing carries into the lane above.
    const unsigned keep = 255 - a;
    std::uint32_t rb = (r << 16 | b) * a + (d & 0xFF00FFu) * keep + 0x800080u;
    std::uint32_t ag = (0xFF0000u | g) * a + ((d >> 8) & 0xFF00FFu) * keep + 0x800080u;
    // Divides by 255 with rounding, without a division: the 128 added above is the half, then (t +
    // (t >> 8)) >> 8. Source 200 over 100 at alpha 128 gives 25600 + 12700 + 128 = 38428, then
    // 38578 >> 8 = 150.
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    return rb | ag << 8;
}

// The alpha of a mask pixel's coverage under a colour's alpha.
unsigned MaskAlpha(unsigned coverage, unsigned colorAlpha) {
    // The product over 255, rounded as in Blend: full coverage keeps the colour's alpha unchanged,
    // and 128 under 128 gives 64.
    unsigned a = coverage * colorAlpha + 128;
    return (a + (a >> 8)) >> 8;
}

}  // namespace

// The surface is borrowed, not owned: it must be non-null and outlive the painter. The member is
// set before SetClip runs, which reads it.
SurfacePainter::SurfacePainter(SDL_Surface* s) : surface(s) {
    SetClip(0, 0, s->w, s->h);
}

void SurfacePainter::SetClip(int x, int y, int w, int h) {
    clipX0 = std::clamp(x, 0, surface->w);
    clipY0 = std::clamp(y, 0, surface->h);
    // The far edge is measured from the x passed in, not from the clamped one, so an area starting
    // off the surface loses its hidden part: x = -10, w = 30 gives columns 0 to 19. Using clipX0
    // as the lower bound makes a negative width or an area wholly outside an empty clip, never an
    // inverted one.
    clipX1 = std::clamp(x + std::max(w, 0), clipX0, surface->w);
    clipY1 = std::clamp(y + std::max(h, 0), clipY0, surface->h);
}

// Covers x0 up to but not including x1. Callers pass the same alpha in argb's top byte, which the
// opaque path relies on when it stores argb unchanged.
void SurfacePainter::FillRow(int y, int x0, int x1, std::uint32_t argb, unsigned alpha) {
    if (y < clipY0 || y >= clipY1) return;
    x0 = std::max(x0, clipX0);
    x1 = std::min(x1, clipX1);
    if (x1 <= x0) return;
    // The pitch counts bytes and may include padding, so the row offset is applied to a byte
    // pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    if (alpha == 255) {
        std::fill(row + x0, row + x1, argb);
        return;
    }
    // SDL's blend: colour = src × a + dst × (1 − a); alpha = a + dstA × (1 − a), which is
    // the colour formula with a source alpha of 255. Two channels at a time, in the
    // 16-bit lanes of a 32-bit word (255 × 255 fits a lane).
    const unsigned keep = 255 - alpha;
    // The source's share is the same for the whole row, so it is multiplied once here and only the
    // destination's share is worked out per pixel.
    const std::uint32_t sourceRB = (argb & 0xFF00FFu) * alpha;
    const std::uint32_t sourceAG = (((argb >> 8) & 0xFFu) | 0xFF0000u) * alpha;
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: the same arithmetic.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    // The lanes follow the bytes of an ARGB pixel in little-endian memory: blue, green, red,
    // alpha. Values above 32767 turn negative as a short but keep their bits, and the low-half
    // multiply, the wrapping add and the logical shift used below treat them as unsigned. The
    // rounding 128 is already included.
    const auto sb = static_cast<short>((argb & 0xFF) * alpha + 128);
    const auto sg = static_cast<short>(((argb >> 8) & 0xFF) * alpha + 128);
    const auto sr = static_cast<short>(((argb >> 16) & 0xFF) * alpha + 128);
    const auto sa = static_cast<short>(255 * alpha + 128);
    const __m128i source = _mm_setr_epi16(sb, sg, sr, sa, sb, sg, sr, sa);
    auto blend = [&](__m128i lanes) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, keepLanes), source);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Takes whole groups of four and leaves the rest to the scalar loop: a run of 10 pixels is two
    // groups and two single pixels. The loads and stores are the unaligned kind because a run may
    // start at any column.
    for (; x + 4 <= x1; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i low = blend(_mm_unpacklo_epi8(d, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(d, zero));
        // Each lane is at most 255 by now, so the saturating pack only narrows and never changes a
        // value.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < x1; ++x) {
        const std::uint32_t d = row[x];
        std::uint32_t rb = sourceRB + (d & 0xFF00FFu) * keep;
        std::uint32_t ag = sourceAG + ((d >> 8) & 0xFF00FFu) * keep;
        rb += 0x800080u;
        ag += 0x800080u;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        row[x] = rb | ag << 8;
    }
}

void SurfacePainter::FillRect(int x, int y, int w, int h, Color color) {
    const unsigned alpha = Channel(color.a);
    if (alpha == 0) return;
    const std::uint32_t argb =
        alpha << 24 | Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b);
    // Rows are clipped here so that a tall rectangle does not loop over rows outside the clip;
    // FillRow clips the columns. A negative width or height draws nothing.
    const int y0 = std::max(y, clipY0), y1 = std::min(y + h, clipY1);
    for (int row = y0; row < y1; ++row) FillRow(row, x, x + w, argb, alpha);
}

void SurfacePainter::FillSpans(const std::vector<Span>& spans, Color color) {
    const unsigned alpha = Channel(color.a);
    if (alpha == 0) return;
    const std::uint32_t argb =
        alpha << 24 | Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b);
    // Spans are blended independently, so where two of them overlap a translucent colour is laid
    // down twice.
    for (const Span& s : spans) FillRow(s.y, s.x0, s.x1, argb, alpha);
}

void SurfacePainter::BlendMask(const SDL_Surface* mask, int sx, int sy, int w, int h, int dx,
                               int dy, Color color) {
    const unsigned colorAlpha = Channel(color.a);
    if (colorAlpha == 0) return;
    const unsigned r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
    const std::uint32_t solid = 0xFF000000u | r << 16 | g << 8 | b;
    // Clip the destination, moving the source with it.
    int x0 = std::max(dx, clipX0), y0 = std::max(dy, clipY0);
    int x1 = std::min(dx + w, clipX1), y1 = std::min(dy + h, clipY1);
    // Keeps the source column x - dx + sx at 0 or more: with sx = -3 and dx = 10, drawing starts
    // at 13, which reads mask column 0.
    x0 = std::max(x0, dx - sx);
    y0 = std::max(y0, dy - sy);
    // Stops at the mask's last column: for a mask 20 wide, sx = 5, dx = 100 and w = 30, the end
    // moves from 130 to 115, so columns 5 to 19 are read.
    x1 = std::min(x1, dx - sx + mask->w);
    y1 = std::min(y1, dy - sy + mask->h);
    for (int y = y0; y < y1; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(mask->pixels) +
            static_cast<std::ptrdiff_t>(y - dy + sy) * mask->pitch);
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = x0; x < x1; ++x) {
            const unsigned coverage = from[x - dx + sx] >> 24;
            if (coverage == 0) continue;
            // Blend would give the same pixel here; the shortcut avoids reading the destination
            // inside solid strokes.
            if (coverage == 255 && colorAlpha == 255) {
                row[x] = solid;
                continue;
            }
            row[x] = Blend(row[x], r, g, b, MaskAlpha(coverage, colorAlpha));
        }
    }
}

void SurfacePainter::BlendMaskMapped(const SDL_Surface* mask, int sx, int sy, int w, int h,
                                     const MaskMap& map, int x0, int y0, int x1, int y1,
                                     Color color) {
    const unsigned colorAlpha = Channel(color.a);
    if (colorAlpha == 0) return;
    const unsigned r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
    // The part of the mask that exists.
    const int u1 = std::min(w, mask->w - sx), v1 = std::min(h, mask->h - sy);
    const int uStart = std::max(0, -sx), vStart = std::max(0, -sy);
    x0 = std::max(x0, clipX0);
    y0 = std::max(y0, clipY0);
    x1 = std::min(x1, clipX1);
    y1 = std::min(y1, clipY1);
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // Pixels are sampled at their centres, which keeps an unscaled map off the borders between
        // mask pixels: with the default map, column 3 gives u = 3.5 and reads column 3. At ux =
        // 0.5 it gives 1.75 and reads column 1.
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float u = map.ux * cx + map.uy * cy + map.u0;
            const float v = map.vx * cx + map.vy * cy + map.v0;
            // Tested before the casts to int below, so those see only values in range, where
            // dropping the fraction rounds down. Written as a negated "inside" test so that a NaN
            // from the map is skipped too.
            if (!(u >= static_cast<float>(uStart) && u < static_cast<float>(u1) &&
                  v >= static_cast<float>(vStart) && v < static_cast<float>(v1)))
                continue;
            const auto* from = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(mask->pixels) +
                static_cast<std::ptrdiff_t>(sy + static_cast<int>(v)) * mask->pitch);
            const unsigned coverage = from[sx + static_cast<int>(u)] >> 24;
            if (coverage == 0) continue;
            row[x] = Blend(row[x], r, g, b, MaskAlpha(coverage, colorAlpha));
        }
    }
}

}  // namespace platform::render
