/*
 * Builds one screen from a template, reaches its objects by path and tears it down again. Each
 * setter looks its child up anew through Child and keeps no pointer, so it does nothing when the
 * screen or the child is missing. Build and DestroyScreen both end in SetScreen, which decides
 * what those lookups see.
 */
#include "core/ScreenController.h"

#include <utility>

#include "core/BoardButtonController.h"
#include "core/FadeAlpha.h"
#include "core/ResourceManager.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

using platform::GameObject;

GameObject* ScreenBase::ChildOf(GameObject* parent, std::string_view path) {
    if (parent == nullptr) return nullptr;
    platform::Transform* found = platform::FindChildByPath(parent->transform(), path);
    return found ? found->gameObject() : nullptr;
}

GameObject* ScreenBase::Child(std::string_view path) const {
    GameObject* screen = ScreenObject();
    // No warning here: calls before Build or after DestroyScreen are normal and end quietly.
    if (screen == nullptr) return nullptr;
    GameObject* found = ChildOf(screen, path);
    // Once a path: a template that lacks a child would otherwise fill the log every frame.
    if (found == nullptr && reported.find(path) == reported.end()) {
        reported.emplace(path);
        platform::log::Warning(screenName + ": the template has no child " + std::string(path));
    }
    return found;
}

void ScreenBase::SetActive(std::string_view path, bool active) const {
    if (GameObject* object = Child(path)) object->SetActive(active);
}

void ScreenBase::SetLabelOn(GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<platform::ui::Label>() : nullptr)
        label->SetText(text);
}

void ScreenBase::SetLabel(std::string_view path, const std::string& text) const {
    SetLabelOn(Child(path), text);
}

std::string ScreenBase::InputValue(std::string_view path) const {
    return platform::ui::InputValueOf(Child(path));
}

void ScreenBase::SetInputValue(std::string_view path, std::string value) const {
    platform::ui::SetInputValueOf(Child(path), std::move(value));
}

void ScreenBase::ClearInput(std::string_view path) const {
    SetInputValue(path, "");
}

void ScreenBase::Fade(std::string_view path, float alpha) const {
    FadeAlpha(Child(path), alpha);
}

void ScreenBase::EnableBoard(std::string_view path, bool enable) const {
    GameObject* object = Child(path);
    if (auto* board = object ? object->GetComponent<BoardButtonController>() : nullptr)
        board->EnableBoard(enable);
}

// Assigning onClick replaces the earlier handler, so binding the same path twice does not make one
// click act twice.
void ScreenBase::BindClick(std::string_view path, std::function<void(GameObject*)> click) {
    if (GameObject* object = Child(path))
        platform::ui::EventListener::Get(object)->onClick = std::move(click);
}

// Binds the direct children present now; rows added later have no handler until this is called
// again.
void ScreenBase::BindChildrenClick(std::string_view path,
                                   const std::function<void(GameObject*)>& click) {
    GameObject* parent = Child(path);
    if (parent == nullptr) return;
    platform::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        platform::ui::EventListener::Get(t->GetChild(i)->gameObject())->onClick = click;
}

GameObject* ScreenBase::Build(const std::string& templatePath) {
    // The old screen goes first, so building twice does not leave two copies. A failed build
    // stores null, and the setters then do nothing.
    DestroyScreen();
    GameObject* screen = InstantiateOnUIPanel(templatePath);
    SetScreen(screen);
    return screen;
}

void ScreenBase::DestroyScreen() {
    // Delayed steps are dropped before the objects go, so none of them runs against a screen that
    // is being deleted.
    steps.Drop();
    for (StepScope* scope : heldScopes) scope->Drop();
    if (GameObject* screen = ScreenObject()) {
        // Called while the screen is still set, so an override can still read its children, such
        // as input values; skipped when there is no screen.
        OnScreenClosing();
        platform::Destroy(screen);
    }
    SetScreen(nullptr);
}
