/*
 * Reads sprite styles from JSON files into a table by name and answers lookups from it, with a
 * grey placeholder for names it doesn't have. Load reads the root file and then those in the
 * folders below it, each through Parse. The reading helpers return false and describe the problem
 * in error, and callers put the key or part number in front. One bad entry is therefore logged and
 * left out while the rest of its file still loads.
 */
#include "platform/render/SpriteBook.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"

namespace platform::render {
namespace {

bool ReadShape(const nlohmann::json& v, Shape& out, std::string& error) {
    static const std::pair<const char*, Shape> names[] = {{"roundedBox", Shape::RoundedBox},
                                                          {"box", Shape::Box},
                                                          {"circle", Shape::Circle},
                                                          {"outline", Shape::Outline}};
    // Names match exactly, upper and lower case included. A value that isn't a string falls
    // through to the same error, and out is left unchanged.
    if (v.is_string())
        for (const auto& [name, shape] : names)
            if (v.get<std::string>() == name) {
                out = shape;
                return true;
            }
    error = "unknown shape " + v.dump() + " (roundedBox, box, circle or outline)";
    return false;
}

bool ReadNonNegative(const nlohmann::json& v, float& out, std::string& error) {
    // The type test has to come first, since get throws on a value that isn't a number.
    if (!v.is_number() || v.get<double>() < 0) {
        error = "expected a number of 0 or more, got " + v.dump();
        return false;
    }
    out = v.get<float>();
    return true;
}

// Numbers in the sprite's own units: each from 0 to 1.
bool ReadUnitNumbers(const nlohmann::json& v, std::vector<float>& out, std::string& error) {
    out.clear();
    if (v.is_array())
        for (const auto& n : v) {
            // Stopping at the first bad value leaves out shorter than v, which the size test below
            // picks up: [0.2, 3, 0.5] yields one number of three. An empty list passes, so callers
            // check the count they need.
            if (!n.is_number() || n.get<double>() < 0 || n.get<double>() > 1) break;
            out.push_back(n.get<float>());
        }
    if (!v.is_array() || out.size() != v.size()) {
        error = "expected numbers from 0 to 1, got " + v.dump();
        return false;
    }
    return true;
}

// Where a part lies: "box", "roundedBox" or "circle" with [x, y, width, height], or
// "polygon" with [x1, y1, x2, y2, ...], three corners or more.
bool ReadPlacement(const std::string& key, const nlohmann::json& value, SpritePart& part,
                   std::string& error) {
    static const std::pair<const char*, Shape> shapes[] = {
        {"box", Shape::Box}, {"roundedBox", Shape::RoundedBox}, {"circle", Shape::Circle}};
    const auto shape = std::ranges::find(shapes, key, [](const auto& s) { return s.first; });
    // Checked before the value is read, so that a misspelt key is reported as such and not as a
    // list of bad numbers.
    if (shape == std::end(shapes) && key != "polygon") {
        error = "unknown key \"" + key + "\"";
        return false;
    }
    std::vector<float> n;
    if (!ReadUnitNumbers(value, n, error)) return false;
    if (shape != std::end(shapes)) {
        // Only the count is checked here. The four numbers are each within 0 to 1, but x + width
        // may go beyond 1 and reach past the sprite's edge.
        if (n.size() != 4) {
            error = "\"" + key + "\" takes [x, y, width, height]";
            return false;
        }
        part.shape = shape->second;
        part.rect = {n[0], n[1], n[2], n[3]};
        return true;
    }
    // Three corners make six numbers, and an odd count would leave a corner without its y.
    if (n.size() < 6 || n.size() % 2 != 0) {
        error = "\"polygon\" takes three corners or more, two numbers each";
        return false;
    }
    for (size_t i = 0; i < n.size(); i += 2) part.polygon.push_back({n[i], n[i + 1]});
    return true;
}

// One part: its placement (exactly one), "color" and, for a rounded box, "radius".
bool ReadPart(const nlohmann::json& v, SpritePart& part, std::string& error) {
    if (!v.is_object()) {
        error = "expected an object";
        return false;
    }
    const TemplateContext context;
    int placements = 0;
    for (const auto& [key, value] : v.items()) {
        bool ok = false;
        if (key == "color") {
            ok = ReadField(value, part.color, context, error);
        } else if (key == "radius") {
            ok = ReadNonNegative(value, part.radius, error);
        } else {
            ok = ReadPlacement(key, value, part, error);
            ++placements;
        }
        if (!ok) return false;
    }
    // Refuses a part without a placement as well as one with several, such as a box and a circle
    // together, which would otherwise overwrite each other's shape and rect.
    if (placements != 1) {
        error = "expected one of box, roundedBox, circle or polygon";
        return false;
    }
    return true;
}

bool ReadParts(const nlohmann::json& v, std::vector<SpritePart>& parts, std::string& error) {
    if (!v.is_array()) {
        error = "expected a list of parts";
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        SpritePart part;
        std::string partError;
        if (!ReadPart(v[i], part, partError)) {
            // Parts are counted from 0 in the message. Those already read stay in parts, but the
            // failure makes ReadEntry fail too, and Parse then drops the whole style.
            error = "part " + std::to_string(i) + ": " + partError;
            return false;
        }
        parts.push_back(std::move(part));
    }
    return true;
}

// Fills in only the keys that are present; the others keep the defaults of SpriteStyle.
bool ReadEntry(const nlohmann::json& entry, SpriteStyle& style, std::string& error) {
    if (!entry.is_object()) {
        error = "expected an object";
        return false;
    }
    const TemplateContext context;
    // Remembers that the key was there, not its value, so that an explicit width of 0 is kept for
    // an outline.
    bool outlineWidthGiven = false;
    for (const auto& [key, value] : entry.items()) {
        std::string fieldError;
        bool ok = false;
        if (key == "color") {
            ok = ReadField(value, style.color, context, fieldError);
        } else if (key == "shape") {
            ok = ReadShape(value, style.shape, fieldError);
        } else if (key == "radius") {
            ok = ReadNonNegative(value, style.cornerRadius, fieldError);
        } else if (key == "outlineColor") {
            ok = ReadField(value, style.outlineColor, context, fieldError);
        } else if (key == "outlineWidth") {
            ok = ReadNonNegative(value, style.outlineWidth, fieldError);
            outlineWidthGiven = true;
        } else if (key == "glyph") {
            ok = ReadField(value, style.glyph, context, fieldError);
        } else if (key == "glyphColor") {
            ok = ReadField(value, style.glyphColor, context, fieldError);
        } else if (key == "glyphSize") {
            ok = ReadNonNegative(value, style.glyphSize, fieldError);
        } else if (key == "parts") {
            ok = ReadParts(value, style.parts, fieldError);
        } else {
            fieldError = "unknown key";
        }
        if (!ok) {
            // Messages nest on the way up, so a log line can read: "parts": part 0: unknown key
            // "size".
            error = "\"" + key + "\": " + fieldError;
            return false;
        }
    }
    // Has to wait until all keys are read, because shape and outlineWidth may come in either
    // order.
    if (style.shape == Shape::Outline && !outlineWidthGiven) style.outlineWidth = 2;
    return true;
}

}  // namespace

SpriteBook SpriteBook::Parse(std::string_view text, std::string_view source) {
    SpriteBook book;
    // The last argument turns exceptions off; text that doesn't parse comes back as a discarded
    // value, tested next.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::Error(std::string(source) +
                   ": not a JSON object; every sprite draws as a placeholder");
        return book;
    }
    for (const auto& [name, entry] : root.items()) {
        // Entries whose name starts with an underscore are skipped unread, so they can hold
        // anything without a warning.
        if (name.starts_with("_")) continue;
        SpriteStyle style;
        std::string error;
        if (ReadEntry(entry, style, error))
            book.styles.emplace(name, std::move(style));
        else
            log::Warning(std::string(source) + ": sprite '" + name + "' left out: " + error);
    }
    return book;
}

