#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/automation/Script.h"
#include "platform/scene/Scene.h"

namespace platform::render {

// Runs a script's steps against a scene: time through the host's frame, touches and
// keys through ui::Input, dumps and screenshots to files.
class ScriptRunner {
  public:
    struct Host {
        // Steps one frame of frameSeconds (the clock, the scene, the drawing).
        std::function<void()> frame;
        double frameSeconds = 1.0 / 60;
        // Writes a PNG of the current frame; none: screenshot steps fail.
        std::function<bool(const std::filesystem::path&)> screenshot;
    };

    // Frames a drag is spread over, so that per-frame handlers see it move.
    static constexpr int kDragFrames = 10;

    ScriptRunner(Scene& scene, Host host) : scene(scene), host(std::move(host)) {}

    // Runs the steps in order and stops at the first that fails, with
    // "NAME:LINE: reason" (a missing object, no focused input, an unwritable file).
    bool Run(const Script& script, std::string& error);

  private:
    bool RunStep(const ScriptStep& step, std::string& error);

    Scene& scene;
    Host host;
};

}  // namespace platform::render
