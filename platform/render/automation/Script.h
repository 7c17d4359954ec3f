#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace platform::render {

// One step of an automation script (README, "Automation"):
//   advance SECONDS        run frames until that much scene time has passed
//   wait PATH              run frames until the object is there and active (servers
//                          answering over the network); fails after 10 s of real time
//   waitgone PATH          run frames until the object is gone or inactive (likewise)
//   waittext PATH TEXT     run frames until the object's label reads TEXT, the rest of the
//                          line (likewise; PATH without spaces)
//   pause SECONDS          run frames for that much real time (for what a server sends on
//                          its own timers)
//   click PATH             press and release at the object's centre
//   drag PATH DX DY        press there, move by (DX, DY) world units, release
//   type TEXT              type the rest of the line into the focused input
//   enter                  submit the focused input
//   dump FILE              write the scene dump (SceneDump.h)
//   screenshot FILE        write a PNG of the frame
//   instantiate TEMPLATE [PARENT]   build a resource template under PARENT (or as a root)
// Blank lines and lines starting with '#' are skipped.
struct ScriptStep {
    enum class Kind {
        Advance,
        Pause,
        Wait,
        WaitGone,
        WaitText,
        Click,
        Drag,
        Type,
        Enter,
        Dump,
        Screenshot,
        Instantiate
    };
    Kind kind = Kind::Advance;
    int line = 0;        // 1-based
    std::string target;  // object path, file or template
    std::string text;    // typed text; the parent path of instantiate
    double seconds = 0;
    Vector2 delta;
};

class Script {
  public:
    // Every line is checked before anything runs. None with "NAME:LINE: reason" for an
    // unknown step or bad arguments.
    static std::optional<Script> Parse(std::string_view text, std::string name, std::string& error);
    static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);

    const std::string& name() const { return scriptName; }
    const std::vector<ScriptStep>& steps() const { return stepList; }

  private:
    std::string scriptName;
    std::vector<ScriptStep> stepList;
};

}  // namespace platform::render
