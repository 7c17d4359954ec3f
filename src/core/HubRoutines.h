#pragma once

#include <functional>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// The hub as the core services see it, without its header: the component on which their
// frame-spanning steps run, and the one screen change a service asks of it.
class Hub : public platform::Component {
  public:
    // Disconnects, clears the UI panel and opens the loading screen again.
    virtual void BackToLogin() = 0;

  protected:
    Hub() = default;
};

// Routines started on the hub, so that they outlive the screen that started them and end
// with the hub. Before the hub has started, or once it is gone, nothing starts: the
// routine is dropped unrun and the handle is empty.
class HubRoutines {
  public:
    using Action = std::function<void()>;

    // Set by the hub at its start; reads as none once the hub is destroyed.
    static inline platform::Ref<Hub> hub;

    static platform::RoutineHandle Start(platform::Routine routine);
    // An empty handle, or one of a routine that has ended, is ignored.
    static void Stop(platform::RoutineHandle handle);

    // A step that waits dTime seconds (scaled) and then runs the callback once. Not
    // started: the caller starts it and keeps the handle.
    static platform::Routine DelayAction(float dTime, Action callback);
    // DelayAction started on the hub.
    static platform::RoutineHandle StartDelayed(float dTime, Action callback);
};
