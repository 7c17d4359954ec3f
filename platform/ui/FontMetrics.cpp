#include "platform/ui/FontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Log.h"
#include "platform/ui/Markup.h"

namespace platform::ui {
namespace {

int ClampSize(int size) {
    return std::clamp(size, FontMetrics::kMinSize, FontMetrics::kMaxSize);
}

// DejaVu Sans averages a little over half its size per character; bold is wider.
TextSize Estimate(std::string_view text, int size, bool bold) {
    const double perChar = size * (bold ? 0.62 : 0.56);
    const auto chars = static_cast<double>(Utf8Length(text));
    return {static_cast<int>(std::ceil(chars * perChar)), static_cast<int>(std::ceil(size * 1.17))};
}

}  // namespace

void FontMetrics::FontCloser::operator()(TTF_Font* font) const {
    if (font != nullptr && TTF_WasInit()) TTF_CloseFont(font);
}

FontMetrics& FontMetrics::Instance() {
    static FontMetrics metrics;
    return metrics;
}

FontMetrics::FontMetrics() {
    if (TTF_WasInit() || TTF_Init() == 0) {
        ttfReady = true;
    } else {
        log::Warning(std::string("TTF_Init failed: ") + TTF_GetError() +
                     "; text sizes are estimated");
        approximate = true;
        warned = true;
    }
}

FontMetrics::~FontMetrics() {
    CloseAll();
}

void FontMetrics::CloseAll() {
    fonts.clear();
}

void FontMetrics::SetFontFiles(std::string regular, std::string bold) {
    CloseAll();
    regularFile = std::move(regular);
    boldFile = std::move(bold);
    approximate = !ttfReady;
    warned = !ttfReady;
    ++fontGeneration;
}

bool FontMetrics::Approximate() {
    if (!approximate) Font(12);  // opening the regular face decides it
    return approximate;
}

TTF_Font* FontMetrics::Font(int size, bool bold, bool italic) {
    if (approximate) return nullptr;
    size = ClampSize(size);
    const Key key{size, bold, italic};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();

    TTF_Font* font = TTF_OpenFont((bold ? boldFile : regularFile).c_str(), size);
    if (font == nullptr && bold) font = TTF_OpenFont(regularFile.c_str(), size);
    if (font == nullptr) {
        // Without the regular face nothing can be measured for real; keep the estimate
        // for the whole run rather than mixing real and estimated sizes.
        approximate = true;
        if (!warned) {
            warned = true;
            log::Warning("Font file missing: " + regularFile + "; text sizes are estimated");
        }
        fonts.clear();
        return nullptr;
    }
    if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

TextSize FontMetrics::Measure(std::string_view text, int size, bool bold, bool italic) {
    size = ClampSize(size);
    if (text.empty()) return {0, LineHeight(size)};
    TTF_Font* font = Font(size, bold, italic);
    if (font == nullptr) return Estimate(text, size, bold);
    const std::string terminated(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, terminated.c_str(), &w, &h) != 0) return Estimate(text, size, bold);
    return {w, h};
}

int FontMetrics::LineHeight(int size) {
    size = ClampSize(size);
    TTF_Font* font = Font(size);
    return font != nullptr ? TTF_FontHeight(font) : Estimate("", size, false).height;
}

}  // namespace platform::ui
