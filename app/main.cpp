// casino-client: the desktop client.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

struct Options {
    bool headless = false;
    long frames = -1;  // run until stopped
    std::string resources;
};

void Usage() {
    std::puts(
        "usage: casino-client [--headless] [--frames N] [--resources DIR]\n"
        "  --headless       run without a window\n"
        "  --frames N       run N frames, then exit\n"
        "  --resources DIR  read the built-in resources from DIR");
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = next();
            char* end = nullptr;
            options.frames = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || options.frames < 0) return false;
        } else if (arg == "--resources") {
            const char* v = next();
            if (!v) return false;
            options.resources = v;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options.resources.empty()) platform::Resources::SetRoot(options.resources);
    platform::RegisterSceneComponents();

    platform::Scene scene;
    platform::Time::SetTargetFrameRate(60);
    if (!options.headless) platform::log::Info("No window yet: running the scene headless");

    using clock = std::chrono::steady_clock;
    auto nextFrame = clock::now();
    for (long frame = 0; !stopRequested && (options.frames < 0 || frame < options.frames);
         ++frame) {
        scene.Step();
        const int fps =
            platform::Time::targetFrameRate() > 0 ? platform::Time::targetFrameRate() : 60;
        nextFrame += std::chrono::microseconds(1000000 / fps);
        std::this_thread::sleep_until(nextFrame);
    }
    return 0;
}
