#pragma once

#include "platform/render/Renderer.h"

namespace platform::render {

// Draws nothing: the default of tests and of a client run without a window.
class HeadlessRenderer final : public Renderer {
  public:
    void Render(const Scene&) override { ++frames; }
    // There are no pixels to write: always false, logged.
    bool Screenshot(const Scene& scene, const std::filesystem::path& file) override;

    int frameCount() const { return frames; }

  private:
    int frames = 0;
};

}  // namespace platform::render
