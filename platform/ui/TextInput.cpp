/*
 * Keeps the typed value in `text` and shows a version derived from it in the label. SetValue,
 * Insert and Backspace change `text` and then call RefreshLabel, which takes DisplayText (the
 * value, asterisks or the default text) and cuts it to the end that fits the touch area. The value
 * is never read back from the label, which may hold only part of it. Focus is held by Input, not
 * here.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/TouchArea.h"

namespace platform::ui {
namespace {

// Space kept free between the text and each side of the box.
constexpr float kMargin = 10;

// How wide the label's text may be: from its anchor to the box's sides (the input's
// touch area), by the label's pivot column. Negative without a box.
float RoomFor(const Label& label, const GameObject& input) {
    const auto* area = input.GetComponent<TouchArea>();
    if (area == nullptr) return -1;
    const Rect box = area->LocalRect();
    const float x = input.transform()->InverseTransformPoint(label.transform()->position()).x;
    // Free space on each side of the anchor, in the input's local units. A box from -100 to 100
    // with the anchor at 20 gives left 110 and right 70; a centred label grows both ways, so it
    // gets 2 * 70 = 140.
    const float left = x - box.x - kMargin, right = box.x + box.width - kMargin - x;
    float room = 2 * std::min(left, right);
    switch (label.pivot) {
        case Pivot::TopLeft:
        case Pivot::Left:
        case Pivot::BottomLeft:
            room = right;
            break;
        case Pivot::TopRight:
        case Pivot::Right:
        case Pivot::BottomRight:
            room = left;
            break;
        default:
            break;
    }
    // A label that wraps at its own width would drop the end to a second line.
    if (label.overflow != Overflow::ResizeFreely)
        room = std::min(room, static_cast<float>(label.width()) * label.transform()->localScale.x);
    return room;
}

// The longest end of the text that fits the room, so the end being typed stays in view.
std::string FittingEnd(std::string text, const Label& label, float room) {
    const float scale = label.transform()->localScale.x;
    auto fits = [&](std::string_view part) {
        const float w =
            static_cast<float>(FontMetrics::Instance().Measure(part, label.fontSize).width);
        return w * scale <= room;
    };
    // A negative room sets no limit here, so the text comes back whole.
    if (room < 0 || fits(text)) return text;
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) starts.push_back(i);
    // Binary search over character starts, so no character is split: the end from starts[lo] is
    // too wide. With five characters of which the last three fit, hi goes 5, 2 while lo goes 0, 1,
    // and the cut is at starts[2].
    size_t lo = 0, hi = starts.size();  // the end from starts[hi] fits (the empty one does)
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(std::string_view(text).substr(starts[mid])))
            hi = mid;
        else
            lo = mid;
    }
    return hi < starts.size() ? text.substr(starts[hi]) : std::string();
}

}  // namespace

void TextInput::Awake() {
    if (!label && gameObject() != nullptr)
        label = gameObject()->GetComponentInChildren<Label>(true);
    if (Label* l = label.Get()) {
        // Has to read the label before RefreshLabel below overwrites its text.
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
        // With limit 5 and 3 characters held, "xyz" adds "xy". Testing have >= limit first keeps
        // the unsigned subtraction from wrapping.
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
    // Tells after the callback whether this component still exists; if not, the bindings are
    // skipped and no member is touched.
    Ref<Component> self = this;
    GameObject* sender = gameObject();
    // Runs a copy, so a callback that replaces onSubmit does not destroy the function being run.
    // The bindings are copied for a like reason.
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
        const GameObject* input = gameObject();
        l->text = input ? FittingEnd(DisplayText(), *l, RoomFor(*l, *input)) : DisplayText();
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
