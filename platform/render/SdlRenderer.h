#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
union SDL_Event;

namespace platform::ui {
class Label;
class Picture;
class Texture;
}  // namespace platform::ui

namespace platform::render {

struct CardFace;

// The SDL2 back end: draws the 1280 x 720 virtual screen, letterboxed, into an RGBA
// surface of the output's size with SDL's software renderer (no display needed), and in a
// window shows that surface on the window's own surface. Sprites are drawn from the
// sprite book, cards from their id, labels from their laid-out runs with the layout's
// fonts, textures from their pictures; tint, final alpha and the clipping of panels are
// honoured. The surface is kept between frames: a frame redraws only the part where
// widgets changed, appeared, went or moved, and a window shows nothing anew when nothing
// changed. Main thread only.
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

    // Redraws what changed since the last frame; a window then shows it.
    void Render(const Scene& scene) override;
    // Draws the whole frame and writes exactly those pixels (a window's frame is then shown).
    bool Screenshot(const Scene& scene, const std::filesystem::path& file) override;
    // The next Render draws everything again.
    void Invalidate() { redrawAll = true; }
    // Off: widgets wholly outside their clip are drawn (clipped away) all the same and
    // every placement is worked out anew, without the transforms' cached frames; the
    // pixels must not change.
    void SetCulling(bool on) {
        culling = on;
        redrawAll = true;
    }
    // Output pixels (x, y top left) the last Render drew again, the box around them; empty
    // when nothing changed.
    Rect redrawn() const { return lastRedrawn; }
    // The rectangles the last Render drew again: changes far apart are drawn apart.
    const std::vector<Rect>& redrawnAreas() const { return lastAreas; }

    // Where the virtual screen lies in the output now.
    ScreenMapping mapping() const;
    // The world point under a point of the window (mouse coordinates, HiDPI included).
    Vector2 WindowToWorld(int x, int y) const;

    SDL_Window* window() const { return sdlWindow; }
    // What has been drawn so far (ARGB8888, the output's size).
    const SDL_Surface* canvas() const { return surface; }
    bool offscreen() const { return sdlWindow == nullptr; }
    SpriteBook& sprites() {
        redrawAll = true;  // the caller may change how sprites look
        ForgetFaces();
        return book;
    }
    void SetSprites(SpriteBook sprites) {
        book = std::move(sprites);
        redrawAll = true;
        ForgetFaces();
    }

    // The virtual screen's empty colour; the bars around it are black.
    static constexpr Color kBackground{0.125f, 0.125f, 0.125f, 1};

  private:
    SdlRenderer();
    // The surface everything is drawn into, at the output's size, and its renderer.
    bool MakeCanvas(int width, int height);
    void DropCanvas();
    // In a window: the canvas follows the window's size. False when the window has no
    // surface now.
    bool FitWindow();
    void ShowInWindow(const SDL_Rect* areas, int count);
    static int OnWindowEvent(void* self, SDL_Event* event);
    // Draws what changed (everything after Invalidate); returns the areas drawn again.
    std::vector<SDL_Rect> DrawChanges(const Scene& scene);
    void Draw(const DrawItem& item, const Affine& toOutput);
    // The style of a sprite item whose fill is opaque, upright and whole; null otherwise.
    const SpriteStyle* OpaqueFill(const DrawItem& item, const Affine& toOutput);
    // Whether the item's opaque fill covers all of the area within its clip.
    bool Hides(const DrawItem& item, const Affine& toOutput, const SDL_Rect& clip,
               const SDL_Rect& area);
    // Whether the item's opaque fill covers a band of the area from side to side or top to
    // bottom, at least half of it, within its clip: that band, and the rest of the area in
    // at most two rectangles (empty ones among them).
    bool HidesMost(const DrawItem& item, const Affine& toOutput, const SDL_Rect& clip,
                   const SDL_Rect& area, SDL_Rect& hidden, SDL_Rect (&rest)[2]);
    // The local rectangle the widget's pixels stay inside.
    std::optional<Rect> Footprint(const ui::Widget& widget);
    std::optional<Rect> SpriteFootprint(std::string_view name, const Rect& r);
    // A hash of everything the item's pixels depend on.
    std::uint64_t Look(const DrawItem& item, const SDL_Rect& clip, const Affine& toOutput);

    // What a fill amount below 1 leaves of a sprite or texture; applied by Submit while set.
    struct Fill {
        ui::FillDirection direction = ui::FillDirection::Horizontal;
        bool invert = false;
        float amount = 1;
        Rect rect;
    };