SpriteBook SpriteBook::Load() {
    const std::string text = Resources::ReadFile("sprites.json");
    // A missing or empty root file ends the loading here, before the search for area files.
    if (text.empty()) {
        log::Warning("No sprites.json in " + Resources::Root().string() +
                     ": every sprite draws as a placeholder");
        return {};
    }
    SpriteBook book = Parse(text, (Resources::Root() / "sprites.json").string());
    // Each area may keep its own sprites beside its templates (<area>/.../sprites.json),
    // read in path order; a name given twice keeps its first entry.
    std::vector<std::filesystem::path> areaFiles;
    // With an error code the directory walk doesn't throw; a failure ends the loop, and the files
    // found so far are still used.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Resources::Root(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Depth 0 is the root folder itself, whose sprites.json has been read above.
        if (it.depth() > 0 && it->path().filename() == "sprites.json" && it->is_regular_file(error))
            areaFiles.push_back(it->path());
    }
    // Directory iteration has no fixed order. Sorting makes the entry that wins for a repeated
    // name the same on every run.
    std::sort(areaFiles.begin(), areaFiles.end());
    for (const auto& file : areaFiles) {
        // ReadFile is given a path relative to the root, as with the first file, in the generic
        // form with forward slashes.
        const auto relative = std::filesystem::relative(file, Resources::Root(), error);
        SpriteBook area = Parse(Resources::ReadFile(relative.generic_string()), file.string());
        for (auto& [name, style] : area.styles) {
            // emplace leaves an existing entry alone, so the root file, loaded first, wins over
            // every area.
            if (!book.styles.emplace(name, std::move(style)).second)
                log::Warning(file.string() + ": sprite '" + name +
                             "' is named before; the first entry is kept");
        }
    }
    return book;
}

// Null means the name is unknown. Otherwise the pointer leads into the book's own table, so it
// must not outlive the book.
const SpriteStyle* SpriteBook::Find(std::string_view name) const {
    const auto it = styles.find(name);
    return it == styles.end() ? nullptr : &it->second;
}

const SpriteStyle& SpriteBook::StyleFor(std::string_view name) {
    if (const SpriteStyle* style = Find(name)) return *style;
    // The insertion succeeds only the first time a name is seen, so a sprite looked up every frame
    // is logged once.
    if (reported.emplace(name).second)
        log::Warning("Unknown sprite '" + std::string(name) + "': drawn as a placeholder");
    return Placeholder();
}

const SpriteStyle& SpriteBook::Placeholder() {
    // Built on the first call and kept until the program ends, so the reference may be held on to
    // and every book shares the one object.
    static const SpriteStyle placeholder = [] {
        SpriteStyle s;
        s.color = {0.55f, 0.55f, 0.55f, 1};
        s.shape = Shape::Box;
        s.outlineColor = {0.35f, 0.35f, 0.35f, 1};
        s.outlineWidth = 2;
        s.glyph = "?";
        s.glyphColor = {0.9f, 0.9f, 0.9f, 1};
        return s;
    }();
    return placeholder;
}

}  // namespace platform::render
