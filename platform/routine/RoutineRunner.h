#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Time.h"

namespace platform {

// Runs the routines of one scene. Waits are checked at two fixed points of the frame:
// after the components' Update (Wait, NextFrame, WaitUntil) and at the end of the frame
// (EndOfFrame). A wait begun in a frame is never over before the next frame, except
// EndOfFrame, which ends with the frame it was begun in.
class RoutineRunner {
  public:
    explicit RoutineRunner(const TimeState& time) : time(time) {}
    ~RoutineRunner();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const { return static_cast<int>(byId.size()); }

    void ResumeUpdatePhase();
    void ResumeEndOfFramePhase();

    // Called by the wait awaiters of the routine now running.
    void RecordWait(detail::RoutineState* state, detail::WaitKind kind, double seconds,
                    std::function<bool()> until);

  private:
    void Resume(detail::RoutineState* state);
    void Finish(detail::RoutineState* state);
    // Drops finished states once they outnumber the running ones, so that starting and
    // stopping cost O(1) amortised; only at depth 0, where no walk holds an index.
    void Compact();

    const TimeState& time;
    uint64_t nextId = 1;
    std::vector<std::unique_ptr<detail::RoutineState>> states;
    std::unordered_map<uint64_t, detail::RoutineState*> byId;  // the running ones
    size_t finished = 0;  // states of ended routines still in the list
    int depth = 0;        // nested resumes: frames are only freed at depth 0
};

}  // namespace platform
