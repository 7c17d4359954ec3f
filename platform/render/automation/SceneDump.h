#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"

namespace platform::render {

// The whole scene as JSON, for tests and for looking at a running client:
//   {"objects": [{"path", "name", "active", "alpha", "position": [x, y, z],
//                 "label"?, "sprite"?, "input"?}, ...]}
// Objects come depth first, parents before children, inactive ones included. "active" is
// the effective flag, "alpha" the final alpha of the nearest UI rect on the object or
// above (1 without one), "position" the world position. "label" is the label's text as
// set (tags included), "sprite" the sprite's name, "input" a text input's value; a
// password input's value is shown as one "*" per character.
nlohmann::ordered_json DumpScene(const Scene& scene);
// Writes DumpScene, indented. False with the reason when the file cannot be written.
bool WriteSceneDump(const Scene& scene, const std::filesystem::path& file, std::string& error);

}  // namespace platform::render
