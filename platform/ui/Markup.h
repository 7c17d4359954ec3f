#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace platform::ui {

// Inline markup of label texts:
//   [RRGGBB] [RRGGBBAA]  push a colour (hex digits, either case); [RRGGBB] is opaque
//   [-]                  back to the colour before the last push (nothing when none is open)
//   [b] [/b] [i] [/i]    bold and italic on and off
// Anything else in brackets ("[xyz]", "[FFF", "[12345G]") is ordinary text. A tag that is
// opened and never closed lasts to the end of the text.

// A piece of text in one style.
struct MarkupRun {
    std::string text;
    bool hasColor = false;  // false: the label's own colour
    Color color;            // the colour of the innermost open colour tag
    bool bold = false;
    bool italic = false;
};

// The text cut into runs of one style; tags are consumed, adjacent runs differ in style.
std::vector<MarkupRun> ParseMarkup(std::string_view text);

// The text without the tags that ParseMarkup consumes; every other character stays.
std::string StripTags(std::string_view text);

// UTF-8 helpers for texts typed by players. A byte that does not start a valid sequence
// counts as one character, so malformed text never stalls or reads past its end.
// The index just after the character that starts at i (i < text.size()).
size_t Utf8Next(std::string_view text, size_t i);
// Number of characters.
size_t Utf8Length(std::string_view text);
// The first `count` characters.
std::string_view Utf8Prefix(std::string_view text, size_t count);
// Removes the last character; nothing on an empty text.
void Utf8PopBack(std::string& text);
// Only whole, valid sequences of printable characters: control characters and malformed
// bytes are dropped.
std::string Utf8Printable(std::string_view text);

}  // namespace platform::ui
