// casino-client: the desktop client.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClientComponents.h"
#include "core/ClientSettings.h"
#include "core/SceneObjectManager.h"
#include "lobby/LocalNotificationManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/SoundLog.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/automation/SceneDump.h"
#include "platform/render/automation/Script.h"
#include "platform/render/automation/ScriptRunner.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiComponents.h"

namespace {

// Written by the signal handler and read between frames by the loop for runs without a script.
// volatile sig_atomic_t is the kind of variable a handler may set at any moment.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    // Nothing more is done here: the loop ends after the current frame, so the scene dump, the
    // screenshot and the shutdown in main still run outside the handler.
    stopRequested = 1;
}

constexpr int kFrameRate = 60;

struct Options {
    bool headless = false;
    // Any negative value means no limit. 0 is a real count: no frame runs, but the dump and
    // screenshot at exit are still made.
    long frames = -1;  // run until stopped
    std::string resources;
    std::string script;
    std::string dumpScene;
    std::string screenshot;
    std::string soundLog;
};

void Usage() {
    std::puts(
        "usage: casino-client [--headless] [--frames N] [--resources DIR] [--script FILE]\n"
        "                     [--dump-scene FILE] [--screenshot FILE] [--sound-log FILE]\n"
        "  --headless          run without a window (and without sound)\n"
        "  --frames N          run N frames, then exit\n"
        "  --resources DIR     read the built-in resources from DIR\n"
        "  --script FILE       run the steps of FILE on a fixed 1/60 s frame clock, then exit\n"
        "  --dump-scene FILE   at exit, write the whole scene as JSON to FILE\n"
        "  --screenshot FILE   at exit, write a PNG of the last frame (drawn offscreen)\n"
        "  --sound-log FILE    write a line to FILE for each effect and music started, with\n"
        "                      its frame\n"
        "  --config-host H     host[:port] of the remote configuration and terms text\n"
        "  --ip-country-url U  the IP-country service until the configuration names one\n"
        "  --data-dir DIR      the user's data folder (preferences, credentials)\n"
        "  --avatar-file FILE  the picture the avatar change picks (the desktop has no gallery)\n"
        "  --settings FILE     a JSON file with config_host, ip_country_url, data_dir,\n"
        "                      avatar_file\n"
        "--script runs until its last step, so it does not take --frames.");
}

// Empty when the flags read; else what is wrong with which flag.
std::string Parse(const std::vector<std::string>& args, Options& options) {
    // args holds just the flags that ClientSettings::Load left over, without the program's name,
    // so the scan starts at 0.
    const int argc = static_cast<int>(args.size());
    for (int i = 0; i < argc; ++i) {
        const std::string& arg = args[static_cast<size_t>(i)];
        // Takes the following argument whatever it looks like and moves i onto it, so the loop
        // does not read it again as a flag. At the end of the list it gives nullptr and leaves i
        // alone.
        auto next = [&]() -> const char* {
            return i + 1 < argc ? args[static_cast<size_t>(++i)].c_str() : nullptr;
        };
        // A missing value and an empty one both fail, and out then keeps its old text. The empty
        // string can therefore stand for "flag not given" in the rest of main.
        auto text = [&](std::string& out) {
            const char* v = next();
            if (!v || *v == '\0') return false;
            out = v;
            return true;
        };
        const std::string needsValue = arg + " needs a value";
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = next();
            char* end = nullptr;
            // end stops at the first character that is not part of the number: "12x" leaves it on
            // the x and is refused, "-5" is refused for its sign. With no value end stays null, so
            // !v has to be tested before *end.
            options.frames = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || options.frames < 0) return "--frames needs a count";
        } else if (arg == "--resources") {
            if (!text(options.resources)) return needsValue;
        } else if (arg == "--script") {
            if (!text(options.script)) return needsValue;
        } else if (arg == "--dump-scene") {
            if (!text(options.dumpScene)) return needsValue;
        } else if (arg == "--screenshot") {
            if (!text(options.screenshot)) return needsValue;
        } else if (arg == "--sound-log") {
            if (!text(options.soundLog)) return needsValue;
        } else {
            return "unknown flag " + arg;
        }
    }
    // A script decides the run's length itself.
    if (!options.script.empty() && options.frames >= 0) return "--script does not take --frames";
    return {};
}

// The resources folder: the one given, else $CASINO_RESOURCES, else the one beside the
// program, else (started from its build folder) the source tree's. Says which folder it
// reads when that holds no resources.
void ChooseResources(const Options& options) {
    namespace fs = std::filesystem;
    // The overloads taking an error code answer false for a path that cannot be examined, where
    // the others would throw. The code itself is not looked at.
    std::error_code error;
    // Read here just to tell whether it is set. If it is, and no --resources was given, SetRoot is
    // not called and the folder Root() reports stands.
    const char* env = std::getenv("CASINO_RESOURCES");
    if (!options.resources.empty())
        platform::Resources::SetRoot(options.resources);
    else if ((env == nullptr || *env == '\0') &&
             !fs::is_directory(platform::Resources::Root(), error))
        platform::Resources::SetRoot(CASINO_SOURCE_RESOURCES);
    // Asked again, since either SetRoot call above may have changed it.
    const fs::path root = platform::Resources::Root();
    // sprites.json serves as the sign of a resources folder. Its absence is reported on stderr,
    // but the run goes on.
    if (!fs::is_regular_file(root / "sprites.json", error))
        std::fprintf(stderr,
                     "casino-client: no resources in %s (name the folder with --resources DIR "
                     "or CASINO_RESOURCES)\n",
                     root.string().c_str());
}

