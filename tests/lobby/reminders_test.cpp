// The reminders scheduled at each start: one of five sets, drawn at random, handed to the
// device's two notification services with its texts, delays and small icons.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "lobby/LocalNotificationManager.h"
#include "platform/scene/Random.h"
#include "platform/services/LocalNotifications.h"
#include "tests/support/TestClient.h"

using platform::services::ScheduledNotification;
using platform::services::SmallIcon;

namespace {

// In seconds, the unit of delaySeconds.
constexpr long long kDay = 86400;

// Both services are replaced by fakes that write to one shared log, so the tests can check the
// order across the two services as well as the content.
class Reminders : public ::testing::Test {
  protected:
    void SetUp() override {
        auto delayed = std::make_unique<platform::services::FakeDelayedNotifications>(log);
        // The service takes ownership in the next line, so a plain pointer is kept for reading the
        // initialization count. It is valid until TearDown replaces the service.
        delayedFake = delayed.get();
        platform::services::DelayedNotifications::SetCurrent(std::move(delayed));
        platform::services::TimeSpanNotifications::SetCurrent(
            std::make_unique<platform::services::FakeTimeSpanNotifications>(log));
        client.Frame();
    }
    // The random source and the two services are set process-wide, so they are taken back here;
    // otherwise later tests would draw from this test's queue.
    void TearDown() override {
        platform::Random::SetSource({});
        platform::services::DelayedNotifications::SetCurrent(nullptr);
        platform::services::TimeSpanNotifications::SetCurrent(nullptr);
    }
    // The random numbers the next draws take, in order.
    void Draws(std::vector<double> values) {
        // Shared because the lambda outlives this call and may be copied; the copies must go on
        // taking from the same queue. Once it is empty, further draws give 0.0.
        auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
        platform::Random::SetSource([queue] {
            if (queue->empty()) return 0.0;
            const double v = queue->front();
            queue->pop_front();
            return v;
        });
    }
    // A start of the component, as the scene that carries it gives one.
    void StartManager() {
        client.scene().CreateObject("Reminders")->AddComponent<LocalNotificationManager>();
        client.Frame();
    }

    // Created with the fixture, so it exists when SetUp hands it to both fakes.
    platform::services::NotificationLog log =
        std::make_shared<std::vector<ScheduledNotification>>();
    platform::services::FakeDelayedNotifications* delayedFake = nullptr;
    testing_support::TestClient client;
};

// Holds bare pointers, so the strings behind them must outlive the table that uses them.
struct Expected {
    const char* service;
    long long delay;
    const char* title;
    const char* message;
    SmallIcon icon;  // service B only
};

// The size check must be an ASSERT, since the loop indexes got by the size of want. It leaves this
// helper only; the calling test goes on with its next set.
void ExpectScheduled(const std::vector<ScheduledNotification>& got,
                     const std::vector<Expected>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& g = got[i];
        const auto& w = want[i];
        EXPECT_EQ(g.service, w.service) << what << " #" << i;
        EXPECT_EQ(g.delaySeconds, w.delay) << what << " #" << i;
        EXPECT_EQ(g.title, w.title) << what << " #" << i;
        EXPECT_EQ(g.message, w.message) << what << " #" << i;
        // The icon and color are compared for service B alone. The Bell in the "A" entries of the
        // table merely fills the field.
        if (g.service == "B") {
            EXPECT_EQ(g.icon, w.icon) << what << " #" << i;
            EXPECT_EQ(g.color, (platform::services::IconColor{0, 0.6f, 1, 1})) << what << " #" << i;
        }
    }
}

