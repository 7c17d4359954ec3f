/*
 * Passes routines to the hub through one shared reference, which is read afresh on each call, so a
 * missing hub turns starting and stopping into no-ops.
 */
#include "core/HubRoutines.h"

#include <utility>

platform::RoutineHandle HubRoutines::Start(platform::Routine routine) {
    if (Hub* owner = hub.Get()) return owner->StartRoutine(std::move(routine));
    return {};
}

void HubRoutines::Stop(platform::RoutineHandle handle) {
    if (!handle.IsValid()) return;
    if (Hub* owner = hub.Get()) owner->StopRoutine(handle);
}

platform::Routine HubRoutines::DelayAction(float dTime, Action callback) {
    // The callback is a by-value parameter, so the coroutine itself keeps it alive through the
    // wait.
    co_await platform::Wait(dTime);
    if (callback) callback();
}

platform::RoutineHandle HubRoutines::StartDelayed(float dTime, Action callback) {
    return Start(DelayAction(dTime, std::move(callback)));
}
