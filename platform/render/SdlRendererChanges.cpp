// The part of the SDL back end that finds what changed since the last frame: a hash of
// what each item's pixels depend on, and the area that must be drawn again.
#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "platform/render/CardFace.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace platform::render {
namespace {

// World y grows upwards and output y downwards, hence the negated scale; the translation puts the
// world origin at the middle of the virtual screen. At scale 1 with no offsets the origin lands on
// (640, 360) and world (-640, 360) on (0, 0).
Affine WorldToOutput(const ScreenMapping& m) {
    const float s = m.scale;
    return {s,
            0,
            0,
            -s,
            m.offsetX + ScreenMapping::kVirtualWidth / 2 * s,
            m.offsetY + ScreenMapping::kVirtualHeight / 2 * s};
}

// A world rectangle's y is its bottom edge, so the output's top comes from y + height. Rounding
// goes outwards to include partly covered pixels: edges at 10.3 and 20.2 give x 10 and width 11. A
// negative size ends as zero.
SDL_Rect OutputRect(const ScreenMapping& m, const Rect& world) {
    const Vector2 topLeft = m.WorldToOutput({world.x, world.y + world.height});
    const Vector2 bottomRight = m.WorldToOutput({world.x + world.width, world.y});
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x));
    const int y1 = static_cast<int>(std::ceil(bottomRight.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Hashes what an item's pixels depend on, word by word; 32-bit words go in two at a time.
class LookHash {
  public:
    void Add(std::uint64_t v) {
        Flush();
        Mix(v);
    }
    void Add(float v) { Add32(std::bit_cast<std::uint32_t>(v)); }
    void Add(int v) { Add32(static_cast<std::uint32_t>(v)); }
    void Add(bool v) { Add32(v ? 1u : 0u); }
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text)));
    }
    void Add(const Color& c) {
        for (const float v : {c.r, c.g, c.b, c.a}) Add(v);
    }
    void Add(const Rect& r) {
        for (const float v : {r.x, r.y, r.width, r.height}) Add(v);
    }
    // How much of a sprite or texture shows.
    template <class W>
    void AddFill(const W& w) {
        Add(static_cast<int>(w.fillDirection));
        Add(w.invertFill);
        Add(w.fillAmount());
    }
    std::uint64_t value() {
        Flush();
        return h;
    }

  private:
    void Mix(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h = (h ^ (h >> 31)) * 0xbf58476d1ce4e5b9ULL;
    }
    void Add32(std::uint32_t v) {
        if (!halfFull) {
            half = v;
            halfFull = true;
            return;
        }
        Mix(half | static_cast<std::uint64_t>(v) << 32);
        halfFull = false;
    }
    // A lone half goes in marked, so that it never reads as a pair.
    void Flush() {
        if (!halfFull) return;
        Mix(half | 0x100000000ULL * 0x9e3779b9ULL);
        halfFull = false;
    }

    std::uint64_t h = 0x84222325cbf29ce4ULL;
    std::uint32_t half = 0;
    bool halfFull = false;
};

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// The smallest rectangle holding both (an empty one adds nothing).
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    // The damage starts as an empty rectangle at (0, 0); joining that corner in would stretch the
    // area to the canvas origin.
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// The rectangles a frame draws again. A change joins an area when the box around both
// costs few pixels more than the two apart; a few areas at most are kept, the cheapest
// pair joined when there would be more.
struct Damage {
    static constexpr size_t kMostAreas = 8;
    static constexpr long long kJoinSlack = 4096;  // pixels a join may add
    std::vector<SDL_Rect> areas;

    // What joining a and b adds to drawing them apart (which draws an overlap twice).
    static long long JoinCost(const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect both;
        SDL_UnionRect(&a, &b, &both);
        return Area(both) - Area(a) - Area(b);
    }
    void Add(SDL_Rect r) {
        if (Empty(r)) return;
        for (;;) {
            size_t joined = areas.size();
            for (size_t i = 0; i < areas.size(); ++i)
                if (JoinCost(areas[i], r) <= kJoinSlack) {
                    joined = i;
                    break;
                }
            if (joined == areas.size()) break;
            SDL_Rect both;
            SDL_UnionRect(&areas[joined], &r, &both);
            r = both;
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(joined));
        }
        areas.push_back(r);
        while (areas.size() > kMostAreas) {
            size_t bestI = 0, bestJ = 1;
            long long best = JoinCost(areas[0], areas[1]);
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j)
                    if (const long long c = JoinCost(areas[i], areas[j]); c < best) {
                        best = c;
                        bestI = i;
                        bestJ = j;
                    }
            SDL_Rect both;
            SDL_UnionRect(&areas[bestI], &areas[bestJ], &both);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestI));
            Add(both);
        }
    }
};

}  // namespace

