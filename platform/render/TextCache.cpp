/*
 * Keeps rendered lines of text keyed by text, size, bold and italic, each as a texture, as pixels
 * or as both. Get finds or makes an entry and stamps it with the current frame, Texture makes a
 * missing texture from kept pixels, and EndFrame drops entries with old stamps and advances the
 * frame counter. Without a call to EndFrame per drawn frame, nothing is ever dropped.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ui/FontMetrics.h"

namespace platform::render {

TextCache::TextCache(SDL_Renderer* r, bool keep) : renderer(r), keepPixels(keep) {}

// The other cache is held by pointer and asked on each miss, so it must outlive the use of this
// one.
TextCache::TextCache(SDL_Renderer* r, TextCache& from)
    : renderer(r), keepPixels(true), source(&from) {}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it. Freeing a surface only gives up this cache's share when another cache holds it too.
TextCache::~TextCache() {
    for (auto& [key, entry] : entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.pixels) SDL_FreeSurface(entry.pixels);
    }
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixelSize, bool bold,
                                       bool italic) {
    if (text.empty()) return nullptr;
    // Clamped before the lookup, so all sizes beyond a limit share one entry.
    pixelSize = std::clamp(pixelSize, ui::FontMetrics::kMinSize, ui::FontMetrics::kMaxSize);
    auto it = entries.find(std::make_tuple(text, pixelSize, bold, italic));
    if (it == entries.end() && source != nullptr) {
        // The source's pixels, shared (SDL counts the owners of a surface).
        const Entry* shared = source->Get(text, pixelSize, bold, italic);
        // An entry of the source without pixels is no use here, as its texture belongs to another
        // renderer; the line is then rendered below.
        if (shared != nullptr && shared->pixels != nullptr) {
            Entry entry;
            entry.pixels = shared->pixels;
            ++entry.pixels->refcount;
            entry.width = shared->width;
            entry.height = shared->height;
            it = entries.emplace(std::make_tuple(std::string(text), pixelSize, bold, italic), entry)
                     .first;
        }
    }
    if (it == entries.end()) {
        TTF_Font* font = ui::FontMetrics::Instance().Font(pixelSize, bold, italic);
        if (font == nullptr) return nullptr;
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        const std::string line(text);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr) return nullptr;
        Entry entry;
        entry.width = surface->w;
        entry.height = surface->h;
        // Pixels in another format are turned into a texture even when pixels are to be kept, so
        // callers must allow for an entry with null pixels.
        if (keepPixels && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
            entry.pixels = surface;
        } else {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (entry.texture == nullptr) return nullptr;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        it = entries.emplace(std::make_tuple(line, pixelSize, bold, italic), entry).first;
    }
    it->second.lastFrame = frame;
    // Map nodes do not move, so the pointer stays good while other texts are added, until EndFrame
    // drops the entry.
    return &it->second;
}

SDL_Texture* TextCache::Texture(const Entry& entry) {
    if (entry.texture == nullptr && entry.pixels != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer, entry.pixels);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    return entry.texture;
}

void TextCache::EndFrame() {
    for (auto it = entries.begin(); it != entries.end();) {
        // A text last used in frame 1 goes at the end of frame 61, after 60 frames without use.
        if (it->second.lastFrame <= frame - kKeptFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

}  // namespace platform::render
