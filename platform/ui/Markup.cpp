/*
 * Splits label text into runs of one style and handles UTF-8 one character at a time. ParseMarkup
 * and StripTags both ask TagAt what starts at a '[', so they agree on what is a tag and what is
 * ordinary text; the state of a parse is a colour stack and two on/off flags. The UTF-8 helpers
 * rest on ValidSequence, so counting, cutting and deleting see the same character boundaries.
 */
#include "platform/ui/Markup.h"

#include <optional>

namespace platform::ui {
namespace {

enum class TagKind { PushColor, PopColor, BoldOn, BoldOff, ItalicOn, ItalicOff };

struct Tag {
    TagKind kind;
    Color color;
    size_t length;  // brackets included
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length test comes first because the loop reads digits in pairs. Alpha starts at 1, so six
// digits give an opaque colour: "FF8000" becomes 255/255 = 1, 128/255 = about 0.502 and 0, with
// alpha left at 1.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// The tag that starts at text[i] (a '['), if it is one that the markup knows.
std::optional<Tag> TagAt(std::string_view text, size_t i) {
    constexpr size_t kLongest = 10;  // "[RRGGBBAA]"
    // Only as far as the longest tag: a search to the end from every '[' of a text
    // full of them would be quadratic.
    const size_t close = text.substr(i + 1, kLongest - 1).find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inside = text.substr(i + 1, close);
    // close counts from the character after the '[', so both brackets are added: "[b]" has close 1
    // and length 3.
    const size_t length = close + 2;
    if (inside == "-") return Tag{TagKind::PopColor, {}, length};
    if (inside == "b") return Tag{TagKind::BoldOn, {}, length};
    if (inside == "/b") return Tag{TagKind::BoldOff, {}, length};
    if (inside == "i") return Tag{TagKind::ItalicOn, {}, length};
    if (inside == "/i") return Tag{TagKind::ItalicOff, {}, length};
    if (auto color = ParseHexColor(inside)) return Tag{TagKind::PushColor, *color, length};
    return std::nullopt;
}

bool SameStyle(const MarkupRun& a, const MarkupRun& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && a.bold == b.bold &&
           a.italic == b.italic;
}

// Length of a valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t ValidSequence(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned int value = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong two-byte forms, and F5 and up only values past U+10FFFF,
    // so none of them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    // Each following byte must have the bits 10xxxxxx and adds six of them to the value: C3 A9
    // starts as 3 and becomes 3 * 64 + 41 = 233, U+00E9.
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && value < 0x800) || (length == 4 && value < 0x10000) ||
        (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

std::vector<MarkupRun> ParseMarkup(std::string_view text) {
    std::vector<MarkupRun> runs;
    std::vector<Color> colors;
    MarkupRun style;
    std::string pending;
    // Turns the pending text into a run of the current style, or joins it to the last run when the
    // styles match: "a[b][/b]c" gives one run, "ac".
    const auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && SameStyle(runs.back(), style)) {
            runs.back().text += pending;
        } else {
            MarkupRun run = style;
            run.text = std::move(pending);
            runs.push_back(std::move(run));
        }
        // A moved-from string has no specified content, so it is emptied for the next run.
        pending.clear();
    };
    for (size_t i = 0; i < text.size();) {
        std::optional<Tag> tag = text[i] == '[' ? TagAt(text, i) : std::nullopt;
        if (!tag) {
            pending += text[i++];
            continue;
        }
        // The text gathered so far belongs to the old style, so it is flushed before the tag
        // changes it.
        flush();
        switch (tag->kind) {
            case TagKind::PushColor:
                colors.push_back(tag->color);
                break;
            case TagKind::PopColor:
                if (!colors.empty()) colors.pop_back();
                break;
            case TagKind::BoldOn:
                style.bold = true;
                break;
            case TagKind::BoldOff:
                style.bold = false;
                break;
            case TagKind::ItalicOn:
                style.italic = true;
                break;
            case TagKind::ItalicOff:
                style.italic = false;
                break;
        }
        // The top of the stack is the colour in force: in "[FF0000]a[00FF00]b[-]c" the c is red
        // again. Bold and italic do not nest; one "[/b]" ends any number of "[b]".
        style.hasColor = !colors.empty();
        style.color = colors.empty() ? Color{} : colors.back();
        i += tag->length;
    }
    flush();
    return runs;
}

std::string StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            if (auto tag = TagAt(text, i)) {
                i += tag->length;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

size_t Utf8Next(std::string_view text, size_t i) {
    const size_t length = ValidSequence(text, i);
    return i + (length == 0 ? 1 : length);
}

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) ++count;
    return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i = Utf8Next(text, i);
    return text.substr(0, i);
}

// Walks from the front so that the last character is the one Utf8Next would count, malformed bytes
// included. The cost grows with the length of the text.
void Utf8PopBack(std::string& text) {
    size_t last = 0;
    for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) last = i;
    text.resize(text.empty() ? 0 : last);
}

std::string Utf8Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = ValidSequence(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // Tabs and line breaks are below 0x20, so they are dropped too.
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace platform::ui