    // Output pixels: a corner and a size.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // A sprite's face drawn apart and kept (SdlRendererFaces.cpp): what it looks like,
    // where it lies within a pixel, and what its pixels came out as.
    struct FaceKey {
        std::string name;
        // Bits of the local rectangle, the scale, the place within a pixel, tint and alpha.
        std::array<std::uint32_t, 13> bits;
        bool operator==(const FaceKey&) const = default;
    };
    struct FaceKeyHash {
        size_t operator()(const FaceKey& k) const;
    };
    struct Face {
        enum class State { Unknown, Kept, SeeThrough, TooLarge } state = State::Unknown;
        Rect cover;        // what it covers, from its pixel's corner (output pixels)
        int x = 0, y = 0;  // its picture's corner from there
        int w = 0, h = 0;  // its picture's size
        std::vector<std::uint32_t> pixels;  // kept: w x h, as drawn
        std::vector<Span> runs;             // kept: the drawn pixels of each row
        long long firstFrame = 0, lastFrame = 0;
    };
    void DrawFace(const FaceKey& key, int ox, int oy,
                  const std::function<void(const Affine&)>& draw);
    // The face drawn in the scratch surface; with a part, only the pixels of that part
    // (scratch pixels) are written.
    void DrawInScratch(const Face& face, const Affine& inScratch,
                       const std::function<void(const Affine&)>& draw,
                       std::optional<Box> part = std::nullopt);
    void KeepFace(Face& face, const Affine& inScratch,
                  const std::function<void(const Affine&)>& draw);
    void LayFace(const Face& face, int x, int y);
    bool MakeScratch();
    void DropFaces();
    void ForgetFaces() {
        faces.clear();
        faceBytes = 0;
    }
    void EndFaceFrame();

    // A sprite of the book, or a card, in the widget's rectangle.
    void DrawSprite(std::string_view name, const ui::Widget& widget, float alpha,
                    const Affine& toOutput);
    void DrawStyled(const SpriteStyle& style, const Rect& r, Color tint, float alpha,
                    const Affine& toOutput);
    void DrawCard(const CardFace& card, const Rect& r, Color tint, float alpha,
                  const Affine& toOutput);
    void DrawLabel(const ui::Label& label, float alpha, const Affine& toOutput);
    void DrawTexture(const ui::Texture& texture, float alpha, const Affine& toOutput);
    // One line of text with its anchor at `at` (local): align 0 puts the text's left
    // (top) edge there, 0.5 its middle, 1 its right (bottom) edge.
    void DrawText(std::string_view text, Vector2 at, float alignX, float alignY, float fontSize,
                  bool bold, bool italic, Color color, const Affine& toOutput);
    // Maps the mesh to the output and draws it.
    // Textured by the texture, or by a text of the cache: an unscaled upright text is laid
    // straight into the surface from its pixels. Measuring, it only notes what it covers.
    void Submit(ShapeMesh& mesh, const Affine& toOutput, SDL_Texture* texture,
                const TextCache::Entry* text = nullptr);
    // A text rectangle of the mesh through the text's pixels, turned or mirrored.
    void DrawMappedText(const SDL_Surface& pixels, const MeshRect& m, const Affine& toOutput);
    // Fills in output pixels, straight into the surface.
    void FillOutput(const SDL_FRect& rect, Color color);
    void FillOutputSpans(Color color);
    // Before writing the surface directly, lets SDL finish what it was given.
    void Sync();
    // The picture's texture, made on first use and kept while the picture is shown.
    SDL_Texture* PictureTexture(const std::shared_ptr<const ui::Picture>& picture);
    // A number that changes whenever another picture is shown at that address.
    long long PictureSerial(const std::shared_ptr<const ui::Picture>& picture);
    void DropUnusedPictures();
    // Grows the bounds of what the item being drawn covers (output pixels).
    void Cover(float x0, float y0, float x1, float y1);

    SDL_Window* sdlWindow = nullptr;
    SDL_Surface* surface = nullptr;  // the canvas
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> texts;
    SpriteBook book;
    ScreenMapping frameMapping;
    Affine worldToOutput;
    ShapeMesh mesh;
    std::vector<SDL_Vertex> vertices;
    Spans spans;
    std::optional<SurfacePainter> painter;
    bool sdlPending = false;  // SDL holds drawing not yet on the surface
    bool videoStarted = false;
    std::optional<Fill> fill;
    struct PictureEntry {
        std::weak_ptr<const ui::Picture> picture;
        SDL_Texture* texture = nullptr;
        long long lastFrame = 0;
        long long serial = 0;
    };
    std::map<const ui::Picture*, PictureEntry> pictures;
    long long pictureSerials = 0;
    long long frameNumber = 0;

    // What the canvas shows: each item drawn, its look and the pixels it covers.
    struct Drawn {
        const ui::Widget* widget = nullptr;
        std::uint64_t look = 0;
        Box bounds;  // within the item's clip
    };
    std::vector<Drawn> drawn, drawing;
    std::vector<DrawItem> frameItems;  // this frame's, kept for its room
    std::vector<SDL_Rect> frameClips, frameParts;
    std::vector<Affine> frameToOutputs;
    std::vector<bool> frameKept;
    bool redrawAll = true;
    bool culling = true;
    Rect lastRedrawn;
    std::vector<Rect> lastAreas;
    // Faces and the scratch surface they are drawn in, with its own renderer and texts.
    std::unordered_map<FaceKey, Face, FaceKeyHash> faces;
    long long faceBytes = 0;
    int facesKeptThisFrame = 0;
    SDL_Surface* faceSurface = nullptr;
    SDL_Renderer* faceRenderer = nullptr;
    std::optional<SurfacePainter> facePainter;
    std::unique_ptr<TextCache> faceTexts;
    Box itemClip;                      // the clip of the item being drawn (output pixels)
    std::atomic<bool> exposed{false};  // the window lost what it showed
    // While an item is drawn or measured: the output pixels it covers.
    bool measureOnly = false;
    float coverX0 = 0, coverY0 = 0, coverX1 = 0, coverY1 = 0;
};

}  // namespace platform::render
