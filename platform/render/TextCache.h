#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform::render {

// White text textures made with SDL2_ttf from the fonts that the labels' layout measures
// with (ui::FontMetrics: DejaVu Sans, which covers Vietnamese), coloured when drawn. A text
// not used during the last kKeptFrames drawn frames is dropped, so texts that change every
// frame do not pile up, while a text a frame leaves as it was is still there when the
// text around it is drawn again.
class TextCache {
  public:
    // keepPixels also keeps each text's pixels (ARGB) for a renderer that draws text
    // into its surface itself.
    explicit TextCache(SDL_Renderer* renderer, bool keepPixels = false);
    // Texts for a second renderer whose pixels come from `source`'s (kept alike), so a
    // line is laid out by the fonts once.
    TextCache(SDL_Renderer* renderer, TextCache& source);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        mutable SDL_Texture* texture = nullptr;  // with keepPixels, made on first use
        SDL_Surface* pixels = nullptr;           // with keepPixels
        int width = 0, height = 0;               // pixels
        long long lastFrame = 0;
    };

    // The texture of a line of text at a pixel size; null for empty text or when there
    // is no font (FontMetrics logs that). Italic is the font's synthetic slant.
    const Entry* Get(std::string_view text, int pixelSize, bool bold, bool italic);
    // The entry's texture (made now when the pixels were kept); null on failure.
    SDL_Texture* Texture(const Entry& entry);
    static constexpr long long kKeptFrames = 60;
    // Ends a drawn frame: drops what was not used in the last kKeptFrames.
    void EndFrame();

    int size() const { return static_cast<int>(entries.size()); }

  private:
    using Key = std::tuple<std::string, int, bool, bool>;
    SDL_Renderer* renderer;
    bool keepPixels;
    TextCache* source = nullptr;
    // Looks a key up by a string_view without building a string.
    struct KeyLess {
        using is_transparent = void;
        using View = std::tuple<std::string_view, int, bool, bool>;
        bool operator()(const View& a, const View& b) const { return a < b; }
    };
    std::map<Key, Entry, KeyLess> entries;
    long long frame = 1;
};

}  // namespace platform::render
