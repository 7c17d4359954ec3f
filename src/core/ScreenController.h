#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CreateInstance.h"
#include "core/StepScope.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

// What every screen controller does with its template: children by position, buttons,
// labels, inputs, boards, and delayed steps that never outlive the screen. The part that
// does not depend on the controller's type.
class ScreenBase {
  public:
    using Step = std::function<void()>;

    virtual ~ScreenBase() = default;

    // The screen's name stands in the log lines about its template.
    const std::string& ScreenName() const { return screenName; }

    // The child at the dotted index path under the screen; the screen itself for "".
    // Null without a screen, and for a path the template lacks, which is logged once.
    platform::GameObject* Child(std::string_view path) const;
    // The same under any object, for the rows a screen makes from its templates; not logged.
    static platform::GameObject* ChildOf(platform::GameObject* parent, std::string_view path);

    void SetActive(std::string_view path, bool active) const;
    // The child's label text; nothing for a child without a label.
    void SetLabel(std::string_view path, const std::string& text) const;
    static void SetLabelOn(platform::GameObject* object, const std::string& text);
    // The value of the child's text input (empty without one), writing and emptying it.
    std::string InputValue(std::string_view path) const;
    void SetInputValue(std::string_view path, std::string value) const;
    void ClearInput(std::string_view path) const;
    // Fades the child from its present alpha to the given one.
    void Fade(std::string_view path, float alpha) const;
    // Opens or closes a board through the board behaviour on that child.
    void EnableBoard(std::string_view path, bool enable) const;

    // The screen's delayed steps, routines and count-ups: Destroy drops them.
    StepScope& Steps() { return steps; }
    // Runs the step once after the seconds (scaled), on the hub, in Steps(); onStop is the
    // final state it leaves when Steps() is stopped before it ran. The handle is for
    // stopping it sooner.
    platform::RoutineHandle Delay(float seconds, Step step, Step onStop = {}) {
        return steps.Delay(seconds, std::move(step), std::move(onStop));
    }

  protected:
    explicit ScreenBase(std::string name) : screenName(std::move(name)) {}

    virtual platform::GameObject* ScreenObject() const = 0;
    // Builds the screen from the template under the UI panel; null when it cannot.
    platform::GameObject* Build(const std::string& templatePath);
    // Drops every pending step (of Steps() and of the scopes it holds) and removes the screen.
    void DestroyScreen();
    // A scope of the screen's own (a match's steps, a list's rows): the screen's end drops
    // it with Steps(). The scope is a member of the screen's controller.
    void HoldScope(StepScope& scope) { heldScopes.push_back(&scope); }
    // Called by DestroyScreen while the screen is still there, for what closing it ends
    // beyond the screen itself (the answers of its room, say).
    virtual void OnScreenClosing() {}

    void BindClick(std::string_view path, std::function<void(platform::GameObject*)> click);
    void BindChildrenClick(std::string_view path,
                           const std::function<void(platform::GameObject*)>& click);

  private:
    virtual void SetScreen(platform::GameObject* screen) = 0;

    std::string screenName;
    mutable std::set<std::string, std::less<>> reported;
    StepScope steps;
    std::vector<StepScope*> heldScopes;
};

// The base of a single-instance screen controller: ScreenBase (or a screen family's own
// base derived from it) over the controller's screen object, and buttons bound to the
// controller's own methods.
template <class T, class Base = ScreenBase>
class ScreenController : public CreateInstance<T>, public Base {
  protected:
    using Click = void (T::*)(platform::GameObject*);

    template <class... Args>
    explicit ScreenController(Args&&... args) : Base(std::forward<Args>(args)...) {}

    platform::GameObject* ScreenObject() const override { return this->m_ScreenObject.Get(); }

    // A press of the child calls the method; a missing child is logged.
    void Bind(std::string_view path, Click click) { this->BindClick(path, Caller(click)); }
    // Every child of the child calls the method, with itself.
    void BindChildren(std::string_view path, Click click) {
        this->BindChildrenClick(path, Caller(click));
    }

  private:
    std::function<void(platform::GameObject*)> Caller(Click click) {
        T* self = static_cast<T*>(this);
        return [self, click](platform::GameObject* go) { (self->*click)(go); };
    }
    void SetScreen(platform::GameObject* screen) override {
        this->m_ScreenObject = screen;
        this->m_Transf = screen ? screen->transform() : nullptr;
    }
};