// Without a display SDL falls back to a video driver that shows nothing: its name then,
// unless that driver was asked for.
const char* DisplaylessDriver() {
    // A driver named in the environment counts as asked for, even one that shows nothing, so it
    // gives nullptr. A failed SDL start gives nullptr too, and it is then left to OpenWindow to
    // fail and be reported.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((chosen && *chosen) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return driver;
    return nullptr;
}

// Window events to touches and keys. Returns false when the window was closed.
bool PumpEvents(const platform::render::SdlRenderer& window) {
    using platform::ui::Input;
    using platform::ui::KeyCode;
    // Closing the window does not cut the queue short: the remaining events are still handed on,
    // and the caller learns of it once the queue is empty.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Press(window.WindowToWorld(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, as a finger does not hover:
                // moving the mouse without a press sends nothing.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    Input::Move(window.WindowToWorld(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::Release(window.WindowToWorld(e.button.x, e.button.y));
                break;
            case SDL_TEXTINPUT:
                Input::TypeText(e.text.text);  // UTF-8
                break;
            case SDL_KEYDOWN:
                // These keys produce no SDL_TEXTINPUT event, so they are passed on separately.
                // Printable keys are ignored here, or each letter would arrive twice. Repeats of a
                // held key are not filtered, so holding Backspace keeps deleting.
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    Input::Key(KeyCode::Backspace);
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    Input::Key(KeyCode::Enter);
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace

// The exit code is 2 when the settings or flags are wrong, and 1 when something fails after that,
// be it the script, the window, the sound log or an output file.
int main(int argc, char** argv) {
    // The installation's settings first (file, then flags), then the run's own flags.
    ClientSettings settings;
    // Receives the arguments that are not settings. Parse sees just these, so a flag unknown to
    // both is reported there.
    std::vector<std::string> rest;
    if (auto error = ClientSettings::Load({argv + 1, argv + argc}, settings, rest)) {
        std::fprintf(stderr, "casino-client: %s\n", error->c_str());
        return 2;
    }
    Options options;
    if (const std::string error = Parse(rest, options); !error.empty()) {
        std::fprintf(stderr, "casino-client: %s\n", error.c_str());
        Usage();
        return 2;
    }
    // Waits until both parsers have succeeded, so a mistyped flag ends the program before any
    // setting takes effect.
    settings.Apply();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    ChooseResources(options);

    // The whole script is checked before anything starts.
    std::optional<platform::render::Script> script;
    // From here on, whether script holds a value decides the clock, the waiting between frames and
    // which loop runs.
    if (!options.script.empty()) {
        std::string error;
        script = platform::render::Script::Load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "casino-client: %s\n", error.c_str());
            return 1;
        }
    }

    // All three registrations come before BuildClientScene makes the first objects; keep any new
    // one in this group.
    platform::RegisterSceneComponents();
    platform::ui::RegisterUiComponents();
    RegisterClientComponents();

    // Scripts run on a clock that moves exactly one frame per frame, so that a run gives
    // the same scene every time.
    platform::ManualClock* scriptClock = nullptr;
    std::unique_ptr<platform::Clock> clock;
    if (script) {
        auto manual = std::make_unique<platform::ManualClock>();
        // The scene is about to own the clock, so this plain pointer is kept to advance it. It
        // stays valid as long as the scene does, and is null in runs without a script.
        scriptClock = manual.get();
        clock = std::move(manual);
    } else {
        clock = std::make_unique<platform::RealClock>();
    }
    platform::Scene scene(std::move(clock));
    // A starting value only: the frame function below reads the target again each frame, so a
    // later change takes effect at once.
    platform::Time::SetTargetFrameRate(kFrameRate);

    // SDL_MAIN_HANDLED keeps SDL from supplying its own entry point, so SDL has to be told that
    // main is ready before its first initialisation.
    SDL_SetMainReady();
    std::unique_ptr<platform::render::SdlRenderer> window;
    platform::render::HeadlessRenderer headless;
    if (!options.headless) {
        if (const char* driver = DisplaylessDriver()) {
            std::fprintf(stderr,
                         "casino-client: no display to show a window on (SDL's video driver "
                         "would be \"%s\"); set DISPLAY, or run headless: --headless --script "
                         "FILE --screenshot FILE.png (README, Automation)\n",
                         driver);
            SDL_Quit();
            return 1;
        }
        window = platform::render::SdlRenderer::OpenWindow("casino-client", 1280, 720);
        if (!window) {
            std::fprintf(stderr, "casino-client: cannot open a window (try --headless)\n");
            return 1;
        }
        // PumpEvents relies on SDL's text events, which arrive only while text input is on.
        SDL_StartTextInput();
        platform::audio::SetBackend(std::make_unique<platform::audio::SdlMixerBackend>());
    }
    // What the run plays, heard or not (headless plays into silence).
    if (!options.soundLog.empty()) {
        // SetBackend(nullptr) hands back the backend in use and the log wraps it, so sounds still
        // play while being written down. This has to follow the window block, which installs the
        // mixer.
        auto log = std::make_unique<platform::audio::SoundLog>(
            platform::audio::SetBackend(nullptr),
            [] { return static_cast<long>(platform::Time::frameCount()); });
        std::string error;
        if (!log->Open(options.soundLog, error)) {
            std::fprintf(stderr, "casino-client: %s\n", error.c_str());
            platform::audio::SetBackend(nullptr);
            window.reset();
            SDL_Quit();
            return 1;
        }
        platform::audio::SetBackend(std::move(log));
    }
    platform::render::Renderer& display =
        window ? static_cast<platform::render::Renderer&>(*window) : headless;
    // Drawing happens inside scene.Step(). The hook keeps references to display and scene, so no
    // Step may follow window.reset() at the end of main.
    scene.AddFrameHook([&] { display.Render(scene); });

    // The client: the UI root with its cameras and panel, and the hub, which starts the
    // client on the first frame and builds every screen itself.
    BuildClientScene(scene);
    // Reminders are scheduled once per run of the application.
    scene.CreateObject("LocalNotificationManager")->AddComponent<LocalNotificationManager>();

    // Screenshot files are always drawn offscreen at 1280 x 720, with or without a window.
    std::unique_ptr<platform::render::SdlRenderer> offscreen;
    // Shared by the script's screenshot steps and --screenshot. The renderer is made on first use
    // and kept for later pictures, and false covers both a renderer that could not be made and a
    // file that could not be written.
    auto screenshot = [&](const std::filesystem::path& file) {
        if (!offscreen) offscreen = platform::render::SdlRenderer::CreateOffscreen();
        return offscreen != nullptr && offscreen->Screenshot(scene, file);
    };

    using clock_type = std::chrono::steady_clock;
    auto nextFrame = clock_type::now();
    bool open = true;
    // One frame: input, time, the scene (whose hook draws), then the wait for the next
    // frame. A headless script does not wait.
    auto frame = [&] {
        // Input goes in before the step, so a press is seen by the very frame that follows it.
        // After the window is closed this frame still runs to its end.
        if (window && !PumpEvents(*window)) open = false;
        // Advancing before the step means that the first frame already sees 1/60 s, and 60 frames
        // make one second of scene time however long they really take.
        if (scriptClock) scriptClock->Advance(1.0 / kFrameRate);
        scene.Step();
        if (window || !script) {
            // A target of zero or less falls back to 60, which also keeps the division below from
            // dividing by zero.
            const int fps = platform::Time::targetFrameRate() > 0
                                ? platform::Time::targetFrameRate()
                                : kFrameRate;
            // Each deadline is counted from the last one and not from the present, so small
            // oversleeps do not add up. At 60 frames a second the step is 16666 microseconds.
            nextFrame += std::chrono::microseconds(1000000 / fps);
            const auto now = clock_type::now();
            // If a frame takes 50 ms, its deadline lies about 33 ms in the past. It is moved to
            // now, so the next frame starts at once, and without a burst of short frames to catch
            // up.
            if (nextFrame < now) nextFrame = now;  // a slow frame is not made up for
            std::this_thread::sleep_until(nextFrame);
        }
    };

    int exitCode = 0;
    if (script) {
        // The runner gets the same frame function as the loop below, so scripted and live runs
        // share one path for input, stepping and drawing.
        platform::render::ScriptRunner runner(scene, {frame, 1.0 / kFrameRate, screenshot});
        std::string error;
        if (!runner.Run(*script, error)) {
            std::fprintf(stderr, "casino-client: %s\n", error.c_str());
            // A failed script does not return here: the dump and screenshot below are still made
            // and can show the scene where it stopped.
            exitCode = 1;
        }
    } else {
        // With --frames 3, n runs through 0, 1 and 2. The stop conditions are tested between
        // frames, so a frame is never left half done.
        for (long n = 0; open && !stopRequested && (options.frames < 0 || n < options.frames); ++n)
            frame();
    }

    // The outputs are independent: a failed dump sets the exit code, and the screenshot is still
    // tried.
    if (!options.dumpScene.empty()) {
        std::string error;
        if (!platform::render::WriteSceneDump(scene, options.dumpScene, error)) {
            std::fprintf(stderr, "casino-client: %s\n", error.c_str());
            exitCode = 1;
        }
    }
    if (!options.screenshot.empty() && !screenshot(options.screenshot)) {
        std::fprintf(stderr, "casino-client: cannot write the screenshot %s\n",
                     options.screenshot.c_str());
        exitCode = 1;
    }
    // Renderers and the audio backend hold SDL resources, so they are let go before SDL_Quit. The
    // scene itself lives until main returns.
    offscreen.reset();
    platform::audio::SetBackend(nullptr);
    window.reset();
    SDL_Quit();
    return exitCode;
}