std::vector<SDL_Rect> SdlRenderer::DrawChanges(const Scene& scene) {
    frameMapping = mapping();
    worldToOutput = WorldToOutput(frameMapping);
    const Rect screen{-ScreenMapping::kVirtualWidth / 2, -ScreenMapping::kVirtualHeight / 2,
                      ScreenMapping::kVirtualWidth, ScreenMapping::kVirtualHeight};
    const SDL_Rect screenRect = OutputRect(frameMapping, screen);
    const SDL_Rect whole{0, 0, surface->w, surface->h};

    // This frame's items with their looks and clips; nothing spills into the bars, and
    // clipping panels narrow that further.
    if (culling)
        DrawList::Collect(scene, frameItems, [this](const ui::Widget& w) { return Footprint(w); });
    else
        DrawList::Collect(scene, frameItems, {}, Frames::Fresh);
    const std::vector<DrawItem>& items = frameItems;
    // Kept from frame to frame for their room.
    std::vector<SDL_Rect>& clips = frameClips;
    std::vector<Affine>& toOutputs = frameToOutputs;
    clips.clear();
    toOutputs.clear();
    drawing.clear();
    for (const DrawItem& item : items) {
        SDL_Rect clip = screenRect;
        if (item.clipped) {
            const SDL_Rect own = OutputRect(frameMapping, item.clip);
            if (!SDL_IntersectRect(&screenRect, &own, &clip)) clip = {0, 0, 0, 0};
        }
        const Affine toOutput = worldToOutput.After(item.world);
        drawing.push_back({item.widget, Look(item, clip, toOutput), {-1, -1, -1, -1}});
        clips.push_back(clip);
        toOutputs.push_back(toOutput);
    }
    // Draws the item (or only measures it), learning the pixels it covers.
    auto drawItem = [&](size_t i, bool measure) {
        coverX0 = coverY0 = 1e9f;
        coverX1 = coverY1 = -1e9f;
        measureOnly = measure;
        Draw(items[i], toOutputs[i]);
        measureOnly = false;
        SDL_Rect box{0, 0, 0, 0};
        if (coverX1 > coverX0 && coverY1 > coverY0) {
            // A pixel of slack around for rounding and edge blending.
            const int x0 = static_cast<int>(std::floor(coverX0)) - 1;
            const int y0 = static_cast<int>(std::floor(coverY0)) - 1;
            const SDL_Rect covered{x0, y0, static_cast<int>(std::ceil(coverX1)) + 1 - x0,
                                   static_cast<int>(std::ceil(coverY1)) + 1 - y0};
            if (!SDL_IntersectRect(&covered, &clips[i], &box)) box = {0, 0, 0, 0};
        }
        drawing[i].bounds = {box.x, box.y, box.w, box.h};
    };
    auto rectOf = [](const Box& b) { return SDL_Rect{b.x, b.y, b.w, b.h}; };

    // Where the canvas must change: where an item that changed, came, went or moved in
    // the order was before and is now. Changes far apart stay apart.
    Damage damage;
    if (redrawAll) {
        damage.Add(whole);
    } else {
        // Mostly the same widgets come in the same order: the map is made only when not.
        bool sameOrder = drawn.size() == drawing.size();
        for (size_t i = 0; sameOrder && i < drawing.size(); ++i)
            sameOrder = drawn[i].widget == drawing[i].widget;
        std::unordered_map<const ui::Widget*, size_t> before;
        if (!sameOrder) {
            before.reserve(drawn.size());
            for (size_t i = 0; i < drawn.size(); ++i) before.emplace(drawn[i].widget, i);
        }
        std::vector<bool>& kept = frameKept;
        kept.assign(drawn.size(), false);
        size_t lastBefore = 0;
        bool anyBefore = false;
        for (size_t i = 0; i < drawing.size(); ++i) {
            size_t at = i;
            if (!sameOrder) {
                const auto it = before.find(drawing[i].widget);
                if (it == before.end()) {
                    drawItem(i, true);
                    damage.Add(rectOf(drawing[i].bounds));
                    continue;
                }
                at = it->second;
            }
            const Drawn& old = drawn[at];
            kept[at] = true;
            const bool reordered = anyBefore && at < lastBefore;
            lastBefore = std::max(lastBefore, at);
            anyBefore = true;
            if (old.look == drawing[i].look && !reordered) {
                drawing[i].bounds = old.bounds;
                continue;
            }
            drawItem(i, true);
            damage.Add(rectOf(old.bounds));
            damage.Add(rectOf(drawing[i].bounds));
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            if (!kept[i]) damage.Add(rectOf(drawn[i].bounds));
    }
    redrawAll = false;
    lastAreas.clear();
    SDL_Rect bounds{0, 0, 0, 0};
    for (const SDL_Rect& area : damage.areas) {
        lastAreas.push_back({static_cast<float>(area.x), static_cast<float>(area.y),
                             static_cast<float>(area.w), static_cast<float>(area.h)});
        bounds = Union(bounds, area);
    }
    lastRedrawn = {static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                   static_cast<float>(bounds.w), static_cast<float>(bounds.h)};

    // Each area on its own: the bars, the background, then every item that reaches it,
    // from the last one that hides the whole area on.
    // What an item covers, where known, holds all it could hide.
    const auto outside = [&](size_t i, const SDL_Rect& area) {
        const Box& b = drawing[i].bounds;
        return b.w >= 0 && (b.x > area.x || b.y > area.y || b.x + b.w < area.x + area.w ||
                            b.y + b.h < area.y + area.h);
    };
    // Draws the part of an area from item `first` on, over what lies there.
    const auto drawPart = [&](const SDL_Rect& part, size_t first, bool fromBackground) {
        Sync();
        painter->SetClip(part.x, part.y, part.w, part.h);
        if (fromBackground) {
            painter->FillRect(0, 0, surface->w, surface->h, {0, 0, 0, 1});  // the bars
            painter->FillRect(screenRect.x, screenRect.y, screenRect.w, screenRect.h, kBackground);
        }
        // Items under the one that hides the part keep what they covered last frame.
        for (size_t i = 0; i < first; ++i)
            if (drawing[i].bounds.w < 0) drawItem(i, true);
        for (size_t i = first; i < items.size(); ++i) {
            // Drawing everything, what each item covers is learnt on the way.
            const Box& b = drawing[i].bounds;
            const bool known = b.w >= 0;
            const SDL_Rect& c = clips[i];
            const int x0 = std::max(part.x, c.x), y0 = std::max(part.y, c.y);
            const int x1 = std::min(part.x + part.w, c.x + c.w);
            const int y1 = std::min(part.y + part.h, c.y + c.h);
            if (x1 <= x0 || y1 <= y0 ||
                (known && (b.w <= 0 || b.h <= 0 || b.x >= x1 || b.y >= y1 || b.x + b.w <= x0 ||
                           b.y + b.h <= y0))) {
                if (!known) drawing[i].bounds = {};
                continue;
            }
            const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer, &clip);
            painter->SetClip(clip.x, clip.y, clip.w, clip.h);
            itemClip = {clip.x, clip.y, clip.w, clip.h};
            if (known)
                Draw(items[i], toOutputs[i]);
            else
                drawItem(i, false);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    };
    // Each part from the last item that hides all of it on. An item that hides most of a
    // part (a rounded box but its corners) splits it: what it hides is drawn from it, the
    // rest on its own.
    constexpr int kMostParts = 16;
    std::vector<SDL_Rect>& parts = frameParts;
    for (const SDL_Rect& area : damage.areas) {
        parts.assign(1, area);
        int split = 0;
        while (!parts.empty()) {
            SDL_Rect part = parts.back();
            parts.pop_back();
            size_t first = items.size();
            for (; first > 0; --first) {
                const size_t i = first - 1;
                if (outside(i, part)) continue;
                if (Hides(items[i], toOutputs[i], clips[i], part)) break;
                if (split >= kMostParts) continue;
                SDL_Rect hidden, rest[2];
                if (!HidesMost(items[i], toOutputs[i], clips[i], part, hidden, rest)) continue;
                ++split;
                for (const SDL_Rect& r : rest)
                    if (!Empty(r)) parts.push_back(r);
                part = hidden;
                break;
            }
            drawPart(part, first == 0 ? 0 : first - 1, first == 0);
        }
    }
    if (!damage.areas.empty()) texts->EndFrame();
    // Pictures still in the list stay (their looks asked for them).
    DropUnusedPictures();
    ++frameNumber;
    drawn.swap(drawing);
    EndFaceFrame();
    return damage.areas;
}

namespace {

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
            std::max(a.y + a.height, b.y + b.height) - y0};
}
// Wider than any line of that many UTF-8 bytes at that size, wherever its anchor is.
float TextReach(size_t bytes, float fontSize) {
    return (static_cast<float>(bytes) * 1.5f + 2) * fontSize;
}

}  // namespace

