/*
 * Reads sprite styles from JSON into a map by name and answers lookups from it. Parse handles one
 * text: it passes each entry to ReadEntry, which picks a reader by key, and an entry with any
 * error is left out as a whole while the others still load. Load starts with the root's file and
 * merges the files of the folders below it. Error texts grow on the way up: the readers name the
 * value, ReadEntry the key, and Parse the sprite and its source.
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

// Names must match exactly, including case. A value that is not a string ends in the same error as
// an unknown name, and out is then unchanged.
bool ReadShape(const nlohmann::json& v, Shape& out, std::string& error) {
    static const std::pair<const char*, Shape> names[] = {{"roundedBox", Shape::RoundedBox},
                                                          {"box", Shape::Box},
                                                          {"circle", Shape::Circle},
                                                          {"outline", Shape::Outline}};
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
    // The type is tested first, because get throws on a value that is not a number.
    if (!v.is_number() || v.get<double>() < 0) {
        error = "expected a number of 0 or more, got " + v.dump();
        return false;
    }
    out = v.get<float>();
    return true;
}

// Keys that are absent keep the defaults the style came with. Reading stops at the first bad key,
// which may leave the style half filled, so the caller must drop it on false.
bool ReadEntry(const nlohmann::json& entry, SpriteStyle& style, std::string& error) {
    if (!entry.is_object()) {
        error = "expected an object";
        return false;
    }
    const TemplateContext context;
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
        } else {
            // A misspelt key is an error and costs the whole entry; it is not skipped silently.
            fieldError = "unknown key";
        }
        if (!ok) {
            error = "\"" + key + "\": " + fieldError;
            return false;
        }
    }
    // Waits until all keys are read, since the shape may come after the width. It asks whether the
    // key was given, not what it holds: an outline without a width gets 2, while an explicit 0
    // stays 0.
    if (style.shape == Shape::Outline && !outlineWidthGiven) style.outlineWidth = 2;
    return true;
}

}  // namespace

SpriteBook SpriteBook::Parse(std::string_view text, std::string_view source) {
    SpriteBook book;
    // The last argument turns exceptions off; broken text comes back as a discarded value instead.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::Error(std::string(source) +
                   ": not a JSON object; every sprite draws as a placeholder");
        return book;
    }
    for (const auto& [name, entry] : root.items()) {
        // Skipped before its value is looked at, so a comment may hold any JSON.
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
    // An empty file counts as a missing one. The folders below are not searched in that case.
    if (text.empty()) {
        log::Warning("No sprites.json in " + Resources::Root().string() +
                     ": every sprite draws as a placeholder");
        return {};
    }
    SpriteBook book = Parse(text, (Resources::Root() / "sprites.json").string());
    // Each area may keep its own sprites beside its templates (<area>/.../sprites.json),
    // read in path order; a name given twice keeps its first entry.
    std::vector<std::filesystem::path> areaFiles;
    // With an error code the directory walk does not throw. A failure to open or advance ends it,
    // and the files found up to then are still read.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Resources::Root(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Depth 0 is the root folder itself, whose file has already been read.
        if (it.depth() > 0 && it->path().filename() == "sprites.json" && it->is_regular_file(error))
            areaFiles.push_back(it->path());
    }
    // Directories are listed in no fixed order. Sorting makes sure the same entry wins each time
    // when two files name one sprite.
    std::sort(areaFiles.begin(), areaFiles.end());
    for (const auto& file : areaFiles) {
        const auto relative = std::filesystem::relative(file, Resources::Root(), error);
        SpriteBook area = Parse(Resources::ReadFile(relative.generic_string()), file.string());
        for (auto& [name, style] : area.styles) {
            if (!book.styles.emplace(name, std::move(style)).second)
                log::Warning(file.string() + ": sprite '" + name +
                             "' is named before; the first entry is kept");
        }
    }
    return book;
}

const SpriteStyle* SpriteBook::Find(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    const auto it = styles.find(name);
    return it == styles.end() ? nullptr : &it->second;
}

const SpriteStyle& SpriteBook::StyleFor(std::string_view name) {
    if (const SpriteStyle* style = Find(name)) return *style;
    // The insertion succeeds only the first time for a name, so a sprite drawn every frame logs
    // one warning.
    if (reported.emplace(name).second)
        log::Warning("Unknown sprite '" + std::string(name) + "': drawn as a placeholder");
    return Placeholder();
}

const SpriteStyle& SpriteBook::Placeholder() {
    // Built on the first call and shared from then on, so the reference does not depend on any
    // book.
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
