#include "platform/ui/FontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/scene/Log.h"
#include "platform/ui/Markup.h"

namespace platform::ui {
namespace {

constexpr char32_t kMalformed = 0xFFFFFFFF;

int ClampSize(int size) {
    return std::clamp(size, FontMetrics::kMinSize, FontMetrics::kMaxSize);
}

// DejaVu Sans averages a little over half its size per character; bold is wider.
TextSize Estimate(std::string_view text, int size, bool bold) {
    const double perChar = size * (bold ? 0.62 : 0.56);
    const auto chars = static_cast<double>(Utf8Length(text));
    return {static_cast<int>(std::ceil(chars * perChar)), static_cast<int>(std::ceil(size * 1.17))};
}

// The code point of the sequence text[i, next) that Utf8Next delimited; kMalformed for a
// byte that starts no valid sequence.
char32_t Decode(std::string_view text, size_t i, size_t next) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const size_t length = next - i;
    if (length == 1) return byte(i) < 0x80 ? byte(i) : kMalformed;
    static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t value = byte(i) & kLeadBits[length];
    for (size_t k = i + 1; k < next; ++k) value = (value << 6) | (byte(k) & 0x3Fu);
    return value;
}

// Characters that SDL_ttf places one after another at their advances with this font:
// Latin (with Vietnamese), Greek, Cyrillic, punctuation and currency signs. Left out, and
// so measured by SDL_ttf: controls, the soft hyphen (not drawn), the tone letters
// U+02E5..U+02E9 (they join), combining marks, every other script and all emoji.
bool PlacedByAdvance(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return true;
    if (c >= 0xA0 && c <= 0x2FF) return c != 0xAD && (c < 0x2E5 || c > 0x2E9);
    if (c >= 0x370 && c <= 0x52F) return c < 0x483 || c > 0x489;
    if (c >= 0x1E00 && c <= 0x1EFF) return true;
    // General punctuation without the zero-width, bidi and invisible format characters.
    if (c >= 0x2010 && c <= 0x2027) return true;
    if (c >= 0x2030 && c <= 0x205E) return true;
    return c >= 0x20A0 && c <= 0x20C0;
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
    Face* face = OpenFace(size, bold, italic);
    return face != nullptr ? face->font.get() : nullptr;
}

FontMetrics::Face* FontMetrics::OpenFace(int size, bool bold, bool italic) {
    if (approximate) return nullptr;
    size = ClampSize(size);
    const Key key{size, bold, italic};
    if (auto it = fonts.find(key); it != fonts.end()) return &it->second;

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
    Face& face = fonts[key];
    face.font.reset(font);
    face.height = TTF_FontHeight(font);
    face.ascent = TTF_FontAscent(font);
    // Summed glyphs are only right while SDL_ttf does not kern; pairs that the font
    // kerns tell whether this build of it does.
    for (const char* pair : {"AV", "To", "Yo", "LT", "Wa"}) {
        int w = 0, h = 0;
        const std::optional<TextSize> summed = SumGlyphs(face, pair);
        if (TTF_SizeUTF8(font, pair, &w, &h) != 0 || !summed || summed->width != w) {
            face.shaped = true;
            break;
        }
    }
    return &face;
}

const FontMetrics::Glyph* FontMetrics::GlyphOf(Face& face, char32_t codePoint) {
    if (codePoint >= kCachedBelow || !PlacedByAdvance(codePoint)) return nullptr;
    auto& page = face.pages[codePoint / kPageSize];
    if (!page) page = std::make_unique<GlyphPage>();
    Glyph& glyph = (*page)[codePoint % kPageSize];
    if (glyph.state == Glyph::State::Unknown) {
        int minY = 0, maxY = 0;
        const bool ok = TTF_GlyphMetrics32(face.font.get(), codePoint, &glyph.minX, &glyph.maxX,
                                           &minY, &maxY, &glyph.advance) == 0;
        glyph.top = face.ascent - maxY;
        glyph.bottom = face.ascent - minY;
        glyph.state = ok ? Glyph::State::Ready : Glyph::State::Unusable;
    }
    return glyph.state == Glyph::State::Ready ? &glyph : nullptr;
}

std::optional<TextSize> FontMetrics::SumGlyphs(Face& face, std::string_view text) {
    // SDL_ttf's size spans the pen's travel, the line's height and every glyph's ink, which
    // may start left of the pen (j), end past the advance (f, italics) or rise above the
    // line (stacked Vietnamese marks at small sizes).
    long long pen = 0, left = 0, right = 0;
    int top = 0, bottom = face.height;
    for (size_t i = 0; i < text.size();) {
        const size_t next = Utf8Next(text, i);
        const Glyph* glyph = GlyphOf(face, Decode(text, i, next));
        if (glyph == nullptr) return std::nullopt;
        left = std::min(left, pen + glyph->minX);
        right = std::max(right, pen + std::max(glyph->advance, glyph->maxX));
        top = std::min(top, glyph->top);
        bottom = std::max(bottom, glyph->bottom);
        pen += glyph->advance;
        i = next;
    }
    return TextSize{static_cast<int>(std::min<long long>(right - left, INT_MAX)), bottom - top};
}

TextSize FontMetrics::Measure(std::string_view text, int size, bool bold, bool italic) {
    size = ClampSize(size);
    if (text.empty()) return {0, LineHeight(size)};
    Face* face = OpenFace(size, bold, italic);
    if (face == nullptr) return Estimate(text, size, bold);
    if (!face->shaped) {
        if (const std::optional<TextSize> summed = SumGlyphs(*face, text)) return *summed;
    }
    const std::string terminated(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face->font.get(), terminated.c_str(), &w, &h) != 0)
        return Estimate(text, size, bold);
    return {w, h};
}

int FontMetrics::LineHeight(int size) {
    Face* face = OpenFace(size, false, false);
    return face != nullptr ? face->height : Estimate("", ClampSize(size), false).height;
}

}  // namespace platform::ui
