#pragma once

#include <map>
#include <memory>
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
    using Key = std::tuple<int, bool, bool>;  // size, bold, italic
    std::map<Key, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    std::string regularFile = DefaultRegularFile();
    std::string boldFile = DefaultBoldFile();
    bool ttfReady = false;
    bool approximate = false;
    bool warned = false;
    int fontGeneration = 0;
};

}  // namespace platform::ui
