#pragma once

#include <array>
#include <chrono>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/services/LocalNotifications.h"

// One reminder of a set, for the delayed service (A) or the time-span service (B).
struct Reminder {
    enum class Service { A, B };
    Service service;
    // Whole seconds; with delayUntil above it, drawn from delay up to but not including
    // delayUntil.
    long long delay;
    long long delayUntil;
    const char* title;
    const char* message;
    platform::services::SmallIcon icon;  // service B only
};

// A fixed pair of reminders, scheduled together.
struct ReminderSet {
    std::array<Reminder, 2> reminders;
};

// Schedules reminders to bring the player back. Each start picks one of the five sets at
// random and hands its two reminders to the device's notification services; nothing
// earlier is cancelled, so every start adds to what is scheduled.
class LocalNotificationManager : public platform::Component {
  public:
    const char* TypeName() const override { return "LocalNotificationManager"; }

    static inline platform::Ref<LocalNotificationManager> Instance;

    static constexpr platform::services::IconColor kSmallIconColor{0, 0.6f, 1, 1};
    static const std::array<ReminderSet, 5>& ReminderSets();

    // Schedules the set's reminders in order, without waiting for any result.
    static void Schedule(const ReminderSet& set);

  protected:
    void Awake() override;
    void Start() override;
};
