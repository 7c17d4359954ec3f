#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/render/SpriteStyle.h"

namespace platform::render {

// The styles of sprite names, read from resources/sprites.json (docs/templates.md): an
// object whose keys are sprite names (keys starting with "_" are comments) and whose
// values give colour, shape, corner radius, outline and glyph.
class SpriteBook {
  public:
    // Bad entries are logged with their name and left out; text that is not a JSON
    // object gives an empty book (logged).
    static SpriteBook Parse(std::string_view text, std::string_view source = "sprites.json");
    // <resources>/sprites.json, then every sprites.json in the folders below it (in path
    // order; a name already given keeps its first entry); an empty book (logged) when
    // the root's file is missing.
    static SpriteBook Load();

    // Null when the name has no entry.
    const SpriteStyle* Find(std::string_view name) const;
    // The style to draw a name with: its entry, else the placeholder, logged once per name.
    const SpriteStyle& StyleFor(std::string_view name);
    // A neutral grey box with a "?" on it.
    static const SpriteStyle& Placeholder();

    int size() const { return static_cast<int>(styles.size()); }

  private:
    std::map<std::string, SpriteStyle, std::less<>> styles;
    std::set<std::string, std::less<>> reported;
};

}  // namespace platform::render
