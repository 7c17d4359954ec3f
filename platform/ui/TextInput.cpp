#include "platform/ui/TextInput.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"

namespace platform::ui {

void TextInput::Awake() {
    if (!label && gameObject() != nullptr)
        label = gameObject()->GetComponentInChildren<Label>(true);
    if (Label* l = label.Get()) {
        if (defaultText.empty() && text.empty()) defaultText = l->text;
        l->supportEncoding = false;
    }
    RefreshLabel();
}

void TextInput::SetValue(std::string value) {
    const auto limit = static_cast<size_t>(characterLimit);
    if (characterLimit > 0 && Utf8Length(value) > limit)
        value = std::string(Utf8Prefix(value, limit));
    text = std::move(value);
    RefreshLabel();
}

bool TextInput::isSelected() const {
    return Input::Focused() == this;
}

void TextInput::SetSelected(bool selected) {
    if (selected && IsActiveAndEnabled())
        Input::SetFocus(this);
    else if (!selected && isSelected())
        Input::SetFocus(nullptr);
}

void TextInput::Insert(std::string_view utf8) {
    std::string typed = Utf8Printable(utf8);
    if (characterLimit > 0) {
        const size_t have = Utf8Length(text);
        const auto limit = static_cast<size_t>(characterLimit);
        typed = have >= limit ? std::string() : std::string(Utf8Prefix(typed, limit - have));
    }
    if (typed.empty()) return;
    text += typed;
    RefreshLabel();
}

void TextInput::Backspace() {
    if (text.empty()) return;
    Utf8PopBack(text);
    RefreshLabel();
}

void TextInput::Submit() {
    Ref<Component> self = this;
    GameObject* sender = gameObject();
    if (auto callback = onSubmit) callback();
    if (!self) return;
    const std::vector<BoundMethod> bindings = submitBindings;
    for (const auto& binding : bindings) binding.Invoke(sender);
}

std::string TextInput::DisplayText() const {
    if (text.empty()) return isSelected() ? std::string() : defaultText;
    if (inputType == InputType::Password) return std::string(Utf8Length(text), '*');
    return text;
}

void TextInput::RefreshLabel() {
    if (Label* l = label.Get()) {
        l->supportEncoding = false;
        l->text = DisplayText();
    }
}

std::string InputValueOf(const GameObject* object) {
    const auto* input = object ? object->GetComponent<TextInput>() : nullptr;
    return input ? input->value() : std::string();
}

void SetInputValueOf(GameObject* object, std::string value) {
    if (auto* input = object ? object->GetComponent<TextInput>() : nullptr)
        input->SetValue(std::move(value));
}

}  // namespace platform::ui
