/*
 * Drives coroutines that belong to components, resuming them as their waits end. Start runs a
 * routine at once up to its first suspension; after that the update and end-of-frame phases look
 * at the recorded wait and resume the innermost suspended routine. Finish unlinks a routine and
 * frees its frame, but its state object stays in the list until Compact. The depth counter holds
 * Compact back while any call is still using the list.
 */
#include "platform/routine/RoutineRunner.h"

#include <algorithm>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace platform {
namespace {
// Waits are compared in doubles summed frame by frame; a hair of slack keeps
// Wait(2) over 120 frames of 1/60 from slipping a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Destroying the root frame also frees nested routines, because a caller's frame holds the child
// it awaits. States with an empty root have already finished.
RoutineRunner::~RoutineRunner() {
    for (auto& s : states) {
        if (s->root) {
            auto root = std::exchange(s->root, {});
            root.destroy();
        }
    }
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.handle) return {};
    if (owner == nullptr || owner->IsDestroyed() || owner->gameObject() == nullptr ||
        !owner->gameObject()->activeInHierarchy()) {
        log::Warning("Routine not started: its owner " +
                     (owner && owner->gameObject() ? "on '" + owner->gameObject()->Path() + "' "
                                                   : std::string()) +
                     "is inactive or destroyed");
        return {};
    }
    auto state = std::make_unique<detail::RoutineState>();
    state->id = nextId++;
    state->owner = owner;
    state->root = state->leaf = routine.handle;
    state->runner = this;
    routine.handle.promise().state = state.get();
    // The state owns the frame from here; clearing the handle keeps the Routine's destructor from
    // destroying it.
    routine.handle = {};
    auto* s = state.get();
    ++owner->routineCount;
    s->previousOfOwner = owner->lastRoutine;
    (owner->lastRoutine ? owner->lastRoutine->nextOfOwner : owner->firstRoutine) = s;
    owner->lastRoutine = s;
    byId[s->id] = s;
    states.push_back(std::move(state));

    // Copied before the routine runs, since Compact may free the state below. The routine may
    // already have ended when the caller receives this handle.
    const RoutineHandle handle{s->id};
    ++depth;
    Resume(s);
    --depth;
    if (depth == 0) Compact();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = byId.find(handle.id);
    if (it == byId.end()) return;
    auto* s = it->second;
    if (s->running) {
        // It is on the stack: it ends as soon as it next suspends.
        s->stopped = true;
        return;
    }
    Finish(s);
    if (depth == 0) Compact();
}

void RoutineRunner::StopAllOf(const Component* owner) {
    if (owner == nullptr || owner->routineCount == 0) return;
    // Ids first: ending a routine frees its frame, and that may stop others.
    std::vector<uint64_t> ids;
    ids.reserve(static_cast<size_t>(owner->routineCount));
    for (auto* s = owner->firstRoutine; s != nullptr; s = s->nextOfOwner) ids.push_back(s->id);
    // Keeps the nested Stop calls from compacting one by one. An id that ended in the meantime is
    // no longer in byId, and Stop ignores it.
    ++depth;
    for (uint64_t id : ids) Stop(RoutineHandle{id});
    --depth;
    if (depth == 0) Compact();
}

// A routine stopped while on the stack counts as not running, even before it suspends.
bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    auto it = byId.find(handle.id);
    return it != byId.end() && !it->second->stopped;
}

void RoutineRunner::RecordWait(detail::RoutineState* state, detail::WaitKind kind, double seconds,
                               std::function<bool()> until) {
    state->wait = kind;
    state->waitSeconds = seconds;
    state->waitStart = time.time;
    state->waitFrame = time.frameCount;
    state->until = std::move(until);
}

void RoutineRunner::ResumeUpdatePhase() {
    ++depth;
    const size_t count = states.size();  // routines started in this phase wait for the next
    // Goes by index because a resumed routine may start others, and the push can reallocate the
    // vector.
    for (size_t i = 0; i < count; ++i) {
        auto* s = states[i].get();
        if (!s->root || s->stopped || s->running) continue;
        // A wait recorded in this frame is not examined until a later one, so even Wait(0) takes a
        // frame.
        if (time.frameCount <= s->waitFrame) continue;
        bool ready = false;
        switch (s->wait) {
            case detail::WaitKind::Seconds:
                // With a wait of 2 and 1.9999999 elapsed, the limit is 1.999999 and the routine
                // resumes.
                ready = time.time - s->waitStart >= s->waitSeconds - kTimeSlack;
                break;
            case detail::WaitKind::NextFrame:
                ready = true;
                break;
            case detail::WaitKind::Until:
                ready = !s->until || s->until();
                break;
            case detail::WaitKind::EndOfFrame:
            case detail::WaitKind::None:
                break;
        }
        // The predicate may have stopped it.
        if (ready && s->root && !s->stopped) Resume(s);
    }
    --depth;
    if (depth == 0) Compact();
}

// There is no frame check here, so an EndOfFrame awaited in the update phase ends in the same
// frame. Awaiting it again during this loop waits for the next call.
void RoutineRunner::ResumeEndOfFramePhase() {
    ++depth;
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
        auto* s = states[i].get();
        if (s->root && !s->stopped && !s->running && s->wait == detail::WaitKind::EndOfFrame)
            Resume(s);
    }
    --depth;
    if (depth == 0) Compact();
}

void RoutineRunner::Resume(detail::RoutineState* s) {
    // Cleared before resuming, because the routine records its next wait from inside resume().
    s->wait = detail::WaitKind::None;
    s->until = nullptr;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    if (s->stopped || s->root.done()) Finish(s);
}

// The id is removed and root emptied before the frame is destroyed, so that a Stop called from a
// destructor in that frame finds nothing to end twice.
void RoutineRunner::Finish(detail::RoutineState* s) {
    if (!s->root) return;
    byId.erase(s->id);
    if (Component* owner = s->owner) {
        --owner->routineCount;
        (s->previousOfOwner ? s->previousOfOwner->nextOfOwner : owner->firstRoutine) =
            s->nextOfOwner;
        (s->nextOfOwner ? s->nextOfOwner->previousOfOwner : owner->lastRoutine) =
            s->previousOfOwner;
        s->previousOfOwner = s->nextOfOwner = nullptr;
    }
    s->owner = nullptr;
    ++finished;
    s->until = nullptr;
    auto root = std::exchange(s->root, {});
    root.destroy();
}

void RoutineRunner::Compact() {
    // Sweeps only when at least 64 states are finished and they make up at least half the list: 64
    // of 128 are swept, 64 of 129 are not. This spreads the cost of the pass over many routines.
    if (finished < 64 || finished * 2 < states.size()) return;
    std::erase_if(states, [](const auto& s) { return !s->root; });
    finished = 0;
}

}  // namespace platform
