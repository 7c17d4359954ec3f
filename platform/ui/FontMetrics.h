#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

struct _TTF_Font;
using TTF_Font = _TTF_Font;  // SDL_ttf's own name for it

namespace platform::ui {

struct TextSize {
    int width = 0;
    int height = 0;
};

// Text measurement with the client's one font, DejaVu Sans (regular and bold; italic is
// SDL_ttf's synthetic slant). Fonts are opened on first use and kept per size and style,
// so the renderer draws with exactly the fonts that the layout measured with.
// Widths of Latin (Vietnamese included), Greek and Cyrillic text are summed from cached
// glyph metrics, which gives SDL_ttf's own width without shaping the text each time;
// text with characters that SDL_ttf shapes (combining marks, other scripts, controls,
// malformed bytes) is measured by SDL_ttf itself.
// When a font file cannot be opened, sizes are estimated from the font size (logged
// once), so layout still works on a machine without the fonts. Main thread only.
class FontMetrics {
  public:
    static FontMetrics& Instance();

    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 400;

    // Width and height of one line of UTF-8 text at the size (clamped to kMinSize..kMaxSize).
    TextSize Measure(std::string_view text, int size, bool bold = false, bool italic = false);
    // Height of one line at the size (the regular face's height).
    int LineHeight(int size);
    // The opened font for drawing; null when sizes are estimated.
    TTF_Font* Font(int size, bool bold = false, bool italic = false);
    bool Approximate();

    // Replaces the font files (tests); closes every opened font.
    void SetFontFiles(std::string regular, std::string bold);
    static const char* DefaultRegularFile() {
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    static const char* DefaultBoldFile() {
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    }
    // Changes whenever the font files change, so cached layouts know to lay out again.
    int generation() const { return fontGeneration; }

  private:
    FontMetrics();
    void CloseAll();

    struct FontCloser {
        void operator()(TTF_Font* font) const;
    };
    // Extent of one glyph's ink in pixels: across from the pen position, down from the
    // line's top.
    struct Glyph {
        int minX = 0;
        int maxX = 0;
        int advance = 0;
        int top = 0;
        int bottom = 0;
        enum class State : unsigned char { Unknown, Ready, Unusable } state = State::Unknown;
    };
    // Glyphs are cached in pages of 256 code points, allocated when first used.
    static constexpr char32_t kPageSize = 256;
    static constexpr char32_t kCachedBelow = 0x2100;
    using GlyphPage = std::array<Glyph, kPageSize>;
    struct Face {
        std::unique_ptr<TTF_Font, FontCloser> font;
        int height = 0;
        int ascent = 0;
        // SDL_ttf moves these glyphs by pairs (kerning): every text is measured whole.
        bool shaped = false;
        std::array<std::unique_ptr<GlyphPage>, kCachedBelow / kPageSize> pages;
    };
    Face* OpenFace(int size, bool bold, bool italic);
    const Glyph* GlyphOf(Face& face, char32_t codePoint);
    // The size from cached glyphs; nothing when the text needs SDL_ttf's shaping.
    std::optional<TextSize> SumGlyphs(Face& face, std::string_view text);

    using Key = std::tuple<int, bool, bool>;  // size, bold, italic
    std::map<Key, Face> fonts;
    std::string regularFile = DefaultRegularFile();
    std::string boldFile = DefaultBoldFile();
    bool ttfReady = false;
    bool approximate = false;
    bool warned = false;
    int fontGeneration = 0;
};

}  // namespace platform::ui
