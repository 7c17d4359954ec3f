#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/ui/Input.h"

namespace platform::ui {

class Sprite;

// Reports clicks on its object (which needs a TouchArea) with the object as the sender:
// first to the code's callback `onClick` (one slot: assigning replaces the earlier
// handler), then to the template's bindings. A button whose isEnabled is false reports
// nothing and its object takes no touches, which then reach what lies beneath.
//
// Sprites: the Sprite on the same object shows normalSprite; pressedSprite and
// disabledSprite, when set, replace it while pressed or disabled. With neither set the
// button never changes the sprite, so code may set the sprite's name itself.
class Button : public Component, public TouchHandler {
  public:
    const char* TypeName() const override { return "Button"; }

    std::function<void(GameObject* sender)> onClick;
    std::vector<BoundMethod> clickBindings;  // template field "onClick"
    bool isEnabled = true;
    std::string pressedSprite;
    std::string disabledSprite;

    // The normal sprite's name; setting it shows it at once unless pressed or disabled.
    const std::string& normalSprite() const { return normal; }
    void SetNormalSprite(std::string name);

    // What a click does; also for code that presses a button itself.
    void Click();

    void OnPress(bool pressed) override;
    void OnClick() override { Click(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Sprite* TargetSprite() const;
    void ShowState();

    std::string normal;
    bool pressed = false;
    bool shownDisabled = false;
    bool changedSprite = false;  // the sprite shows a state sprite of ours
};

}  // namespace platform::ui
