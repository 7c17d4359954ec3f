#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform::ui {

class Label;

enum class InputType { Standard, Password };

// A one-line text field. A press on its object (which needs a TouchArea) focuses it, a
// press elsewhere unfocuses it; typed text goes to the focused one (Input). Its label
// shows the value, "*" for each character in password mode, or defaultText while the
// value is empty and the field is not focused. Tags in the value are shown as typed.
// The label shows no more than fits in the input's box (its touch area): the end of a
// longer text, so that what is being typed stays in view.
class TextInput : public Component {
  public:
    const char* TypeName() const override { return "TextInput"; }

    Ref<Label> label;         // found among the children when not set
    std::string defaultText;  // taken from the label's first text when not set
    int characterLimit = 0;   // in characters; 0: no limit
    InputType inputType = InputType::Standard;

    std::function<void()> onSubmit;           // code's callback, one slot
    std::vector<BoundMethod> submitBindings;  // template field "onSubmit"

    const std::string& value() const { return text; }
    // Cut to the character limit; shown at once.
    void SetValue(std::string value);

    bool isSelected() const;
    void SetSelected(bool selected);

    // Keyboard entry (Input calls these for the focused field): printable characters
    // only, as many as the limit leaves room for; one character off the end; submit.
    void Insert(std::string_view utf8);
    void Backspace();
    // Reports the value to onSubmit and the bindings; the focus stays.
    void Submit();

    // What the label shows, before it is cut to the box.
    std::string DisplayText() const;
    void RefreshLabel();

  protected:
    void Awake() override;

  private:
    std::string text;
};

// The value of the object's text input; empty without one.
std::string InputValueOf(const GameObject* object);
// Sets the value of the object's text input, when it has one.
void SetInputValueOf(GameObject* object, std::string value);

}  // namespace platform::ui
