/*
 * Runs a state machine one frame at a time and reads its states and transitions from JSON. Each
 * Update tries the transitions in list order, and only when none fires does it advance the clock
 * and follow a finished state's next. Play, transitions and next all change state through Enter,
 * which restarts the clock. The current state is held by name and looked up again on each use, so
 * no pointer into the states list is kept between calls.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace platform::ui {
namespace {

// Reads {"key": value, ...} into the members a reader knows; an unknown key is an error.
template <class Reader>
bool ReadObject(const nlohmann::json& v, std::string& error, Reader read) {
    if (!v.is_object()) {
        error = "expected an object";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        // Starts true so that a reader clears it only for a key it does not match. Such a reader
        // still returns true, since false means the value failed to read and would skip the
        // message below.
        bool known = true;
        if (!read(key, value, known)) return false;
        if (!known) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadField(const nlohmann::json& v, AnimatorState& out, const TemplateContext& ctx,
               std::string& error) {
    const bool ok =
        ReadObject(v, error, [&](const std::string& key, const nlohmann::json& value, bool& known) {
            if (key == "name") return platform::ReadField(value, out.name, ctx, error);
            if (key == "length") return platform::ReadField(value, out.length, ctx, error);
            if (key == "loop") return platform::ReadField(value, out.loop, ctx, error);
            if (key == "next") return platform::ReadField(value, out.next, ctx, error);
            known = false;
            return true;
        });
    // Tested only after a successful read, so an earlier error text is not overwritten. Omitted
    // fields keep what out already held, such as length 1 in a fresh state.
    if (ok && out.name.empty()) {
        error = "a state needs a \"name\"";
        return false;
    }
    return ok;
}

bool ReadField(const nlohmann::json& v, AnimatorTransition& out, const TemplateContext& ctx,
               std::string& error) {
    const bool ok =
        ReadObject(v, error, [&](const std::string& key, const nlohmann::json& value, bool& known) {
            if (key == "from") return platform::ReadField(value, out.from, ctx, error);
            if (key == "to") return platform::ReadField(value, out.to, ctx, error);
            if (key == "parameter") return platform::ReadField(value, out.parameter, ctx, error);
            if (key == "value") return platform::ReadField(value, out.value, ctx, error);
            known = false;
            return true;
        });
    if (ok && (out.to.empty() || out.parameter.empty())) {
        error = "a transition needs \"to\" and \"parameter\"";
        return false;
    }
    return ok;
}

// With duplicate names the first state wins. The pointer is good only until the states list
// changes.
const AnimatorState* Animator::Find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(const AnimatorState& state) {
    current = state.name;
    stateTime = 0;
}

void Animator::Play(std::string_view state) {
    const AnimatorState* found = Find(state);
    if (found == nullptr) {
        log::Warning("Animator on '" + gameObject()->name() + "' has no state '" +
                     std::string(state) + "'");
        return;
    }
    Enter(*found);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    auto it = parameters.find(parameter);
    // The lookup takes the view as it is, and a string is built only the first time a parameter is
    // set. The value then stays until the next SetBool; a transition does not use it up.
    if (it == parameters.end())
        parameters.emplace(std::string(parameter), value);
    else
        it->second = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    auto it = parameters.find(parameter);
    return it != parameters.end() && it->second;
}

float Animator::stateLength() const {
    const AnimatorState* s = Find(current);
    return s ? s->length : 0;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current);
    if (s == nullptr) return 0;
    // A state without length counts as finished, which also avoids dividing by zero.
    if (s->length <= 0) return 1;
    return stateTime / s->length;
}

void Animator::Start() {
    // Names are checked once here; at run time a transition to a missing state is skipped.
    for (const auto& t : transitions)
        for (const std::string* name : {&t.from, &t.to})
            if (!name->empty() && Find(*name) == nullptr)
                log::Warning("Animator on '" + gameObject()->name() +
                             "': a transition names the unknown state '" + *name + "'");
    for (const auto& s : states)
        if (!s.next.empty() && Find(s.next) == nullptr)
            log::Warning("Animator on '" + gameObject()->name() + "': state '" + s.name +
                         "' is followed by the unknown state '" + s.next + "'");
    // A state entered by Play before Start is kept; the default does not replace it.
    if (current.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (current.empty()) return;
    for (const auto& t : transitions) {
        // Without the test against t.to, a wildcard transition would enter its own target again
        // every frame and hold its clock at 0.
        const bool fromHere = t.from.empty() ? current != t.to : current == t.from;
        // A parameter never set reads as false, so a transition waiting for false can fire before
        // any SetBool.
        if (!fromHere || GetBool(t.parameter) != t.value) continue;
        if (const AnimatorState* to = Find(t.to)) {
            Enter(*to);
            return;  // the new state starts counting from the next frame
        }
    }
    const AnimatorState* s = Find(current);
    if (s == nullptr) return;
    stateTime += Time::deltaTime();
    if (s->loop || stateTime < s->length) return;
    // Time past the end is dropped: with length 1, a step from 0.95 to 1.05 starts the next state
    // at 0, not 0.05. With no usable next state the clock is held at the length, and transitions
    // can still leave the state on later frames.
    if (const AnimatorState* next = s->next.empty() ? nullptr : Find(s->next))
        Enter(*next);
    else
        stateTime = std::max(s->length, 0.0f);
}

}  // namespace platform::ui
