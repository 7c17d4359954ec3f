// The desktop's notification services write each reminder to the log for a person to
// read; the services in use are the desktop ones until a test sets others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/services/LocalNotifications.h"

using namespace platform::services;

namespace {

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so it must
// not be copied or moved while installed.
struct LogCapture {
    LogCapture() {
        previous = platform::log::SetSink(
            [this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Puts the previous sink back even when a failed ASSERT leaves the test early.
    ~LogCapture() { platform::log::SetSink(previous); }
    std::vector<std::string> lines;
    platform::log::Sink previous;
};

TEST(DesktopNotifications, EachReminderIsOneLogLineWithItsDelayTextsAndIcon) {
    LogCapture capture;
    DesktopDelayedNotifications delayed;
    // Adds no line of its own, as the exact list compared below shows.
    delayed.Initialize();
    // Register takes the message before the title, while Send takes the title first; the log line
    // shows the title first for both.
    delayed.Register(86400, "Vào game ngay!", "Nhiệm vụ");
    DesktopTimeSpanNotifications timed;
    const int first = timed.Send(std::chrono::seconds(172800), "Báo danh", "Nhận quà",
                                 IconColor{0, 0.6f, 1, 1}, SmallIcon::Clock);
    const int second = timed.Send(std::chrono::seconds(1), "t", "m", {}, SmallIcon::Star);
    // Each Send returns its own identifier, so two reminders can be told apart.
    EXPECT_NE(first, second);
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"Reminder in 86400 s: \"Nhiệm vụ\" - \"Vào game ngay!\"",
                                        "Reminder in 172800 s: \"Báo danh\" - \"Nhận quà\" (clock)",
                                        "Reminder in 1 s: \"t\" - \"m\" (star)"}));
}

TEST(DesktopNotifications, TheDesktopServicesServeUntilATestSetsOthers) {
    EXPECT_NE(dynamic_cast<DesktopDelayedNotifications*>(&DelayedNotifications::Current()),
              nullptr);
    EXPECT_NE(dynamic_cast<DesktopTimeSpanNotifications*>(&TimeSpanNotifications::Current()),
              nullptr);
    // Both fakes append to this one list, which shows the order of calls across the two services.
    // Shared ownership keeps it readable whichever fake goes first.
    auto log = std::make_shared<std::vector<ScheduledNotification>>();
    DelayedNotifications::SetCurrent(std::make_unique<FakeDelayedNotifications>(log));
    TimeSpanNotifications::SetCurrent(std::make_unique<FakeTimeSpanNotifications>(log));
    DelayedNotifications::Current().Register(5, "m", "t");
    TimeSpanNotifications::Current().Send(std::chrono::seconds(6), "t2", "m2", {},
                                          SmallIcon::Heart);
    ASSERT_EQ(log->size(), 2u);
    // The service field tells which fake wrote an entry: "A" for the delayed service, "B" for the
    // time span one.
    EXPECT_EQ((*log)[0].service, "A");
    EXPECT_EQ((*log)[1].service, "B");
    // Each service has its own current object, so both have to be reset.
    DelayedNotifications::SetCurrent(nullptr);
    TimeSpanNotifications::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<DesktopDelayedNotifications*>(&DelayedNotifications::Current()),
              nullptr);
}

}  // namespace