TEST_F(Reminders, EachSetIsScheduledWithItsTextsDelaysAndIcons) {
    struct Case {
        // The draws: the set, then set 2's delay.
        std::vector<double> draws;
        std::vector<Expected> scheduled;
    };
    // Named strings, because the table below keeps their c_str() pointers.
    const std::string share = "Chia sẻ game Nhận Quà",
                      shareDaily = "Chia sẻ game hàng ngày nhận quà liền tay!";
    const std::string jackpot = "Vào quay game hay nổ ngay hũ khủng! - Vemo vô cùng phũ";
    const std::string thanks =
        "Cảm ơn trời mỗi sớm mai thức dậy, vào game chơi ta kiếm được vài trăm!";
    // The first draw selects among five equal parts of 0 to 1: 0.2 gives set 1 and 0.99 gives set
    // 4. Set 2 takes a second draw for its first delay: 0.5 lies halfway between two and four
    // days, so 259200 seconds. In sets 0, 1 and 3 the long text is the message for A but the title
    // for B. Set 4 goes to B twice and leaves A out.
    const std::vector<Case> cases = {
        {{0.0},
         {{"A", kDay, share.c_str(), shareDaily.c_str(), SmallIcon::Bell},
          {"B", kDay, shareDaily.c_str(), share.c_str(), SmallIcon::Event}}},
        {{0.2},
         {{"A", kDay, "Zoda Var Vemo", jackpot.c_str(), SmallIcon::Bell},
          {"B", kDay, jackpot.c_str(), "Vemo Tamzo", SmallIcon::Heart}}},
        {{0.4, 0.5},
         {{"A", 259200, "Bạn có 1 nhiệm vụ chưa hoàn thành",
           "Vào game ngay để hoàn thành nhiệm vụ!", SmallIcon::Bell},
          {"B", kDay, "Vào game chơi ngay nhận xu đầy tay!", "Báo danh nhận quà",
           SmallIcon::Clock}}},
        {{0.6},
         {{"A", kDay, "Xanh Chín Mỗi Ngày", thanks.c_str(), SmallIcon::Bell},
          {"B", kDay, thanks.c_str(), "Xanh Chín Mỗi Ngày", SmallIcon::Star}}},
        {{0.99},
         {{"B", kDay, "Quay game Vemo rước lộc về nhà", "Slotmachine, minipoker..",
           SmallIcon::Event},
          {"B", kDay, "Bạn nhận được thẻ cào quà tặng trong game", "quà đăng nhập mỗi ngày",
           SmallIcon::Star}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A start appends to the log, so without this the sets before would be counted again.
        log->clear();
        Draws(cases[i].draws);
        StartManager();
        ExpectScheduled(*log, cases[i].scheduled, "set " + std::to_string(i));
        EXPECT_TRUE(LocalNotificationManager::Instance) << "set " << i;
    }
}

TEST_F(Reminders, TheMissionReminderComesTwoToFourDaysLater) {
    struct Case {
        double draw;
        long long delay;
    };
    // The delay is two days plus the draw's share of two more, cut to whole seconds: 172800 +
    // 0.999999 * 172800 is 345599.83, so 345599. The upper end of four days is not reached.
    for (const Case c : {Case{0.0, 172800}, Case{0.999999, 345599}}) {
        log->clear();
        Draws({0.4, c.draw});
        StartManager();
        ASSERT_EQ(log->size(), 2u);
        EXPECT_EQ((*log)[0].delaySeconds, c.delay) << c.draw;
        EXPECT_EQ((*log)[1].delaySeconds, kDay) << "the other one of the set";
    }
}

TEST_F(Reminders, EveryStartAddsItsRemindersToThoseScheduled) {
    // One draw per start is enough, since neither set 0 nor set 4 draws a delay. The second start
    // therefore gets 0.99 and schedules another set, which lets the log show that the first pair
    // was kept.
    Draws({0.0, 0.99});
    StartManager();
    StartManager();
    ASSERT_EQ(log->size(), 4u);
    EXPECT_EQ((*log)[0].title, "Chia sẻ game Nhận Quà");
    EXPECT_EQ((*log)[3].title, "Bạn nhận được thẻ cào quà tặng trong game");
    EXPECT_EQ(delayedFake->initializations, 2) << "the delayed service is readied at each creation";
}

}  // namespace
