#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"

namespace platform::render {

// The whole scene as JSON, for tests and for looking at a running client:
//   {"objects": [{"path", "name", "active", "alpha", "position": [x, y, z],
//                 "scale": [x, y, z], "color"?, "depth"?, "label"?, "sprite"?, "fill"?,
//                 "slider"?, "input"?}, ...]}
// Objects come depth first, parents before children, inactive ones included. "active" is
// the effective flag, "alpha" the final alpha of the nearest UI rect on the object or
// above (1 without one), "position" the world position and "scale" the world scale.
// "color" ("#RRGGBBAA") and "depth" are a widget's tint and draw depth, "label" the
// label's text as set (tags included), "sprite" and "fill" the sprite's name and fill
// amount (0..1), "slider" a slider's value (0..1), "input" a text input's value; a
// password input's value is shown as one "*" per character.
nlohmann::ordered_json DumpScene(const Scene& scene);
// Writes DumpScene, indented. False with the reason when the file cannot be written.
bool WriteSceneDump(const Scene& scene, const std::filesystem::path& file, std::string& error);

}  // namespace platform::render
