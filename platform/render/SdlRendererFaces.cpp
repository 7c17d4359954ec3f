// The part of the SDL back end that draws a sprite's face (its shapes, border, parts and
// glyph, or a card) once per look and lays the picture down again afterwards. A face is
// drawn apart, in a scratch surface at its place within a pixel, so that its pixels are the
// same wherever and whenever it is drawn; where none of them depends on what lies under
// it, they are kept.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/render/CardFace.h"
#include "platform/render/SdlRenderer.h"

namespace platform::render {
namespace {

// Faces at most this big (output pixels) are drawn apart; the scratch surface's size.
constexpr int kFaceSide = 640;
constexpr long long kFacePixels = 256 * 1024;
// Pixels all kept faces may hold, and how long an unused one stays.
constexpr long long kFaceBudget = 16 * 1024 * 1024;
constexpr long long kFaceKeptFrames = 120;
// Faces kept anew in one frame (keeping draws a face twice); the others are drawn apart
// until a later frame, so that a frame of many new faces (a deal) costs little more.
constexpr int kFacesKeptPerFrame = 2;
// Faces lie on a sixteenth of a pixel, so that one moving about meets the same picture again.
constexpr float kPhases = 16;

std::uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Pixels of b that lie inside a (both x, y, w, h).
bool Clipped(int ax, int ay, int aw, int ah, int& x, int& y, int& w, int& h) {
    const int x0 = std::max(x, ax), y0 = std::max(y, ay);
    const int x1 = std::min(x + w, ax + aw), y1 = std::min(y + h, ay + ah);
    if (x1 <= x0 || y1 <= y0) return false;
    x = x0;
    y = y0;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

}  // namespace

size_t SdlRenderer::FaceKeyHash::operator()(const FaceKey& k) const {
    std::uint64_t h = std::hash<std::string>{}(k.name);
    for (const std::uint32_t v : k.bits) h = (h ^ v) * 0x100000001b3ULL;
    return static_cast<size_t>(h);
}

void SdlRenderer::DrawSprite(std::string_view name, const ui::Widget& widget, float alpha,
                             const Affine& toOutput) {
    const Rect r = widget.LocalRect();
    const Color tint = widget.color;
    const auto card = CardFace::FromSpriteName(name);
    const SpriteStyle* style = card ? nullptr : &book.StyleFor(name);
    const auto draw = [&](const Affine& m) {
        if (card)
            DrawCard(*card, r, tint, alpha, m);
        else
            DrawStyled(*style, r, tint, alpha, m);
    };
    // Faces of several layers, upright and whole, are drawn apart; a single fill costs no
    // more than laying down its picture.
    const bool layered = card || !style->parts.empty() || !style->glyph.empty() ||
                         (style->outlineWidth > 0 && style->shape != Shape::Outline);
    const bool upright = toOutput.b == 0 && toOutput.c == 0 && toOutput.a > 0 && toOutput.d < 0;
    const bool whole = !fill || ui::ClampFill(fill->amount) >= 1;
    const float w = r.width * toOutput.a, h = r.height * -toOutput.d;
    if (!layered || !upright || !whole || !(w > 0 && h > 0) || w > kFaceSide || h > kFaceSide) {
        draw(toOutput);
        return;
    }
    // Placed on a phase of a pixel.
    const Vector2 corner = toOutput.Apply({r.x, r.y + r.height});
    const float px = std::round(corner.x * kPhases) / kPhases;
    const float py = std::round(corner.y * kPhases) / kPhases;
    const int ox = static_cast<int>(std::floor(px)), oy = static_cast<int>(std::floor(py));
    FaceKey key{std::string(name), {}};
    const float values[] = {r.x,     r.y,    r.width, r.height, toOutput.a, toOutput.d, px - ox,
                            py - oy, tint.r, tint.g,  tint.b,   tint.a,     alpha};
    static_assert(std::size(values) == std::tuple_size_v<decltype(key.bits)>);
    for (size_t i = 0; i < std::size(values); ++i)
        key.bits[i] = std::bit_cast<std::uint32_t>(values[i]);
    if (measureOnly) {
        // A face met before covers what it covered then.
        if (const auto it = faces.find(key); it != faces.end()) {
            const Rect& c = it->second.cover;
            if (c.width > 0 && c.height > 0)
                Cover(c.x + static_cast<float>(ox), c.y + static_cast<float>(oy),
                      c.x + c.width + static_cast<float>(ox),
                      c.y + c.height + static_cast<float>(oy));
            return;
        }
        Affine placed = toOutput;
        placed.tx += px - corner.x;
        placed.ty += py - corner.y;
        draw(placed);
        return;
    }
    DrawFace(key, ox, oy, draw);
}

void SdlRenderer::DrawFace(const FaceKey& key, int ox, int oy,
                           const std::function<void(const Affine&)>& draw) {
    auto [it, added] = faces.try_emplace(key);
    Face& face = it->second;
    face.lastFrame = frameNumber;
    // The face's place within its pixel, from the key alone.
    const auto value = [&](size_t i) { return std::bit_cast<float>(key.bits[i]); };
    const float rx = value(0), top = value(1) + value(3), a = value(4), d = value(5);
    const Affine within{a, 0, 0, d, value(6) - a * rx, value(7) - d * top};
    if (added) {
        face.firstFrame = frameNumber;
        // What it covers, a pixel of slack around, as an item's bounds are found.
        const float keep[] = {coverX0, coverY0, coverX1, coverY1};
        coverX0 = coverY0 = 1e9f;
        coverX1 = coverY1 = -1e9f;
        measureOnly = true;
        draw(within);
        measureOnly = false;
        face.cover = {coverX0, coverY0, coverX1 - coverX0, coverY1 - coverY0};
        coverX0 = keep[0];
        coverY0 = keep[1];
        coverX1 = keep[2];
        coverY1 = keep[3];
        if (face.cover.width > 0 && face.cover.height > 0) {
            face.x = static_cast<int>(std::floor(face.cover.x)) - 1;
            face.y = static_cast<int>(std::floor(face.cover.y)) - 1;
            face.w = static_cast<int>(std::ceil(face.cover.x + face.cover.width)) + 1 - face.x;
            face.h = static_cast<int>(std::ceil(face.cover.y + face.cover.height)) + 1 - face.y;
        }
        if (face.w > kFaceSide || face.h > kFaceSide ||
            static_cast<long long>(face.w) * face.h > kFacePixels)
            face.state = Face::State::TooLarge;
    }
    if (face.w <= 0 || face.h <= 0) return;  // draws nothing
    if (face.state == Face::State::TooLarge) {
        Affine placed = within;
        placed.tx += static_cast<float>(ox);
        placed.ty += static_cast<float>(oy);
        draw(placed);
        return;
    }
    Cover(face.cover.x + static_cast<float>(ox), face.cover.y + static_cast<float>(oy),
          face.cover.x + face.cover.width + static_cast<float>(ox),
          face.cover.y + face.cover.height + static_cast<float>(oy));
    Affine inScratch = within;
    inScratch.tx -= static_cast<float>(face.x);
    inScratch.ty -= static_cast<float>(face.y);
    if (face.state == Face::State::Unknown && frameNumber > face.firstFrame &&
        facesKeptThisFrame < kFacesKeptPerFrame && MakeScratch()) {
        ++facesKeptThisFrame;
        KeepFace(face, inScratch, draw);
    }
    const int x = ox + face.x, y = oy + face.y;
    if (face.state == Face::State::Kept) {
        LayFace(face, x, y);
        return;
    }
    // Drawn apart over a copy of what lies under it.
    if (!MakeScratch()) return;
    int cx = x, cy = y, cw = face.w, ch = face.h;
    if (!Clipped(itemClip.x, itemClip.y, itemClip.w, itemClip.h, cx, cy, cw, ch) ||
        !Clipped(0, 0, surface->w, surface->h, cx, cy, cw, ch))
        return;
    Sync();
    for (int row = 0; row < ch; ++row)
        std::memcpy(Row(faceSurface, cy - y + row) + (cx - x), Row(surface, cy + row) + cx,
                    static_cast<size_t>(cw) * 4);
    DrawInScratch(face, inScratch, draw, Box{cx - x, cy - y, cw, ch});
    for (int row = 0; row < ch; ++row)
        std::memcpy(Row(surface, cy + row) + cx, Row(faceSurface, cy - y + row) + (cx - x),
                    static_cast<size_t>(cw) * 4);
}

void SdlRenderer::DrawInScratch(const Face& face, const Affine& inScratch,
                                const std::function<void(const Affine&)>& draw,
                                std::optional<Box> part) {
    Sync();
    std::swap(surface, faceSurface);
    std::swap(renderer, faceRenderer);
    std::swap(painter, facePainter);
    std::swap(texts, faceTexts);
    // Only the part that is laid down is drawn; every pixel comes out as it would with the
    // whole face drawn, as the fills and masks work pixel by pixel.
    if (part)
        painter->SetClip(part->x, part->y, part->w, part->h);
    else
        painter->SetClip(0, 0, face.w, face.h);
    // What it covers in the scratch surface is not what the item covers.
    const float keep[] = {coverX0, coverY0, coverX1, coverY1};
    draw(inScratch);
    coverX0 = keep[0];
    coverY0 = keep[1];
    coverX1 = keep[2];
    coverY1 = keep[3];
    Sync();
    std::swap(surface, faceSurface);
    std::swap(renderer, faceRenderer);
    std::swap(painter, facePainter);
    std::swap(texts, faceTexts);
}

void SdlRenderer::KeepFace(Face& face, const Affine& inScratch,
                           const std::function<void(const Affine&)>& draw) {
    // Drawn over see-through black and over opaque white: a pixel that comes out the same
    // over both is the same over anything (every blend grows with what lies under it), one
    // that both leave alone was not drawn.
    constexpr std::uint32_t kUnders[] = {0x00000000u, 0xFFFFFFFFu};
    std::vector<std::uint32_t> overBlack(static_cast<size_t>(face.w) * face.h);
    for (const std::uint32_t under : kUnders) {
        for (int row = 0; row < face.h; ++row) std::fill_n(Row(faceSurface, row), face.w, under);
        DrawInScratch(face, inScratch, draw);
        if (under != kUnders[0]) break;
        for (int row = 0; row < face.h; ++row)
            std::memcpy(overBlack.data() + static_cast<size_t>(row) * face.w, Row(faceSurface, row),
                        static_cast<size_t>(face.w) * 4);
    }
    face.pixels.assign(static_cast<size_t>(face.w) * face.h, 0);
    face.runs.clear();
    for (int row = 0; row < face.h; ++row) {
        const std::uint32_t* white = Row(faceSurface, row);
        const std::uint32_t* black = overBlack.data() + static_cast<size_t>(row) * face.w;
        int start = -1;
        for (int x = 0; x <= face.w; ++x) {
            bool inked = false;
            if (x < face.w) {
                const bool untouched = black[x] == kUnders[0] && white[x] == kUnders[1];
                if (!untouched && black[x] != white[x]) {
                    // Shows what lies under it: drawn apart every time.
                    face.state = Face::State::SeeThrough;
                    face.pixels.clear();
                    face.runs.clear();
                    return;
                }
                inked = !untouched;
                if (inked) face.pixels[static_cast<size_t>(row) * face.w + x] = white[x];
            }
            if (inked && start < 0) start = x;
            if (!inked && start >= 0) {
                face.runs.push_back({row, start, x});
                start = -1;
            }
        }
    }
    if (faceBytes > kFaceBudget) {
        // Too many kept: they are all made again as they are drawn.
        for (auto& [k, other] : faces)
            if (other.state == Face::State::Kept) {
                other.state = Face::State::Unknown;
                other.pixels = {};
                other.runs = {};
            }
        faceBytes = 0;
    }
    face.state = Face::State::Kept;
    faceBytes += static_cast<long long>(face.pixels.size()) * 4;
}

void SdlRenderer::LayFace(const Face& face, int x, int y) {
    int cx = x, cy = y, cw = face.w, ch = face.h;
    if (!Clipped(itemClip.x, itemClip.y, itemClip.w, itemClip.h, cx, cy, cw, ch) ||
        !Clipped(0, 0, surface->w, surface->h, cx, cy, cw, ch))
        return;
    Sync();
    for (const Span& run : face.runs) {
        const int row = y + run.y;
        if (row < cy || row >= cy + ch) continue;
        const int x0 = std::max(x + run.x0, cx), x1 = std::min(x + run.x1, cx + cw);
        if (x1 <= x0) continue;
        std::memcpy(Row(surface, row) + x0,
                    face.pixels.data() + static_cast<size_t>(run.y) * face.w + (x0 - x),
                    static_cast<size_t>(x1 - x0) * 4);
    }
}

bool SdlRenderer::MakeScratch() {
    if (faceRenderer) return true;
    faceSurface =
        SDL_CreateRGBSurfaceWithFormat(0, kFaceSide, kFaceSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (faceSurface == nullptr) return false;
    SDL_SetSurfaceBlendMode(faceSurface, SDL_BLENDMODE_NONE);
    faceRenderer = SDL_CreateSoftwareRenderer(faceSurface);
    if (faceRenderer == nullptr) {
        SDL_FreeSurface(faceSurface);
        faceSurface = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(faceRenderer, SDL_BLENDMODE_BLEND);
    facePainter.emplace(faceSurface);
    faceTexts = std::make_unique<TextCache>(faceRenderer, *texts);
    return true;
}

void SdlRenderer::DropFaces() {
    faces.clear();
    faceBytes = 0;
    faceTexts.reset();
    facePainter.reset();
    if (faceRenderer) SDL_DestroyRenderer(faceRenderer);
    if (faceSurface) SDL_FreeSurface(faceSurface);
    faceRenderer = nullptr;
    faceSurface = nullptr;
}

void SdlRenderer::EndFaceFrame() {
    facesKeptThisFrame = 0;
    if (faceTexts) faceTexts->EndFrame();
    if (frameNumber % 64 != 0) return;
    for (auto it = faces.begin(); it != faces.end();) {
        if (it->second.lastFrame + kFaceKeptFrames < frameNumber) {
            faceBytes -= static_cast<long long>(it->second.pixels.size()) * 4;
            it = faces.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::render
