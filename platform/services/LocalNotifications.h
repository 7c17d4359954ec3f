#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// Notifications that the device shows later, also while the application is closed. Two
// services with their own calling conventions; the client reads nothing back from either.

// Registers a notification after a delay in whole seconds, once initialised.
class DelayedNotifications {
  public:
    virtual ~DelayedNotifications() = default;
    virtual void Initialize() = 0;
    virtual void Register(long long delaySeconds, const std::string& message,
                          const std::string& title) = 0;

    // The service in use: the desktop one unless a test set another.
    static DelayedNotifications& Current();
    static void SetCurrent(std::unique_ptr<DelayedNotifications> service);
};

// The stock small icons of the time-span service.
enum class SmallIcon { Bell, Clock, Event, Heart, Message, Star };

// A colour with components from 0 to 1.
struct IconColor {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const IconColor&, const IconColor&) = default;
};

// Sends a notification after a time span, with its small icon and that icon's colour.
class TimeSpanNotifications {
  public:
    virtual ~TimeSpanNotifications() = default;
    // The notification's id.
    virtual int Send(std::chrono::seconds delay, const std::string& title,
                     const std::string& message, IconColor smallIconColor, SmallIcon smallIcon) = 0;

    static TimeSpanNotifications& Current();
    static void SetCurrent(std::unique_ptr<TimeSpanNotifications> service);
};

// The name of a stock icon as the log writes it ("bell", ..., "star").
const char* SmallIconName(SmallIcon icon);

// The desktop has no notification centre the client may rely on: each notification is
// written to the log as one line, with when it would show, for a person to read.
class DesktopDelayedNotifications final : public DelayedNotifications {
  public:
    void Initialize() override;
    void Register(long long delaySeconds, const std::string& message,
                  const std::string& title) override;
};

class DesktopTimeSpanNotifications final : public TimeSpanNotifications {
  public:
    int Send(std::chrono::seconds delay, const std::string& title, const std::string& message,
             IconColor smallIconColor, SmallIcon smallIcon) override;

  private:
    int lastId = 0;
};

// For tests: every call recorded in order.
struct ScheduledNotification {
    // "A" for the delayed service, "B" for the time-span one.
    std::string service;
    long long delaySeconds = 0;
    std::string title;
    std::string message;
    // Service B only.
    IconColor color;
    SmallIcon icon = SmallIcon::Bell;
};

// Both fakes write into one shared list, so the order across the two services shows.
using NotificationLog = std::shared_ptr<std::vector<ScheduledNotification>>;

class FakeDelayedNotifications final : public DelayedNotifications {
  public:
    explicit FakeDelayedNotifications(NotificationLog log) : scheduled(std::move(log)) {}
    void Initialize() override { ++initializations; }
    void Register(long long delaySeconds, const std::string& message,
                  const std::string& title) override;

    int initializations = 0;
    NotificationLog scheduled;
};

class FakeTimeSpanNotifications final : public TimeSpanNotifications {
  public:
    explicit FakeTimeSpanNotifications(NotificationLog log) : scheduled(std::move(log)) {}
    int Send(std::chrono::seconds delay, const std::string& title, const std::string& message,
             IconColor smallIconColor, SmallIcon smallIcon) override;

    NotificationLog scheduled;
};

}  // namespace platform::services
