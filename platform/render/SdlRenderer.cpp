/*
 * Draws a scene's widgets in software onto one 32-bit canvas and, when there is a window, copies
 * changed areas of it onto the window's surface. Draw picks the method for a widget's kind; these
 * fill the shared mesh with coloured shapes in local units, and Submit turns them into pixels. Two
 * painters write to the same canvas: an SDL software renderer, whose commands are queued, and
 * SurfacePainter, which writes at once. Sync flushes the queue before the second one paints or the
 * canvas is read, so the order of drawing holds. The canvas, its renderer, the text cache and the
 * picture textures are made and dropped together, since each depends on another.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/render/CardFace.h"
#include "platform/scene/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Texture.h"

namespace platform::render {
namespace {

// Clamps before scaling, so a colour outside 0 to 1 cannot wrap around in the byte: 0.5 gives
// 127.5, rounded to 128, and 1.2 gives 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Colour of a part: its own colour, tinted, with the widget's final alpha.
Color Shade(Color own, Color tint, float alpha) {
    // The tint's own alpha is not used here; alpha is taken to hold the widget's already.
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * alpha};
}

}  // namespace

SdlRenderer::SdlRenderer() = default;

// The order matters. The event watch holds this pointer and reads sdlWindow, so it goes first; the
// canvas goes before the window, and the video subsystem last, only if this object started it.
SdlRenderer::~SdlRenderer() {
    if (sdlWindow) SDL_DelEventWatch(&SdlRenderer::OnWindowEvent, this);
    DropCanvas();
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Returns null at the first step that fails, with the reason logged. The half-built renderer is
// then destroyed, and its destructor undoes just the steps that were reached, which is why each
// result is stored in r as soon as it exists.
std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(std::string_view title, int width,
                                                     int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error(std::string("SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    r->videoStarted = true;
    // The window's own surface, not one SDL would keep in a GPU texture: that would load a
    // GL driver (a software one without a GPU, with its threads and memory) to show what
    // is drawn in software anyway. SDL_FRAMEBUFFER_ACCELERATION=1 still asks for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // SDL wants a null-terminated string, which a string_view does not promise.
    const std::string name(title);
    // No GPU renderer: frames are drawn in software into the canvas anyway, and only
    // what changed is copied onto the window's surface.
    r->sdlWindow = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->sdlWindow == nullptr) {
        log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    const SDL_Surface* shown = SDL_GetWindowSurface(r->sdlWindow);
    if (shown == nullptr) {
        log::Error(std::string("Cannot draw into the window (SDL_FRAMEBUFFER_ACCELERATION=1 "
                               "may help): ") +
                   SDL_GetError());
        return nullptr;
    }
    // Sized from the surface SDL gives, not from width and height: the window may have come out in
    // another size. FitWindow compares against the same surface, so the first frame needs no new
    // canvas.
    if (!r->MakeCanvas(shown->w, shown->h)) return nullptr;
    // Registered by raw address. The object lives on the heap, so moving the returned unique_ptr
    // leaves that address valid until the destructor removes the watch.
    SDL_AddEventWatch(&SdlRenderer::OnWindowEvent, r.get());
    r->book = SpriteBook::Load();
    return r;
}

// Needs neither the video subsystem nor a window: the software renderer draws straight into a
// surface in memory. With sdlWindow left null, Render stops after drawing and the destructor skips
// the window steps.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    if (!r->MakeCanvas(width, height)) return nullptr;
    r->book = SpriteBook::Load();
    return r;
}

// Replaces the canvas and everything bound to it. Cached texts and picture textures belong to the
// old renderer and are lost, so they are made again when next drawn. On failure, what was already
// made stays in the members for DropCanvas to free.
bool SdlRenderer::MakeCanvas(int width, int height) {
    DropCanvas();
    // At least one pixel each way, so a size of 0 still gives a usable surface.
    surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        log::Error(std::string("Cannot make the offscreen surface: ") + SDL_GetError());
        return false;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // shown as it is
    painter.emplace(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        log::Error(std::string("Cannot draw offscreen: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    texts = std::make_unique<TextCache>(renderer, true);
    // The new surface holds nothing of the last frame, so drawing only the changes would leave the
    // rest empty.
    redrawAll = true;
    return true;
}

// Frees from the dependent to the owner: textures before the renderer that made them, the renderer
// before the surface it draws into. Destroying an SDL renderer also frees its textures, so doing
// that first would leave dangling pointers in pictures. The members are nulled because MakeCanvas
// and the destructor both come through here.
void SdlRenderer::DropCanvas() {
    DropFaces();
    texts.reset();  // its textures belong to the renderer
    for (auto& [key, entry] : pictures) SDL_DestroyTexture(entry.texture);
    pictures.clear();
    painter.reset();
    // Queued commands die with the renderer; a flag left set would make a later Sync flush for
    // nothing.
    sdlPending = false;
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
}

// SDL calls an event watch as the event is added, which may be on another thread or while the
// event queue is being pumped. So it draws nothing and only leaves a flag for the next Render. The
// return value of a watch is ignored by SDL.
int SdlRenderer::OnWindowEvent(void* self, SDL_Event* event) {
    auto* r = static_cast<SdlRenderer*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_EXPOSED &&
        event->window.windowID == SDL_GetWindowID(r->sdlWindow))
        r->exposed = true;
    return 1;
}

// Asks for the surface again each frame, because a resize makes the earlier one invalid. True
// means that the canvas has the surface's size, which ShowInWindow relies on when it uses the same
// rectangles for both.
bool SdlRenderer::FitWindow() {
    const SDL_Surface* shown = SDL_GetWindowSurface(sdlWindow);
    if (shown == nullptr) return false;
    if (surface && shown->w == surface->w && shown->h == surface->h) return true;
    // The new window surface has none of the old pixels, so the next show must copy the whole
    // canvas, not only the changed areas.
    exposed = true;
    return MakeCanvas(shown->w, shown->h);
}

// Copies areas given in canvas pixels to the same place in the window. The canvas has blending
// off, so its pixels replace those below whatever their alpha.
void SdlRenderer::ShowInWindow(const SDL_Rect* areas, int count) {
    SDL_Surface* shown = SDL_GetWindowSurface(sdlWindow);
    if (shown == nullptr) return;
    Sync();
    for (int i = 0; i < count; ++i) {
        // Copies of the area, since SDL_BlitSurface writes the clipped rectangle back into its
        // destination argument, while areas is still needed unchanged for the update below.
        SDL_Rect from = areas[i], to = areas[i];
        SDL_BlitSurface(surface, &from, shown, &to);
    }
    SDL_UpdateWindowSurfaceRects(sdlWindow, areas, count);
}

// If the output size cannot be read, the default mapping is returned: scale 1 and no offset.
ScreenMapping SdlRenderer::mapping() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {};
    return ScreenMapping::Fit(w, h);
}

// Window coordinates are not always pixels: on a high-density display a 1280 x 720 window may have
// a 2560 x 1440 canvas. Point (640, 360) then becomes pixel (1280, 720), and with scale 2 and no
// bars that is world (0, 0). Offscreen, x and y are taken as canvas pixels.
Vector2 SdlRenderer::WindowToWorld(int x, int y) const {
    float px = static_cast<float>(x), py = static_cast<float>(y);
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (sdlWindow != nullptr) {
        SDL_GetWindowSize(sdlWindow, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (ww > 0 && wh > 0) {
            px = px * static_cast<float>(ow) / static_cast<float>(ww);
            py = py * static_cast<float>(oh) / static_cast<float>(wh);
        }
    }
    return mapping().OutputToWorld(px, py);
}

// The canvas keeps its content between frames, so only the areas DrawChanges reports need to reach
// the window; with none, the window is left alone.
void SdlRenderer::Render(const Scene& scene) {
    if (sdlWindow && !FitWindow()) return;
    const std::vector<SDL_Rect> areas = DrawChanges(scene);
    if (sdlWindow == nullptr) return;
    // Reads and clears the flag in one step, so an expose event that arrives during the copy sets
    // it again and is served by the next frame.
    if (exposed.exchange(false)) {
        const SDL_Rect all{0, 0, surface->w, surface->h};
        ShowInWindow(&all, 1);
    } else if (!areas.empty()) {
        ShowInWindow(areas.data(), static_cast<int>(areas.size()));
    }
}

bool SdlRenderer::Screenshot(const Scene& scene, const std::filesystem::path& file) {
    // Forces a full redraw, so the picture does not depend on what earlier frames left on the
    // canvas.
    redrawAll = true;
    Render(scene);
    bool written = false;
    if (surface) {
        // The PNG is written from the surface's memory, which lacks any commands still queued in
        // the SDL renderer.
        Sync();
        written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    }
    if (!written)
        log::Error("Cannot write the screenshot " + file.string() + ": " + SDL_GetError());
    return written;
}

// For sprites and textures, fill stays set while the widget is drawn. Submit applies it to every
// mesh that passes through, so borders, parts, glyphs and card faces are cut by the same fill over
// the widget's whole rectangle. It must be reset afterwards, or the next label would be cut too.
void SdlRenderer::Draw(const DrawItem& item, const Affine& toOutput) {
    const ui::Widget& widget = *item.widget;
    if (widget.kind() == ui::Widget::Kind::Label) {
        DrawLabel(static_cast<const ui::Label&>(widget), item.alpha, toOutput);
    } else if (widget.kind() == ui::Widget::Kind::Sprite) {
        const auto* sprite = static_cast<const ui::Sprite*>(&widget);
        if (sprite->spriteName.empty()) return;
        fill = Fill{sprite->fillDirection, sprite->invertFill, sprite->fillAmount(),
                    sprite->LocalRect()};
        DrawSprite(sprite->spriteName, widget, item.alpha, toOutput);
        fill.reset();
    } else if (widget.kind() == ui::Widget::Kind::Texture) {
        const auto* texture = static_cast<const ui::Texture*>(&widget);
        fill = Fill{texture->fillDirection, texture->invertFill, texture->fillAmount(),
                    texture->LocalRect()};
        DrawTexture(*texture, item.alpha, toOutput);
        fill.reset();
    }
}

// Draws a sprite from its style in the order fill, border, parts, glyph, each over the last. An
// Outline shape has only its border, drawn as a rounded box in the style's main colour rather than
// outlineColor.
void SdlRenderer::DrawStyled(const SpriteStyle& style, const Rect& r, Color tint, float alpha,
                             const Affine& toOutput) {
    // Each part on its own, so that a border is drawn over its fill.
    mesh.Clear();
    if (style.shape == Shape::Outline) {
        mesh.AddBorder(Shape::RoundedBox, r, style.cornerRadius, style.outlineWidth,
                       Shade(style.color, tint, alpha));
        Submit(mesh, toOutput, nullptr);
    } else {
        mesh.AddFill(style.shape, r, style.cornerRadius, Shade(style.color, tint, alpha));
        Submit(mesh, toOutput, nullptr);
        // A new mesh and a Submit of its own, because Submit draws all rectangles of a mesh before
        // its arcs and triangles, whatever order they were added in. In a shared mesh, the fill's
        // corners could land on top of the border.
        mesh.Clear();
        mesh.AddBorder(style.shape, r, style.cornerRadius, style.outlineWidth,
                       Shade(style.outlineColor, tint, alpha));
        Submit(mesh, toOutput, nullptr);
    }
    // A part at a time, so that each covers the ones before it.
    for (const SpritePart& part : style.parts) {
        mesh.Clear();
        mesh.AddPart(part, r, Shade(part.color, tint, alpha));
        Submit(mesh, toOutput, nullptr);
    }
    if (!style.glyph.empty()) {
        // Without a size of its own the glyph takes 60% of the height: 30 for a rectangle 50 high.
        const float size = style.glyphSize > 0 ? style.glyphSize : r.height * 0.6f;
        DrawText(style.glyph, {r.x + r.width / 2, r.y + r.height / 2}, 0.5f, 0.5f, size, false,
                 false, Shade(style.glyphColor, tint, alpha), toOutput);
    }
}

// All measures are fractions of the card's rectangle, so a card looks alike at any size. Only the
// border has a floor: with a short side of 40, 2% would be 0.8 and 1 is used. Every colour goes
// through Shade, so tint and alpha act on the whole card.
void SdlRenderer::DrawCard(const CardFace& card, const Rect& r, Color tint, float alpha,
                           const Affine& toOutput) {
    const float shortSide = std::min(r.width, r.height);
    const float radius = shortSide * 0.08f;
    const float border = std::max(1.0f, shortSide * 0.02f);
    mesh.Clear();
    if (card.back) {
        mesh.AddFill(Shape::RoundedBox, r, radius, Shade({0.13f, 0.25f, 0.55f, 1}, tint, alpha));
        Submit(mesh, toOutput, nullptr);
        mesh.Clear();
        mesh.AddBorder(Shape::RoundedBox, r, radius, border * 2, Shade({1, 1, 1, 1}, tint, alpha));
        // Both borders can share one mesh as they lie apart: with a short side of 100, the outer
        // one is 4 wide and the inner rectangle starts 14 in from the edge.
        const float inset = shortSide * 0.14f;
        const Rect inner{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
        mesh.AddBorder(Shape::RoundedBox, inner, radius / 2, border,
                       Shade({0.45f, 0.6f, 0.9f, 1}, tint, alpha));
        Submit(mesh, toOutput, nullptr);
        return;
    }
    mesh.AddFill(Shape::RoundedBox, r, radius, Shade({1, 1, 1, 1}, tint, alpha));
    Submit(mesh, toOutput, nullptr);
    mesh.Clear();
    mesh.AddBorder(Shape::RoundedBox, r, radius, border, Shade({0.6f, 0.6f, 0.6f, 1}, tint, alpha));
    Submit(mesh, toOutput, nullptr);
    const Color ink =
        Shade(card.red ? Color{0.82f, 0.08f, 0.1f, 1} : Color{0.08f, 0.08f, 0.08f, 1}, tint, alpha);
    // Rank and small suit in the top-left corner, a large suit in the middle.
    const float left = r.x + r.width * 0.08f, top = r.y + r.height * 0.96f;
    const float rankSize = r.height * 0.24f;
    DrawText(card.rank, {left, top}, 0, 0, rankSize, true, false, ink, toOutput);
    // Local y points up, so the suit goes below the rank by subtracting. On a card 100 high the
    // rank's top is at 96 and its size 24, which puts the suit's top at 96 - 25.2 = 70.8.
    DrawText(card.suit, {left, top - rankSize * 1.05f}, 0, 0, r.height * 0.18f, false, false, ink,
             toOutput);
    DrawText(card.suit, {r.x + r.width * 0.58f, r.y + r.height * 0.38f}, 0.5f, 0.5f,
             r.height * 0.45f, false, false, ink, toOutput);
}

// The layout has already placed each run in local units; x and y are the top left of its box,
// hence the alignment 0, 0. DrawColor takes the final alpha, so Shade is not applied again.
void SdlRenderer::DrawLabel(const ui::Label& label, float alpha, const Affine& toOutput) {
    for (const ui::LabelLine& line : label.layout().lines)
        for (const ui::LabelRun& run : line.runs)
            DrawText(run.text, {run.x, run.y}, 0, 0, static_cast<float>(run.fontSize), run.bold,
                     run.italic, label.DrawColor(run, alpha), toOutput);
}

void SdlRenderer::DrawTexture(const ui::Texture& texture, float alpha, const Affine& toOutput) {
    if (!texture.picture()) {
        // A built-in picture by name looks like the sprite of that name.
        if (!texture.pictureName.empty()) DrawSprite(texture.pictureName, texture, alpha, toOutput);
        return;
    }
    SDL_Texture* pixels = PictureTexture(texture.picture());
    // A picture that cannot be made into a texture is not drawn at all.
    if (pixels == nullptr) return;
    mesh.Clear();
    mesh.AddTexturedRect(texture.LocalRect(), Shade({1, 1, 1, 1}, texture.color, alpha));
    Submit(mesh, toOutput, pixels);
}

// Text is rasterised at its size on the output and not scaled up from a fixed one. The point at is
// placed inside the text's box by alignX and alignY: 0, 0 is the top left and 0.5, 0.5 the centre.
// With a box 20 high and at.y 100, alignY 0 spans 80 to 100 and 0.5 spans 90 to 110.
void SdlRenderer::DrawText(std::string_view text, Vector2 at, float alignX, float alignY,
                           float fontSize, bool bold, bool italic, Color color,
                           const Affine& toOutput) {
    if (text.empty() || fontSize <= 0 || color.a <= 0) return;
    // Output pixels per local unit, upwards: the size the glyphs are rasterised at.
    const float pixelScale = std::hypot(toOutput.c, toOutput.d);
    // Font size 20 at 1.5 pixels per unit gives 30 pixels. Text that rounds to 0 pixels is
    // dropped, which also keeps the division below from dividing by zero.
    const int pixelSize = static_cast<int>(std::lround(fontSize * pixelScale));
    if (pixelSize <= 0) return;
    const TextCache::Entry* entry = texts->Get(text, pixelSize, bold, italic);
    if (entry == nullptr) return;
    // Turns the raster's size back into local units: at 30 pixels for size 20, a raster 90 pixels
    // wide covers 60 units.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const float w = static_cast<float>(entry->width) * unitsPerPixel;
    const float h = static_cast<float>(entry->height) * unitsPerPixel;
    const Rect r{at.x - w * alignX, at.y - h + h * alignY, w, h};
    mesh.Clear();
    mesh.AddTexturedRect(r, color);
    Submit(mesh, toOutput, nullptr, entry);
}

// Returns the picture's texture, uploading it on first use, or null if it has no usable pixels.
// Entries are keyed by address and hold the picture weakly, so the cache does not keep it alive;
// an expired entry at that address therefore belongs to an earlier picture. A failure is not
// remembered and is tried again at the next call.
SDL_Texture* SdlRenderer::PictureTexture(const std::shared_ptr<const ui::Picture>& picture) {
    auto it = pictures.find(picture.get());
    if (it != pictures.end() && it->second.picture.expired()) {
        // Another picture now lives at the same address.
        SDL_DestroyTexture(it->second.texture);
        pictures.erase(it);
        it = pictures.end();
    }
    if (it == pictures.end()) {
        const int w = picture->width(), h = picture->height();
        // The upload reads h rows of w * 4 bytes, so a shorter buffer would be read past its end.
        // The product is formed in size_t, where large sizes do not overflow an int.
        if (w <= 0 || h <= 0 || picture->pixels().size() < static_cast<size_t>(w) * h * 4)
            return nullptr;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (t == nullptr) return nullptr;
        SDL_UpdateTexture(t, nullptr, picture->pixels().data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        it = pictures.emplace(picture.get(), PictureEntry{picture, t, 0, ++pictureSerials}).first;
    }
    // Marks the picture as used in this frame; DropUnusedPictures goes by this.
    it->second.lastFrame = frameNumber;
    return it->second.texture;
}

// A number that stands for the uploaded content. Each upload gets a new one, so unlike the address
// it changes when another picture takes the same place. Asking also uploads the picture if needed
// and marks it as used.
long long SdlRenderer::PictureSerial(const std::shared_ptr<const ui::Picture>& picture) {
    if (PictureTexture(picture) == nullptr) return 0;  // drawn as nothing
    return pictures.find(picture.get())->second.serial;
}

// Belongs after the frame's pictures have been asked for: one not yet asked for in this frame
// counts as unused and would have to be uploaded again.
void SdlRenderer::DropUnusedPictures() {
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (it->second.lastFrame < frameNumber || it->second.picture.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes a mesh through its last steps: cut by the fill, brought into a form the output map allows,
// added to the covered box, then drawn as rectangles, arcs and triangles in that order. The mesh
// is changed on the way, so callers clear it before adding new shapes. For a text, the entry comes
// in place of a texture, which is fetched only where the glyph mask cannot be painted directly.
void SdlRenderer::Submit(ShapeMesh& shapes, const Affine& toOutput, SDL_Texture* texture,
                         const TextCache::Entry* text) {
    if (fill) shapes.ApplyFill(fill->direction, fill->invert, fill->amount, fill->rect);
    // Unrotated and unmirrored, rectangles stay rectangles on the output and plain
    // triangles become rows of pixels: both are filled or copied as rectangles, which
    // costs far less than triangles in the software renderer.
    const bool upright = std::abs(toOutput.b) < 1e-6f && std::abs(toOutput.c) < 1e-6f &&
                         toOutput.a > 0 && toOutput.d < 0;
    // Turned or mirrored, a text's rectangles are laid through its pixels; everything
    // else becomes triangles.
    const SDL_Surface* pixels = text ? text->pixels : nullptr;
    // Only for a mesh of nothing but rectangles: the mapped painting below would skip arcs and
    // triangles.
    const bool mappedText = !upright && texture == nullptr && pixels != nullptr &&
                            shapes.vertices.empty() && shapes.arcs.empty();
    if (!upright && !mappedText) shapes.ToTriangles();
    for (const MeshRect& m : shapes.rects) {
        const Rect& r = m.rect;
        for (const Vector2 corner :
             {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
              Vector2{r.x + r.width, r.y + r.height}}) {
            const Vector2 p = toOutput.Apply(corner);
            Cover(p.x, p.y, p.x, p.y);
        }
    }
    for (const MeshArc& arc : shapes.arcs) {
        const Vector2 c = toOutput.Apply(arc.centre);
        // Output y points down, so d is negative when upright and the sign is turned to get a
        // positive radius. The box holds the whole circle though the arc is a quarter of it, so it
        // may be too large but not too small.
        const float rx = arc.outer * toOutput.a, ry = arc.outer * -toOutput.d;
        Cover(c.x - rx, c.y - ry, c.x + rx, c.y + ry);
    }
    for (const MeshVertex& v : shapes.vertices) {
        const Vector2 p = toOutput.Apply(v.position);
        Cover(p.x, p.y, p.x, p.y);
    }
    // When measuring, the covered box is all that is wanted. Stopping only here lets it come from
    // the same cut and converted shapes that drawing would use.
    if (measureOnly) return;
    if (mappedText) {
        for (const MeshRect& m : shapes.rects) DrawMappedText(*pixels, m, toOutput);
        return;
    }
    // Triangles cannot be copied from the mask, so they need the texture. For rectangles it is put
    // off until one does not fit the mask pixel for pixel.
    if (text && (!pixels || !shapes.vertices.empty())) texture = texts->Texture(*text);
    spans.LimitRows(painter->clipTop(), painter->clipBottom());
    int textureWidth = 0, textureHeight = 0;
    if (texture && !shapes.rects.empty())
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (pixels) {
        textureWidth = pixels->w;
        textureHeight = pixels->h;
    }
    for (const MeshRect& m : shapes.rects) {
        // The upper edge in local units, y + height, becomes the smaller y on the output, so this
        // corner is the top left there.
        const Vector2 topLeft = toOutput.Apply({m.rect.x, m.rect.y + m.rect.height});
        const SDL_FRect out{topLeft.x, topLeft.y, m.rect.width * toOutput.a,
                            m.rect.height * -toOutput.d};
        if (texture || pixels) {
            const SDL_Rect source{
                static_cast<int>(std::lround(m.uv.x * static_cast<float>(textureWidth))),
                static_cast<int>(std::lround(m.uv.y * static_cast<float>(textureHeight))),
                static_cast<int>(std::lround(m.uv.width * static_cast<float>(textureWidth))),
                static_cast<int>(std::lround(m.uv.height * static_cast<float>(textureHeight)))};
            if (source.w <= 0 || source.h <= 0) continue;
            // The mask can be blended as it is only at one mask pixel per output pixel. Size 20 at
            // scale 1.5 is exactly 30 pixels and passes. Size 25 gives 37.5, rasterised at 38, so
            // a raster 60 wide covers about 59.2 pixels and is scaled through the texture instead.
            if (pixels && std::abs(out.w - static_cast<float>(source.w)) < 0.01f &&
                std::abs(out.h - static_cast<float>(source.h)) < 0.01f) {
                Sync();
                painter->BlendMask(pixels, source.x, source.y, source.w, source.h,
                                   static_cast<int>(std::lround(out.x)),
                                   static_cast<int>(std::lround(out.y)), m.color);
                continue;
            }
            if (!texture) texture = texts->Texture(*text);
            if (!texture) continue;
            SDL_SetTextureColorMod(texture, Channel(m.color.r), Channel(m.color.g),
                                   Channel(m.color.b));
            SDL_SetTextureAlphaMod(texture, Channel(m.color.a));
            SDL_RenderCopyF(renderer, texture, &source, &out);
            // The copy may only be queued; the next direct painting has to flush it first.
            sdlPending = true;
        } else {
            FillOutput(out, m.color);
        }
    }
    if (!shapes.arcs.empty()) {
        // Only upright here: each corner row by row, one colour at a time.
        for (size_t start = 0; start < shapes.arcs.size();) {
            size_t end = start;
            spans.Clear();
            while (end < shapes.arcs.size() && shapes.arcs[end].color == shapes.arcs[start].color) {
                const MeshArc& arc = shapes.arcs[end++];
                spans.AddQuarterRing(toOutput.Apply(arc.centre), arc.outer * toOutput.a,
                                     arc.outer * -toOutput.d, arc.inner * toOutput.a,
                                     arc.inner * -toOutput.d, arc.quadrant < 2,
                                     arc.quadrant == 0 || arc.quadrant == 3);
            }
            FillOutputSpans(shapes.arcs[start].color);
            start = end;
        }
    }
    const std::vector<MeshVertex>& v = shapes.vertices;
    if (v.empty()) return;
    if (texture == nullptr) {
        // Triangles of one colour at a time, in order, each colour's rows joined.
        for (size_t start = 0; start + 2 < v.size();) {
            size_t end = start;
            spans.Clear();
            while (end + 2 < v.size() && v[end].color == v[start].color) {
                spans.AddTriangle(toOutput.Apply(v[end].position),
                                  toOutput.Apply(v[end + 1].position),
                                  toOutput.Apply(v[end + 2].position));
                end += 3;
            }
            spans.Merge();
            FillOutputSpans(v[start].color);
            start = end;
        }
        return;
    }
    vertices.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 p = toOutput.Apply(v[i].position);
        vertices[i] = SDL_Vertex{{p.x, p.y},
                                 {Channel(v[i].color.r), Channel(v[i].color.g),
                                  Channel(v[i].color.b), Channel(v[i].color.a)},
                                 {v[i].uv.x, v[i].uv.y}};
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    sdlPending = true;
}

// Paints turned or mirrored text by going backwards: for an output pixel, the map tells which mask
// pixel lies there, so no holes appear between pixels. A map that flattens the rectangle has no
// inverse and draws nothing.
void SdlRenderer::DrawMappedText(const SDL_Surface& pixels, const MeshRect& m,
                                 const Affine& toOutput) {
    const float det = toOutput.a * toOutput.d - toOutput.b * toOutput.c;
    if (std::abs(det) < 1e-12f || m.rect.width <= 0 || m.rect.height <= 0) return;
    const auto width = static_cast<float>(pixels.w), height = static_cast<float>(pixels.h);
    const int sx = static_cast<int>(std::lround(m.uv.x * width));
    const int sy = static_cast<int>(std::lround(m.uv.y * height));
    const int sw = static_cast<int>(std::lround(m.uv.width * width));
    const int sh = static_cast<int>(std::lround(m.uv.height * height));
    if (sw <= 0 || sh <= 0) return;
    // Output to local: the inverse of toOutput; local to mask pixels: across from the
    // rectangle's left, down from its top.
    const float ia = toOutput.d / det, ib = -toOutput.b / det;
    // For a half turn with a = d = -1 and tx = 100, det is 1, ia is -1 and itx is 100, so output x
    // 90 comes from local x 10.
    const float ic = -toOutput.c / det, id = toOutput.a / det;
    const float itx = -(ia * toOutput.tx + ic * toOutput.ty);
    const float ity = -(ib * toOutput.tx + id * toOutput.ty);
    // Mask pixels per local unit: a mask 60 pixels wide over a rectangle 40 wide gives 1.5.
    const float su = static_cast<float>(sw) / m.rect.width;
    const float sv = static_cast<float>(sh) / m.rect.height;
    const float top = m.rect.y + m.rect.height;
    // The second row is negated because mask rows count down from the top while local y points up.
    const SurfacePainter::MaskMap map{ia * su,  ic * su,  (itx - m.rect.x) * su,
                                      -ib * sv, -id * sv, (top - ity) * sv};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const Rect& r = m.rect;
    for (const Vector2 corner :
         {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
          Vector2{r.x + r.width, r.y + r.height}}) {
        const Vector2 p = toOutput.Apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Sync();
    // The bounds are rounded outwards, so that pixels only partly under the turned rectangle are
    // visited too.
    painter->BlendMaskMapped(&pixels, sx, sy, sw, sh, map, static_cast<int>(std::floor(x0)),
                             static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
                             static_cast<int>(std::ceil(y1)), m.color);
}

// Widens the box of output pixels touched so far; it does not shrink it. The corners may come in
// either order.
void SdlRenderer::Cover(float x0, float y0, float x1, float y1) {
    coverX0 = std::min(coverX0, std::min(x0, x1));
    coverY0 = std::min(coverY0, std::min(y0, y1));
    coverX1 = std::max(coverX1, std::max(x0, x1));
    coverY1 = std::max(coverY1, std::max(y0, y1));
}

// Must run before each direct access to the surface. Otherwise an SDL copy issued earlier could be
// carried out later and land on top of what the painter drew after it. The flag spares the flush
// when nothing was queued.
void SdlRenderer::Sync() {
    if (sdlPending) SDL_RenderFlush(renderer);
    sdlPending = false;
}

void SdlRenderer::FillOutput(const SDL_FRect& rect, Color color) {
    // Pixels whose centres lie inside, as the rows of triangles are made.
    const int x0 = static_cast<int>(std::ceil(rect.x - 0.5f));
    const int y0 = static_cast<int>(std::ceil(rect.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(rect.x + rect.w - 0.5f));
    const int y1 = static_cast<int>(std::ceil(rect.y + rect.h - 0.5f));
    Sync();
    painter->FillRect(x0, y0, x1 - x0, y1 - y0, color);
}

// Fills the rows Submit has gathered in spans. They are not cleared here, so Submit clears them
// before each colour.
void SdlRenderer::FillOutputSpans(Color color) {
    Sync();
    painter->FillSpans(spans.spans, color);
}

}  // namespace platform::render
