/*
 * Routes pointer and keyboard events to components of the active scene, all through one shared
 * TouchState. Press picks the topmost touchable area and moves the focus, Move turns a long enough
 * movement into a drag, and Finish closes the touch in a fixed order of calls. Methods that use
 * the touch or the focus go through Sync first, so nothing carries over from one scene to the
 * next. Handlers run inside these calls and may change the scene, so objects are kept as Ref and
 * looked up again before use.
 */
#include "platform/ui/Input.h"

#include <cmath>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/Widget.h"

namespace platform::ui {
namespace {

// Below this a widget counts as invisible: faded boards neither show nor block.
constexpr float kInvisibleAlpha = 0.001f;

// pressPoint stays fixed for the threshold test, while lastPoint advances with each drag step.
struct TouchState {
    Scene* scene = nullptr;
    bool pressing = false;
    bool dragging = false;
    Ref<GameObject> pressed;
    Ref<GameObject> dragTarget;
    Vector2 pressPoint, lastPoint, current;
    Ref<TextInput> focused;
};

TouchState& State() {
    static TouchState state;
    return state;
}

// The state belongs to one scene; a new scene starts clean.
TouchState& Sync() {
    TouchState& s = State();
    if (Scene* active = Scene::Active(); active != s.scene) {
        // The old scene's touch and focus are dropped without OnPress(false) or OnDragEnd.
        s = {};
        s.scene = active;
    }
    return s;
}

bool Touchable(const TouchArea& area, Vector2 world) {
    if (!area.IsActiveAndEnabled()) return false;
    const GameObject* object = area.gameObject();
    if (const UIRect* rect = FindInParents<UIRect>(object);
        rect && rect->FinalAlpha() < kInvisibleAlpha)
        return false;
    // Only a Button that is itself an enabled component can block here; with the component off,
    // isEnabled is not looked at.
    if (const Button* button = object->GetComponent<Button>();
        button && button->enabled() && !button->isEnabled)
        return false;
    if (const Panel* panel = Panel::Of(object); panel && !panel->IsVisible(world)) return false;
    return area.Contains(world);
}

// The panel depth outweighs any 32-bit widget depth: panel 1 with widget -5 gives 4294967291,
// above panel 0 with widget 1000, which gives 1000.
long long TouchOrder(const TouchArea& area) {
    const Panel* panel = Panel::Of(area.gameObject());
    const Widget* widget = FindInParents<Widget>(area.gameObject());
    const long long panelDepth = panel ? panel->depth : 0;
    return panelDepth * (1LL << 32) + (widget ? widget->depth : 0);
}

// Handlers are collected before any is called: a handler may add or destroy components.
std::vector<Ref<Component>> HandlersOn(const GameObject* object, bool dragOnly) {
    std::vector<Ref<Component>> found;
    if (object == nullptr || object->IsDestroyed()) return found;
    for (const auto& c : object->AllComponents()) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        const auto* handler = dynamic_cast<const TouchHandler*>(c.get());
        if (handler == nullptr || (dragOnly && !handler->ReceivesDrag())) continue;
        found.emplace_back(c.get());
    }
    return found;
}

// Each handler is checked again just before its call, since an earlier one in the list may have
// destroyed or disabled it.
template <class F>
void Deliver(const std::vector<Ref<Component>>& handlers, F&& call) {
    for (const auto& ref : handlers) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<TouchHandler*>(c)) call(*handler);
    }
}

// Objects whose drag handlers are all inactive are passed over, so the search goes on to the
// parent.
GameObject* FindDragTarget(GameObject* touched) {
    for (Transform* t = touched ? touched->transform() : nullptr; t != nullptr; t = t->parent())
        if (!HandlersOn(t->gameObject(), true).empty()) return t->gameObject();
    return nullptr;
}

// Ends the touch: drag end, then press(false), then the click when it is one.
void Finish(TouchState& s, Vector2 world, bool mayClick) {
    GameObject* target = s.pressed.Get();
    const bool wasDragging = s.dragging;
    GameObject* dragTarget = s.dragTarget.Get();
    // Cleared first, so a handler that starts another touch finds none in progress.
    s.pressing = false;
    s.dragging = false;
    s.pressed = nullptr;
    s.dragTarget = nullptr;
    // Tested again after each round of handlers, which may destroy the pressed object.
    Ref<GameObject> keep = target;
    if (wasDragging && dragTarget)
        Deliver(HandlersOn(dragTarget, true), [](TouchHandler& h) { h.OnDragEnd(); });
    if (!keep) return;
    Deliver(HandlersOn(keep.Get(), false), [](TouchHandler& h) { h.OnPress(false); });
    // Once a drag has begun there is no click, even if nothing took the drag or the pointer came
    // back.
    if (!mayClick || wasDragging || !keep) return;
    // Tested afresh after OnPress(false), so an object those handlers hid or covered gets no
    // click.
    const TouchArea* hit = Input::HitTest(world);
    if (hit && hit->gameObject() == keep.Get())
        Deliver(HandlersOn(keep.Get(), false), [](TouchHandler& h) { h.OnClick(); });
}

}  // namespace

