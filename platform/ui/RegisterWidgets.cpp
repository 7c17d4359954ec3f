/*
 * Enters widget and input components into the shared ComponentRegistry, tying string names to
 * members, setters and methods. Label, Sprite and Texture first pass through WidgetFields for the
 * entries they have in common, then add their own on the same chain; the other types are
 * registered without it.
 */
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiComponents.h"

namespace platform::ui {
namespace {

// The fields every widget has: tint (its alpha is the widget's), depth, pivot, size.
template <class T>
ComponentRegistry::Builder<T>& WidgetFields(ComponentRegistry::Builder<T>& b) {
    // The builder's type depends on T, so the word template is needed before each call with
    // explicit type arguments; without it the < would read as less-than. Naming the value type
    // matters for inherited members: the type of &Label::color names the base class that declares
    // color, not Label.
    return b.template Field<Color>("color", &T::color)
        .template Field<int>("depth", &T::depth)
        .template Field<Pivot>("pivot", &T::pivot)
        .template Property<float>("alpha", [](T& w, float a) { w.SetAlpha(a); })
        .template Property<int>("width", [](T& w, int v) { w.SetWidth(v); })
        .template Property<int>("height", [](T& w, int v) { w.SetHeight(v); });
}

}  // namespace

void RegisterWidgetComponents() {
    auto& registry = ComponentRegistry::Instance();

    // WidgetFields takes a non-const reference, which a temporary could not bind to, so the
    // builder gets a name first. What comes back still builds a Label, so label-only fields can
    // follow.
    auto label = registry.Register<Label>("Label");
    WidgetFields(label)
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("overflow", &Label::overflow)
        .Field("alignment", &Label::alignment)
        .Field("spacingY", &Label::spacingY)
        .Field("maxLineCount", &Label::maxLineCount)
        .Field("maxWidth", &Label::maxWidth)
        .Field("supportEncoding", &Label::supportEncoding);

    auto sprite = registry.Register<Sprite>("Sprite");
    // The registered name "spriteType" stands for the member type. fillAmount goes through its
    // setter, not straight to a member.
    WidgetFields(sprite)
        .Field("spriteName", &Sprite::spriteName)
        .Field("spriteType", &Sprite::type)
        .Field("fillDirection", &Sprite::fillDirection)
        .Field("invertFill", &Sprite::invertFill)
        .Property<float>("fillAmount", [](Sprite& s, float v) { s.SetFillAmount(v); });

    auto texture = registry.Register<Texture>("Texture");
    WidgetFields(texture)
        .Field("pictureName", &Texture::pictureName)
        .Field("fillDirection", &Texture::fillDirection)
        .Field("invertFill", &Texture::invertFill)
        .Property<float>("fillAmount", [](Texture& t, float v) { t.SetFillAmount(v); });

    // "onClick" is bound to the member clickBindings. The normal sprite needs a setter call, while
    // the pressed and disabled ones are plain fields.
    registry.Register<Button>("Button")
        .Field("onClick", &Button::clickBindings)
        .Field("isEnabled", &Button::isEnabled)
        .Property<std::string>("normalSprite",
                               [](Button& b, std::string name) { b.SetNormalSprite(name); })
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("disabledSprite", &Button::disabledSprite)
        .Method("Click", &Button::Click);

    // Registered with no entries: only the type itself gets a name.
    registry.Register<EventListener>("EventListener");
    registry.Register<DragMove>("DragMove")
        .Field("target", &DragMove::target)
        .Property<bool>("enabled", [](DragMove& d, bool on) { d.SetEnabled(on); });

    registry.Register<TouchArea>("TouchArea")
        .Field("size", &TouchArea::size)
        .Field("center", &TouchArea::center)
        .Field("autoSize", &TouchArea::autoSize);

    // "onSubmit" is bound to submitBindings, and value is passed through SetValue rather than
    // written to a member.
    registry.Register<TextInput>("TextInput")
        .Field("label", &TextInput::label)
        .Field("defaultText", &TextInput::defaultText)
        .Field("characterLimit", &TextInput::characterLimit)
        .Field("inputType", &TextInput::inputType)
        .Field("onSubmit", &TextInput::submitBindings)
        .Property<std::string>("value", [](TextInput& t, std::string v) { t.SetValue(v); })
        .Method("Submit", &TextInput::Submit);

    registry.Register<TextList>("TextList")
        .Field("textLabel", &TextList::textLabel)
        .Field("paragraphHistory", &TextList::paragraphHistory)
        .Method("Clear", &TextList::Clear);
}

}  // namespace platform::ui
