#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Affine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenMapping.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/Spans.h"
#include "platform/render/SpriteBook.h"
#include "platform/render/SurfacePainter.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Sprite.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;

namespace platform::ui {
class Label;
class Picture;
class Texture;
}  // namespace platform::ui

namespace platform::render {

struct CardFace;

// The SDL2 back end: draws the 1280 x 720 virtual screen, letterboxed, into a window or
// into an offscreen RGBA surface (the software renderer: no display needed). Sprites are
// drawn from the sprite book, cards from their id, labels from their laid-out runs with
// the layout's fonts, textures from their pictures; tint, final alpha and the clipping of
// panels are honoured. Main thread only.
class SdlRenderer final : public Renderer {
  public:
    // A resizable window of the given size; null (logged) when SDL video cannot start.
    static std::unique_ptr<SdlRenderer> OpenWindow(std::string_view title, int width = 1280,
                                                   int height = 720);
    // An offscreen surface; null (logged) when it cannot be made.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width = 1280, int height = 720);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const Scene& scene) override;
    // Draws the frame and writes exactly those pixels (a window's frame is then shown).
    bool Screenshot(const Scene& scene, const std::filesystem::path& file) override;

    // Where the virtual screen lies in the output now.
    ScreenMapping mapping() const;
    // The world point under a point of the window (mouse coordinates, HiDPI included).
    Vector2 WindowToWorld(int x, int y) const;

    SDL_Window* window() const { return sdlWindow; }
    bool offscreen() const { return surface != nullptr; }
    SpriteBook& sprites() { return book; }
    void SetSprites(SpriteBook sprites) { book = std::move(sprites); }

    // The virtual screen's empty colour; the bars around it are black.
    static constexpr Color kBackground{0.125f, 0.125f, 0.125f, 1};

  private:
    SdlRenderer();
    bool Start();
    void DrawFrame(const Scene& scene);
    void Draw(const DrawItem& item);

    // What a fill amount below 1 leaves of a sprite or texture; applied by Submit while set.
    struct Fill {
        ui::FillDirection direction = ui::FillDirection::Horizontal;
        bool invert = false;
        float amount = 1;
        Rect rect;
    };

    // A sprite of the book, or a card, in the widget's rectangle.
    void DrawSprite(std::string_view name, const ui::Widget& widget, float alpha,
                    const Affine& toOutput);
    void DrawStyled(const SpriteStyle& style, const Rect& r, Color tint, float alpha,
                    const Affine& toOutput);
    void DrawCard(const CardFace& card, const Rect& r, Color tint, float alpha,
                  const Affine& toOutput);
    void DrawLabel(const ui::Label& label, const Affine& toOutput);
    void DrawTexture(const ui::Texture& texture, float alpha, const Affine& toOutput);
    // One line of text with its anchor at `at` (local): align 0 puts the text's left
    // (top) edge there, 0.5 its middle, 1 its right (bottom) edge.
    void DrawText(std::string_view text, Vector2 at, float alignX, float alignY, float fontSize,
                  bool bold, bool italic, Color color, const Affine& toOutput);
    // Maps the mesh to the output and draws it.
    // Textured by the texture, or by a text of the cache: offscreen, an unscaled upright
    // text is laid straight into the surface from its pixels.
    void Submit(ShapeMesh& mesh, const Affine& toOutput, SDL_Texture* texture,
                const TextCache::Entry* text = nullptr);
    void SetFillColor(Color color);
    // Fills in output pixels: straight into the offscreen surface, else through SDL.
    void FillOutput(const SDL_FRect& rect, Color color);
    void FillOutputSpans(Color color);
    // Before writing the surface directly, lets SDL finish what it was given.
    void Sync();
    // The picture's texture, made on first use and kept while the picture is shown.
    SDL_Texture* PictureTexture(const std::shared_ptr<const ui::Picture>& picture);
    void DropUnusedPictures();

    SDL_Window* sdlWindow = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> texts;
    SpriteBook book;
    ScreenMapping frameMapping;
    Affine worldToOutput;
    ShapeMesh mesh;
    std::vector<SDL_Vertex> vertices;
    Spans spans;
    std::optional<SurfacePainter> painter;  // offscreen only
    bool sdlPending = false;                // SDL holds drawing not yet on the surface
    std::vector<SDL_Rect> spanRects;
    bool videoStarted = false;
    std::optional<Fill> fill;
    struct PictureEntry {
        std::weak_ptr<const ui::Picture> picture;
        SDL_Texture* texture = nullptr;
        long long lastFrame = 0;
    };
    std::map<const ui::Picture*, PictureEntry> pictures;
    long long frameNumber = 0;
};

}  // namespace platform::render
