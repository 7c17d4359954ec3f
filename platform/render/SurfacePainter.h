#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Spans.h"
#include "platform/scene/Math.h"

struct SDL_Surface;

namespace platform::render {

// Fills rectangles and pixel rows straight into a 32-bit ARGB surface, alpha blended the
// way SDL blends, inside a clip rectangle. SDL's own software fill is slow on many small
// rectangles (streaming stores, fenced row by row); this is plain cached writes.
class SurfacePainter {
  public:
    explicit SurfacePainter(SDL_Surface* surface);

    // The area writes stay in (output pixels); clamped to the surface.
    void SetClip(int x, int y, int w, int h);
    // The clip's rows: clipTop() <= y < clipBottom().
    int clipTop() const { return clipY0; }
    int clipBottom() const { return clipY1; }
    void FillRect(int x, int y, int w, int h, Color color);
    void FillSpans(const std::vector<Span>& spans, Color color);
    // Lays the colour over the surface through the alpha of a part of an ARGB mask (a
    // text's white pixels): w x h pixels from (sx, sy) of the mask to (dx, dy).
    void BlendMask(const SDL_Surface* mask, int sx, int sy, int w, int h, int dx, int dy,
                   Color color);
    // Output pixel centre (x + 0.5, y + 0.5) to mask pixels: u = ux x + uy y + u0, v likewise.
    struct MaskMap {
        float ux = 1, uy = 0, u0 = 0, vx = 0, vy = 1, v0 = 0;
    };
    // The same through a w x h part of the mask from (sx, sy) laid anywhere on the output:
    // each pixel of the box (x0, y0) to (x1, y1) whose centre maps inside that part takes
    // the mask pixel it lands on.
    void BlendMaskMapped(const SDL_Surface* mask, int sx, int sy, int w, int h, const MaskMap& map,
                         int x0, int y0, int x1, int y1, Color color);

  private:
    void FillRow(int y, int x0, int x1, std::uint32_t argb, unsigned alpha);

    SDL_Surface* surface;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

}  // namespace platform::render
