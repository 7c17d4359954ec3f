/*
 * Turns the text of an automation script into a list of steps, without running any. Load reads a
 * file and hands its text to Parse, which cuts it into lines, takes the first word as the verb and
 * checks the arguments that verb needs. The first bad line ends the parse with a message and no
 * script, so a caller never gets part of one.
 */
#include "platform/render/automation/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform::render {
namespace {

// Returns a view into the same text, so it is valid only as long as that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Number(std::string_view text, double& out) {
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    // The whole word must be a finite number: "1.5s" stops before the end, and "nan", "inf" or
    // "1e999" fail the last test. The check for empty text is needed because strtod would then
    // stop at the end without reading anything. `out` is overwritten even on failure.
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Splits off the last word: "a b c" -> "a b", "c".
bool LastWord(std::string_view& rest, std::string_view& word) {
    // `rest` is trimmed even when there is only one word and the result is false.
    rest = Trim(rest);
    const size_t space = rest.find_last_of(" \t");
    if (space == std::string_view::npos) return false;
    word = rest.substr(space + 1);
    rest = Trim(rest.substr(0, space));
    return true;
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, std::string name, std::string& error) {
    Script script;
    script.scriptName = std::move(name);
    int lineNumber = 0;
    size_t start = 0;
    // Uses <= so that empty text and the empty piece after a final newline pass through once as a
    // blank line; empty text thus gives a script with no steps.
    while (start <= text.size()) {
        // The last line may lack a newline: find then gives npos, and min turns that into the end
        // of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Only the line's end is trimmed first: typed text keeps its inner spaces.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const size_t space = trimmed.find_first_of(" \t");
        const std::string_view verb = trimmed.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : Trim(trimmed.substr(space + 1));
        // Captures the line number by reference and returns nullopt, so each branch can report and
        // leave Parse in one statement.
        auto fail = [&](const std::string& why) {
            error = script.scriptName + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        ScriptStep step;
        step.line = lineNumber;
        if (verb == "advance") {
            step.kind = ScriptStep::Kind::Advance;
            // A missing number arrives as empty text, which Number rejects, so "advance" alone is
            // an error too.
            if (!Number(rest, step.seconds) || step.seconds < 0)
                return fail("advance needs a number of seconds (0 or more), got \"" +
                            std::string(rest) + "\"");
        } else if (verb == "pause") {
            step.kind = ScriptStep::Kind::Pause;
            if (!Number(rest, step.seconds) || step.seconds < 0 || step.seconds > 60)
                return fail("pause needs a number of seconds (0 to 60), got \"" +
                            std::string(rest) + "\"");
        } else if (verb == "wait" || verb == "waitgone") {
            step.kind = verb == "wait" ? ScriptStep::Kind::Wait : ScriptStep::Kind::WaitGone;
            if (rest.empty()) return fail(std::string(verb) + " needs the path of an object");
            // Copied into the step's own string, as the script outlives the text being parsed. The
            // path is the whole rest of the line and may hold spaces.
            step.target = rest;
        } else if (verb == "waittext") {
            step.kind = ScriptStep::Kind::WaitText;
            // The first blank ends the path, which is why it cannot hold spaces here. `rest` is
            // already trimmed, so a blank found inside it means that some text follows.
            const size_t gap = rest.find_first_of(" \t");
            if (gap == std::string_view::npos)
                return fail("waittext needs the path of an object and the text its label awaits");
            step.target = rest.substr(0, gap);
            step.text = Trim(rest.substr(gap));
        } else if (verb == "click") {
            step.kind = ScriptStep::Kind::Click;
            if (rest.empty()) return fail("click needs the path of an object");
            step.target = rest;
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            std::string_view path = rest, dy, dx;
            double x = 0, y = 0;
            // Words are taken from the end, DY before DX, so the path may hold spaces: "UIRoot/My
            // Panel 10 -5" gives -5, then 10, then "UIRoot/My Panel".
            if (!LastWord(path, dy) || !LastWord(path, dx) || path.empty() || !Number(dx, x) ||
                !Number(dy, y))
                return fail("drag needs a path and two numbers: drag PATH DX DY");
            step.target = path;
            step.delta = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "type") {
            step.kind = ScriptStep::Kind::Type;
            // Everything after "type " is the text, spaces included.
            const size_t at = line.find("type") + 4;
            // Cut from the untrimmed line, with just one separator dropped, so further spaces
            // belong to the text: "type  hi " types " hi ". The first "type" in the line is the
            // verb, since only blanks can stand before it.
            step.text = at < line.size() ? std::string(line.substr(at + 1)) : std::string();
            if (step.text.empty()) return fail("type needs the text to type");
        } else if (verb == "enter") {
            step.kind = ScriptStep::Kind::Enter;
            if (!rest.empty()) return fail("enter takes nothing after it");
        } else if (verb == "dump" || verb == "screenshot") {
            step.kind = verb == "dump" ? ScriptStep::Kind::Dump : ScriptStep::Kind::Screenshot;
            if (rest.empty()) return fail(std::string(verb) + " needs a file name");
            step.target = rest;
        } else if (verb == "instantiate") {
            step.kind = ScriptStep::Kind::Instantiate;
            // The template path ends at the first blank, while the parent path after it may hold
            // spaces. Without a parent, `text` stays empty.
            const size_t gap = rest.find_first_of(" \t");
            step.target = rest.substr(0, gap);
            if (gap != std::string_view::npos) step.text = Trim(rest.substr(gap));
            if (step.target.empty()) return fail("instantiate needs a template path");
        } else {
            return fail("unknown step \"" + std::string(verb) + "\"");
        }
        script.stepList.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return script;
}

// Read in binary, so Windows line ends reach Parse, which strips the '\r'. The file's path becomes
// the script's name and so starts each parse error, as in "PATH:3: reason".
std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit of `text`, but str() still gives an empty string, which
    // parses to a script without steps.
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

}  // namespace platform::render
