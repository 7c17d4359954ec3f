/*
 * Puts Listener and its Finished method into the shared component registry under the names that
 * bindings use.
 */
#include "tests/platform/ui/tween/TweenTestSupport.h"

#include "platform/resources/ComponentRegistry.h"

namespace tween_test {

void RegisterListener() {
    platform::ComponentRegistry::Instance()
        .Register<Listener>("TweenTestListener")
        .Method("Finished", &Listener::Finished);
}

}  // namespace tween_test
