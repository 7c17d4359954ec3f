#pragma once

#include <filesystem>

#include "platform/scene/Scene.h"

namespace platform::render {

// Draws the scene's widgets (DrawList: panels' order, alpha, tint and clipping).
class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws one frame; a window also shows it.
    virtual void Render(const Scene& scene) = 0;
    // Draws one frame and writes it as a PNG. False (logged) when nothing could be written.
    virtual bool Screenshot(const Scene& scene, const std::filesystem::path& file) = 0;
};

}  // namespace platform::render
