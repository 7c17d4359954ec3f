/*
 * Plays a parsed script against a live scene by turning its steps into frames, input events and
 * files. Run hands the steps to RunStep one at a time, and a false result ends the script with the
 * reason given in the error string. Steps that let time pass do so by calling host.frame, so the
 * scene moves on only inside them; a click, a key or an instantiation returns without running a
 * frame. Objects are looked up by path when a step needs them, and no pointer is kept from one
 * step to the next.
 */
#include "platform/render/automation/ScriptRunner.h"

#include <chrono>
#include <thread>

#include <cmath>

#include "platform/render/automation/ObjectPath.h"
#include "platform/render/automation/SceneDump.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/Widget.h"

namespace platform::render {
namespace {

// Where a script touches an object: the centre of its touch area, else of its widget,
// else its position.
Vector2 TouchPoint(const GameObject& object) {
    if (const auto* area = object.GetComponent<ui::TouchArea>()) return area->WorldCenter();
    if (const auto* widget = object.GetComponent<ui::Widget>()) {
        const Rect r = widget->LocalRect();
        // The rect is in the widget's own space, so its centre goes through the transform: x = -20
        // with width 100 gives local x 30 before scaling and moving.
        const Vector3 w =
            object.transform()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        return {w.x, w.y};
    }
    const Vector3 p = object.transform()->position();
    return {p.x, p.y};
}

// A touch that lands on something else (a mask above it) still goes there, as a finger
// would; the log says so, which helps when a script does not do what it should.
void NoteCover(const GameObject& object, Vector2 at, const std::string& where) {
    const ui::TouchArea* hit = ui::Input::HitTest(at);
    // The null test matters: with nothing hit and an object that has no touch area, both sides
    // would be null and compare equal, and the miss would go unlogged.
    if (hit != nullptr && hit == object.GetComponent<ui::TouchArea>()) return;
    log::Info(where + ": the touch at " + object.Path() + " lands on " +
              (hit ? hit->gameObject()->Path() : std::string("nothing")));
}

}  // namespace

bool ScriptRunner::Run(const Script& script, std::string& error) {
    for (const ScriptStep& step : script.steps()) {
        // The caller's error is written only on failure; a run that succeeds, or an empty script,
        // leaves it as it was.
        std::string why;
        if (!RunStep(step, why)) {
            error = script.name() + ":" + std::to_string(step.line) + ": " + why;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string& error) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Advance: {
            // Rounds up to whole frames: at 1/60 s, 0.11 s is 6.6 and runs 7. The small
            // subtraction keeps a quotient that rounding pushed just above 6 from costing a
            // seventh frame.
            const double frames = std::ceil(step.seconds / host.frameSeconds - 1e-6);
            for (long i = 0; i < static_cast<long>(frames); ++i) host.frame();
            return true;
        }
        case Kind::Pause: {
            // Measured on the real clock, so the number of frames varies with the machine; zero
            // seconds runs none.
            const auto end =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(step.seconds);
            while (std::chrono::steady_clock::now() < end) {
                host.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return true;
        }
        case Kind::Wait:
        case Kind::WaitGone:
        case Kind::WaitText: {
            // Real time, not frames: what is awaited comes over the network.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            const bool wantShown = step.kind != Kind::WaitGone;
            for (;;) {
                // Looked up again on each pass, since a frame may create or destroy the object.
                const GameObject* object = FindObject(scene, step.target);
                const bool shown = object != nullptr && object->activeInHierarchy();
                // The label's text must match exactly, and an inactive object counts too, as shown
                // is not consulted here.
                if (step.kind == Kind::WaitText) {
                    const auto* label = object ? object->GetComponent<ui::Label>() : nullptr;
                    if (label && label->text == step.text) return true;
                } else if (shown == wantShown) {
                    return true;
                }
                // Tested after the condition, so the last frame's outcome still counts and a
                // condition already met costs no frame.
                if (std::chrono::steady_clock::now() >= end) {
                    error = "waited 10 s for " + step.target +
                            (step.kind == Kind::WaitText ? " to read \"" + step.text + "\"" : "");
                    return false;
                }
                host.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        case Kind::Click:
        case Kind::Drag: {
            const GameObject* object = FindObject(scene, step.target);
            if (object == nullptr) {
                error = "no object at " + step.target;
                return false;
            }
            // Taken once, before any frame runs: the drag follows this fixed path even if the
            // object moves or is destroyed meanwhile.
            const Vector2 from = TouchPoint(*object);
            NoteCover(*object, from, step.kind == Kind::Click ? "click" : "drag");
            ui::Input::Press(from);
            if (step.kind == Kind::Drag) {
                for (int i = 1; i <= kDragFrames; ++i) {
                    // Runs from 0.1 to 1, so a delta of 50 moves 5 per frame and the last move
                    // reaches the release point. The cast avoids integer division.
                    const float t = static_cast<float>(i) / kDragFrames;
                    ui::Input::Move({from.x + step.delta.x * t, from.y + step.delta.y * t});
                    host.frame();
                }
            }
            // Clicks add delta as well, so one ends where it was pressed only when delta is zero.
            ui::Input::Release({from.x + step.delta.x, from.y + step.delta.y});
            return true;
        }
        case Kind::Type:
        case Kind::Enter:
            if (ui::Input::Focused() == nullptr) {
                error = "no text input has the focus (click one first)";
                return false;
            }
            if (step.kind == Kind::Type)
                ui::Input::TypeText(step.text);
            else
                ui::Input::Key(ui::KeyCode::Enter);
            return true;
        case Kind::Dump:
            return WriteSceneDump(scene, step.target, error);
        case Kind::Screenshot:
            // Calling an empty std::function would throw, so this is tested first.
            if (!host.screenshot) {
                error = "screenshots are not available here";
                return false;
            }
            if (!host.screenshot(step.target)) {
                error = "cannot write the screenshot " + step.target;
                return false;
            }
            return true;
        case Kind::Instantiate: {
            GameObject* parent = nullptr;
            // An empty text skips the lookup, so a null parent past this point means that none was
            // asked for, not that it was missing.
            if (!step.text.empty() && (parent = FindObject(scene, step.text)) == nullptr) {
                error = "no object at " + step.text;
                return false;
            }
            const auto source = Resources::Load(step.target);
            if (!source) {
                error = "cannot load the template " + step.target;
                return false;
            }
            if (Instantiate(*source, parent ? parent->transform() : nullptr) == nullptr) {
                error = "cannot build the template " + step.target;
                return false;
            }
            return true;
        }
    }
    // Reached only by a kind that has no case above; error is then left empty.
    return false;
}

}  // namespace platform::render
