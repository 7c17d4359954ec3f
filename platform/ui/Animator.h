#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform::ui {

// A named state of an animator: how long one pass lasts, whether it repeats, and the state
// that follows when a pass that does not repeat ends (none: it stays at its end).
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;
};

// Moves from one state to another while a bool parameter has the given value. An empty
// `from` means any state other than `to`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

// A state machine of named states driven by code (Play) and by bool parameters
// (SetBool). Time runs on the scene's scaled time while the component is active.
class Animator : public Component {
  public:
    const char* TypeName() const override { return "Animator"; }

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // entered when the component starts, if set

    // Enters the state from its beginning; an unknown name is logged and changes nothing.
    void Play(std::string_view state);
    void SetBool(std::string_view parameter, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view parameter) const;

    // Empty before any state was entered.
    const std::string& currentState() const { return current; }
    bool IsInState(std::string_view state) const { return current == state; }
    // Time in the current state over its length: 1 at the end of the first pass (a
    // repeating state goes on counting: 2.5 is half way through the third pass).
    float normalizedTime() const;
    // Length of the current state; 0 when none.
    float stateLength() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    const AnimatorState* Find(std::string_view name) const;
    void Enter(const AnimatorState& state);

    std::map<std::string, bool, std::less<>> parameters;
    std::string current;
    float stateTime = 0;
};

bool ReadField(const nlohmann::json& v, AnimatorState& out, const TemplateContext& ctx,
               std::string& error);
bool ReadField(const nlohmann::json& v, AnimatorTransition& out, const TemplateContext& ctx,
               std::string& error);

}  // namespace platform::ui
