/*
 * Registers the four tween components with the template registry. RegisterTween adds the fields
 * they have in common under the given type name and returns the builder, so a kind with a field of
 * its own can chain it on, as TweenAlpha does with "target".
 */
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"

namespace platform::ui {
namespace {

// The fields every tween kind shares. Enums read as their numbers: style Once 0, Loop 1,
// PingPong 2; method Linear 0, EaseIn 1, EaseOut 2, EaseInOut 3; removeOnFinished Keep 0,
// AfterCallbacks 1, BeforeCallbacks 2.
template <class T>
ComponentRegistry::Builder<T> RegisterTween(const std::string& name) {
    auto builder = ComponentRegistry::Instance().Register<T>(name);
    // A pointer to an inherited member has the base class's type, such as float Tweener::*, even
    // when written &T::duration. The casts turn it into a pointer to a member of T, so the field
    // is tied to the type being registered.
    builder.Field("from", &T::from)
        .Field("to", &T::to)
        .Field("duration", static_cast<float T::*>(&T::duration))
        .Field("delay", static_cast<float T::*>(&T::delay))
        .Field("style", static_cast<TweenStyle T::*>(&T::style))
        .Field("method", static_cast<TweenMethod T::*>(&T::method))
        .Field("animationCurve", static_cast<AnimationCurve T::*>(&T::animationCurve))
        .Field("ignoreTimeScale", static_cast<bool T::*>(&T::ignoreTimeScale))
        .Field("removeOnFinished", static_cast<TweenRemoval T::*>(&T::removeOnFinished))
        .Field("onFinished", static_cast<std::vector<BoundMethod> T::*>(&T::onFinished));
    return builder;
}

}  // namespace

void RegisterTweenComponents() {
    RegisterTween<TweenAlpha>("TweenAlpha").Field("target", &TweenAlpha::target);
    RegisterTween<TweenPosition>("TweenPosition");
    RegisterTween<TweenScale>("TweenScale");
    RegisterTween<TweenRotation>("TweenRotation");
}

}  // namespace platform::ui
