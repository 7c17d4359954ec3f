/*
 * Turns reminder requests into log lines on the desktop and into list entries in the fakes;
 * nothing here waits for the delay. The two services are replaced independently, each having its
 * own slot that is filled with a desktop object on first use. Fakes given the same list append to
 * it in turn, so a test can read the order of calls across both.
 */
#include "platform/services/LocalNotifications.h"

#include <limits>

#include "platform/scene/Log.h"

namespace platform::services {
namespace {

std::unique_ptr<DelayedNotifications>& DelayedSlot() {
    static std::unique_ptr<DelayedNotifications> service;
    return service;
}

std::unique_ptr<TimeSpanNotifications>& TimeSpanSlot() {
    static std::unique_ptr<TimeSpanNotifications> service;
    return service;
}

}  // namespace

DelayedNotifications& DelayedNotifications::Current() {
    if (!DelayedSlot()) DelayedSlot() = std::make_unique<DesktopDelayedNotifications>();
    return *DelayedSlot();
}

void DelayedNotifications::SetCurrent(std::unique_ptr<DelayedNotifications> service) {
    DelayedSlot() = std::move(service);
}

TimeSpanNotifications& TimeSpanNotifications::Current() {
    if (!TimeSpanSlot()) TimeSpanSlot() = std::make_unique<DesktopTimeSpanNotifications>();
    return *TimeSpanSlot();
}

// The previous service is destroyed here, so a reference kept from Current() must not be used
// afterwards. A null pointer makes the next Current() create a desktop service again.
void TimeSpanNotifications::SetCurrent(std::unique_ptr<TimeSpanNotifications> service) {
    TimeSpanSlot() = std::move(service);
}

const char* SmallIconName(SmallIcon icon) {
    switch (icon) {
        case SmallIcon::Bell:
            return "bell";
        case SmallIcon::Clock:
            return "clock";
        case SmallIcon::Event:
            return "event";
        case SmallIcon::Heart:
            return "heart";
        case SmallIcon::Message:
            return "message";
        case SmallIcon::Star:
            return "star";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "bell";
}

void DesktopDelayedNotifications::Initialize() {}

void DesktopDelayedNotifications::Register(long long delaySeconds, const std::string& message,
                                           const std::string& title) {
    log::Info("Reminder in " + std::to_string(delaySeconds) + " s: \"" + title + "\" - \"" +
              message + "\"");
}

int DesktopTimeSpanNotifications::Send(std::chrono::seconds delay, const std::string& title,
                                       const std::string& message, IconColor, SmallIcon smallIcon) {
    log::Info("Reminder in " + std::to_string(delay.count()) + " s: \"" + title + "\" - \"" +
              message + "\" (" + SmallIconName(smallIcon) + ")");
    // Ids run 1, 2, 3 and start at 1 again after the largest int, which avoids signed overflow.
    lastId = lastId == std::numeric_limits<int>::max() ? 1 : lastId + 1;
    return lastId;
}

void FakeDelayedNotifications::Register(long long delaySeconds, const std::string& message,
                                        const std::string& title) {
    // Title and message change places: Register takes the message first, the record the title
    // first. Both are strings, so the compiler wouldn't notice a mix-up.
    scheduled->push_back({"A", delaySeconds, title, message, {}, SmallIcon::Bell});
}

int FakeTimeSpanNotifications::Send(std::chrono::seconds delay, const std::string& title,
                                    const std::string& message, IconColor smallIconColor,
                                    SmallIcon smallIcon) {
    scheduled->push_back({"B", delay.count(), title, message, smallIconColor, smallIcon});
    // The id is the length of the list, so it counts both services when they share one: after one
    // Register, the first Send returns 2.
    return static_cast<int>(scheduled->size());
}

}  // namespace platform::services