TouchArea* Input::HitTest(Vector2 world) {
    Scene* scene = Scene::Active();
    if (scene == nullptr) return nullptr;
    TouchArea* best = nullptr;
    long long bestOrder = 0;
    for (int i = 0; i < scene->rootCount(); ++i) {
        for (TouchArea* area : scene->GetRoot(i)->GetComponentsInChildren<TouchArea>()) {
            if (!Touchable(*area, world)) continue;
            const long long order = TouchOrder(*area);
            // The null check lets the first candidate win even when its order is negative.
            if (best == nullptr || order >= bestOrder) {  // later in the hierarchy wins ties
                best = area;
                bestOrder = order;
            }
        }
    }
    return best;
}

void Input::Press(Vector2 world) {
    TouchState& s = Sync();
    if (s.pressing) Finish(s, s.current, false);  // a second press ends the first, no click
    s.current = world;
    // Comes after Finish, whose handlers may have changed what lies under the point.
    TouchArea* hit = HitTest(world);
    GameObject* target = hit ? hit->gameObject() : nullptr;

    TextInput* input = target ? target->GetComponent<TextInput>() : nullptr;
    SetFocus(input && input->IsActiveAndEnabled() ? input : nullptr);

    // Set before delivery, so a handler calling Pressed or CurrentPoint sees this touch. A press
    // on nothing also counts as pressing, with no target.
    s.pressing = true;
    s.dragging = false;
    s.pressed = target;
    s.dragTarget = nullptr;
    s.pressPoint = s.lastPoint = world;
    if (target) Deliver(HandlersOn(target, false), [](TouchHandler& h) { h.OnPress(true); });
}

void Input::Move(Vector2 world) {
    TouchState& s = Sync();
    s.current = world;
    if (!s.pressing) return;
    GameObject* target = s.pressed.Get();
    if (target == nullptr) return;
    if (!s.dragging) {
        const float dx = world.x - s.pressPoint.x, dy = world.y - s.pressPoint.y;
        // From a press at (0, 0), a move to (5, 5) is about 7.07 and stays a press; (6, 6) is
        // about 8.49 and starts the drag with delta (6, 6), as lastPoint is still the press point.
        if (std::sqrt(dx * dx + dy * dy) <= dragThreshold) return;
        s.dragging = true;
        s.dragTarget = FindDragTarget(target);
        if (GameObject* d = s.dragTarget.Get())
            Deliver(HandlersOn(d, true), [](TouchHandler& h) { h.OnDragStart(); });
    }
    const Vector2 delta{world.x - s.lastPoint.x, world.y - s.lastPoint.y};
    s.lastPoint = world;
    // Read again, because OnDragStart may have ended the touch.
    if (GameObject* d = s.dragTarget.Get())
        Deliver(HandlersOn(d, true), [delta](TouchHandler& h) { h.OnDrag(delta); });
}

void Input::Release(Vector2 world) {
    TouchState& s = Sync();
    s.current = world;
    if (s.pressing) Finish(s, world, true);
}

void Input::TypeText(std::string_view utf8) {
    if (TextInput* input = Focused()) input->Insert(utf8);
}

void Input::Key(KeyCode key) {
    TextInput* input = Focused();
    if (input == nullptr) return;
    switch (key) {
        case KeyCode::Backspace:
            input->Backspace();
            break;
        case KeyCode::Enter:
            input->Submit();
            break;
        case KeyCode::Tab:
            break;
    }
}

GameObject* Input::Pressed() {
    TouchState& s = Sync();
    return s.pressing ? s.pressed.Get() : nullptr;
}

Vector2 Input::CurrentPoint() {
    return Sync().current;
}

// True past the threshold even when no object takes the drag.
bool Input::IsDragging() {
    TouchState& s = Sync();
    return s.pressing && s.dragging;
}

TextInput* Input::Focused() {
    TouchState& s = Sync();
    TextInput* input = s.focused.Get();
    if (input != nullptr && !input->IsActiveAndEnabled()) {
        // Cleared directly, so no RefreshLabel runs, and showing the input again does not bring
        // the focus back.
        s.focused = nullptr;  // a hidden input loses the focus
        return nullptr;
    }
    return input;
}

void Input::SetFocus(TextInput* input) {
    TouchState& s = Sync();
    Ref<TextInput> previous = s.focused;
    if (previous.Get() == input) return;
    // Stored before the refreshes, so a label that asks Focused already gets the new input.
    s.focused = input;
    if (previous) previous->RefreshLabel();
    if (input) input->RefreshLabel();
}

// Each axis scales on its own: in a 640 x 360 window, pixel (160, 90) becomes (-320, 180). A size
// of zero or less falls back to 1280 or 720, which avoids dividing by zero.
Vector2 Input::ScreenToWorld(Vector2 pixel, Vector2 windowSize) {
    const float w = windowSize.x > 0 ? windowSize.x : 1280;
    const float h = windowSize.y > 0 ? windowSize.y : 720;
    return {pixel.x * 1280 / w - 640, 360 - pixel.y * 720 / h};
}

// Calls no handlers; the scene is cleared too, so the next Sync takes up the active one.
void Input::Reset() {
    State() = {};
}

}  // namespace platform::ui