namespace {

// Worth a part of its own: more than a sliver.
constexpr long long kLeastHidden = 4096;

// The pixels a fill of r takes (those whose centres lie inside), as FillOutput finds them.
SDL_Rect FilledPixels(const Rect& r, const Affine& toOutput) {
    const Vector2 topLeft = toOutput.Apply({r.x, r.y + r.height});
    const float w = r.width * toOutput.a, h = r.height * -toOutput.d;
    const int x0 = static_cast<int>(std::ceil(topLeft.x - 0.5f));
    const int y0 = static_cast<int>(std::ceil(topLeft.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(topLeft.x + w - 0.5f));
    const int y1 = static_cast<int>(std::ceil(topLeft.y + h - 0.5f));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

const SpriteStyle* SdlRenderer::OpaqueFill(const DrawItem& item, const Affine& toOutput) {
    // A sprite whose fill is opaque, upright and whole.
    if (item.widget->kind() != ui::Widget::Kind::Sprite) return nullptr;
    const auto& sprite = static_cast<const ui::Sprite&>(*item.widget);
    if (sprite.spriteName.empty() || ui::ClampFill(sprite.fillAmount()) < 1) return nullptr;
    if (!(toOutput.b == 0 && toOutput.c == 0 && toOutput.a > 0 && toOutput.d < 0)) return nullptr;
    if (CardFace::FromSpriteName(sprite.spriteName)) return nullptr;
    const SpriteStyle& style = book.StyleFor(sprite.spriteName);
    const float alpha = style.color.a * sprite.color.a * item.alpha;
    if (std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255) != 255) return nullptr;
    return &style;
}

bool SdlRenderer::Hides(const DrawItem& item, const Affine& toOutput, const SDL_Rect& clip,
                        const SDL_Rect& area) {
    // An opaque fill over all of the area.
    SDL_Rect inside;
    if (!SDL_IntersectRect(&clip, &area, &inside) || !SDL_RectEquals(&inside, &area)) return false;
    const SpriteStyle* style = OpaqueFill(item, toOutput);
    if (style == nullptr) return false;
    Rect r = item.widget->LocalRect();
    if (style->shape == Shape::RoundedBox) {
        // Its middle band, corner to corner in height.
        const float rr = std::clamp(style->cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
        r = {r.x + rr, r.y, r.width - 2 * rr, r.height};
    } else if (style->shape != Shape::Box) {
        return false;
    }
    return Holds(FilledPixels(r, toOutput), area);
}

bool SdlRenderer::HidesMost(const DrawItem& item, const Affine& toOutput, const SDL_Rect& clip,
                            const SDL_Rect& area, SDL_Rect& hidden, SDL_Rect (&rest)[2]) {
    // A rounded box drawn straight onto the canvas (no face): its middle band, and its side
    // bands with it, each as the fill takes its pixels.
    const SpriteStyle* style = OpaqueFill(item, toOutput);
    if (style == nullptr || style->shape != Shape::RoundedBox || !style->parts.empty() ||
        !style->glyph.empty() || style->outlineWidth > 0)
        return false;
    const Rect r = item.widget->LocalRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float rr = std::clamp(style->cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
    if (!(r.height > 2 * rr)) return false;
    const SDL_Rect middle = FilledPixels({r.x + rr, r.y, r.width - 2 * rr, r.height}, toOutput);
    const SDL_Rect left = FilledPixels({r.x, r.y + rr, rr, r.height - 2 * rr}, toOutput);
    const SDL_Rect right =
        FilledPixels({r.x + r.width - rr, r.y + rr, rr, r.height - 2 * rr}, toOutput);
    SDL_Rect visible;
    if (!SDL_IntersectRect(&clip, &area, &visible)) return false;
    // Rows the three bands fill from side to side, with no column left between them.
    SDL_Rect across{0, 0, 0, 0};
    if (left.y == right.y && left.h == right.h && left.y >= middle.y &&
        left.y + left.h <= middle.y + middle.h && left.x + left.w >= middle.x &&
        middle.x + middle.w >= right.x)
        across = {left.x, left.y, right.x + right.w - left.x, left.h};
    const long long areaPixels = static_cast<long long>(area.w) * area.h;
    for (const SDL_Rect& band : {across, middle}) {
        SDL_Rect inside;
        if (Empty(band) || !SDL_IntersectRect(&band, &visible, &inside)) continue;
        // Worth a part of its own: most of the area.
        const long long pixels = static_cast<long long>(inside.w) * inside.h;
        if (pixels * 2 < areaPixels || pixels < kLeastHidden) continue;
        if (inside.x == area.x && inside.w == area.w) {
            // Rows of the area: what lies above and below is the rest.
            hidden = inside;
            rest[0] = {area.x, area.y, area.w, inside.y - area.y};
            rest[1] = {area.x, inside.y + inside.h, area.w, area.y + area.h - inside.y - inside.h};
            return true;
        }
        if (inside.y == area.y && inside.h == area.h) {
            hidden = inside;
            rest[0] = {area.x, area.y, inside.x - area.x, area.h};
            rest[1] = {inside.x + inside.w, area.y, area.x + area.w - inside.x - inside.w, area.h};
            return true;
        }
    }
    return false;
}

std::optional<Rect> SdlRenderer::SpriteFootprint(std::string_view name, const Rect& r) {
    // A card's texts stay within its height; a style's glyph is centred on the rectangle.
    if (CardFace::FromSpriteName(name)) return Grown(r, TextReach(4, r.height));
    const SpriteStyle& style = book.StyleFor(name);
    if (style.glyph.empty()) return r;
    const float size = style.glyphSize > 0 ? style.glyphSize : r.height * 0.6f;
    return Grown(r, TextReach(style.glyph.size(), size));
}

std::optional<Rect> SdlRenderer::Footprint(const ui::Widget& widget) {
    const Rect r = widget.LocalRect();
    switch (widget.kind()) {
        case ui::Widget::Kind::Label: {
            Rect box = r;
            for (const ui::LabelLine& line : static_cast<const ui::Label&>(widget).layout().lines)
                for (const ui::LabelRun& run : line.runs) {
                    const float size = static_cast<float>(run.fontSize);
                    box = Union(box, Grown({run.x, run.y - size, 0, size},
                                           TextReach(run.text.size(), size)));
                }
            return box;
        }
        case ui::Widget::Kind::Sprite:
            return SpriteFootprint(static_cast<const ui::Sprite&>(widget).spriteName, r);
        case ui::Widget::Kind::Texture: {
            const auto& texture = static_cast<const ui::Texture&>(widget);
            if (texture.picture()) return r;
            return SpriteFootprint(texture.pictureName, r);
        }
        case ui::Widget::Kind::Other:
            break;
    }
    return std::nullopt;
}

// Whatever Draw comes to depend on must be added here too, otherwise a change in it leaves stale
// pixels on the canvas. The sprite book is not hashed; access that may change it sets redrawAll
// instead.
std::uint64_t SdlRenderer::Look(const DrawItem& item, const SDL_Rect& clip,
                                const Affine& toOutput) {
    // Everything Draw reads: the same look draws the same pixels.
    const ui::Widget& widget = *item.widget;
    LookHash h;
    h.Add(static_cast<int>(widget.kind()));
    // The transform includes the screen mapping, so a changed scale or offset alters the look just
    // as a moved widget does.
    for (const float v : {toOutput.a, toOutput.b, toOutput.c, toOutput.d, toOutput.tx, toOutput.ty})
        h.Add(v);
    for (const int v : {clip.x, clip.y, clip.w, clip.h}) h.Add(v);
    h.Add(item.alpha);
    h.Add(widget.color);
    h.Add(widget.LocalRect());
    switch (widget.kind()) {
        case ui::Widget::Kind::Label: {
            const auto& label = static_cast<const ui::Label&>(widget);
            // Hashes the laid-out runs, so a layout change that shifts or resizes text is noticed
            // even when the words stay the same.
            for (const ui::LabelLine& line : label.layout().lines)
                for (const ui::LabelRun& run : line.runs) {
                    h.Add(run.text);
                    h.Add(run.x);
                    h.Add(run.y);
                    h.Add(run.fontSize);
                    h.Add(run.bold);
                    h.Add(run.italic);
                    h.Add(label.DrawColor(run, item.alpha));
                }
            break;
        }
        case ui::Widget::Kind::Sprite: {
            const auto& sprite = static_cast<const ui::Sprite&>(widget);
            h.Add(sprite.spriteName);
            h.AddFill(sprite);
            break;
        }
        case ui::Widget::Kind::Texture: {
            const auto& texture = static_cast<const ui::Texture&>(widget);
            h.Add(texture.pictureName);
            h.AddFill(texture);
            // The name can stay while the picture behind it is replaced; the serial tells them
            // apart, with 0 for no picture.
            h.Add(static_cast<std::uint64_t>(texture.picture() ? PictureSerial(texture.picture())
                                                               : 0));
            break;
        }
        case ui::Widget::Kind::Other:
            break;
    }
    return h.value();
}

}  // namespace platform::render
