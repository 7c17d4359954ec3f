/*
 * Counts a screenshot request as a rendered frame, then logs a warning and reports that no file
 * was written.
 */
#include "platform/render/HeadlessRenderer.h"

#include "platform/scene/Log.h"

namespace platform::render {

bool HeadlessRenderer::Screenshot(const Scene& scene, const std::filesystem::path& file) {
    Render(scene);
    log::Warning("The headless renderer draws nothing: no screenshot written to " + file.string());
    return false;
}

}  // namespace platform::render
