#include "platform/routine/Routine.h"

#include <exception>
#include <string>

#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // No exception crosses a frame: the chain ends and the log says why.
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        log::Error("Routine ended by an unknown exception");
    }
    if (state) state->stopped = true;
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle h) {
    auto* own = h.promise().state;
    if (own == nullptr || own->runner == nullptr) return;
    own->leaf = h;
    own->runner->RecordWait(own, kind, seconds, std::move(until));
}

}  // namespace platform
