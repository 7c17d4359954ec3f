/*
 * Holds the reminder texts in a fixed table and turns one pair per start into calls on two
 * notification services. Awake initialises the delayed service, which has to be done before Start
 * draws a set and passes it to Schedule. Each reminder names its own service, so a pair may use
 * both or, like the last set, the same one twice.
 */
#include "lobby/LocalNotificationManager.h"

#include "platform/scene/Random.h"

using platform::services::SmallIcon;
using Service = Reminder::Service;

namespace {

// 24 * 60 * 60 seconds, the unit in which the delays below are written.
constexpr long long kDay = 86400;

}  // namespace

// Built on the first call and kept from then on, so the returned reference stays valid. A new set
// also needs the array size raised, here and in the header; Start takes its range from size().
const std::array<ReminderSet, 5>& LocalNotificationManager::ReminderSets() {
    // Sets 0, 1 and 3 hand the same two texts to both services in opposite roles.
    static const std::array<ReminderSet, 5> sets{{
        {{{{Service::A, kDay, 0, "Chia sẻ game Nhận Quà",
            "Chia sẻ game hàng ngày nhận quà liền tay!", SmallIcon::Bell},
           {Service::B, kDay, 0, "Chia sẻ game hàng ngày nhận quà liền tay!",
            "Chia sẻ game Nhận Quà", SmallIcon::Event}}}},
        {{{{Service::A, kDay, 0, "Zoda Var Vemo",
            "Vào quay game hay nổ ngay hũ khủng! - Vemo vô cùng phũ", SmallIcon::Bell},
           {Service::B, kDay, 0, "Vào quay game hay nổ ngay hũ khủng! - Vemo vô cùng phũ",
            "Vemo Tamzo", SmallIcon::Heart}}}},
        {{{{Service::A, 2 * kDay, 4 * kDay, "Bạn có 1 nhiệm vụ chưa hoàn thành",
            "Vào game ngay để hoàn thành nhiệm vụ!", SmallIcon::Bell},
           {Service::B, kDay, 0, "Vào game chơi ngay nhận xu đầy tay!", "Báo danh nhận quà",
            SmallIcon::Clock}}}},
        {{{{Service::A, kDay, 0, "Xanh Chín Mỗi Ngày",
            "Cảm ơn trời mỗi sớm mai thức dậy, vào game chơi ta kiếm được vài trăm!",
            SmallIcon::Bell},
           {Service::B, kDay, 0,
            "Cảm ơn trời mỗi sớm mai thức dậy, vào game chơi ta kiếm được vài trăm!",
            "Xanh Chín Mỗi Ngày", SmallIcon::Star}}}},
        {{{{Service::B, kDay, 0, "Quay game Vemo rước lộc về nhà", "Slotmachine, minipoker..",
            SmallIcon::Event},
           {Service::B, kDay, 0, "Bạn nhận được thẻ cào quà tặng trong game",
            "quà đăng nhập mỗi ngày", SmallIcon::Star}}}},
    }};
    return sets;
}

void LocalNotificationManager::Schedule(const ReminderSet& set) {
    for (const Reminder& r : set.reminders) {
        long long delay = r.delay;
        // A delayUntil of 0 means a fixed delay. The one ranged reminder, in set 2, draws from
        // 172800 up to but not including 345600 seconds, which is two to four days and fits an
        // int.
        if (r.delayUntil > r.delay)
            delay =
                platform::Random::Range(static_cast<int>(r.delay), static_cast<int>(r.delayUntil));
        // The two services take their texts in opposite order: Register wants the message before
        // the title, Send the title first. Swapping them would compile without complaint, as both
        // are strings.
        if (r.service == Service::A)
            platform::services::DelayedNotifications::Current().Register(delay, r.message, r.title);
        else
            platform::services::TimeSpanNotifications::Current().Send(
                std::chrono::seconds(delay), r.title, r.message, kSmallIconColor, r.icon);
    }
}

void LocalNotificationManager::Awake() {
    platform::services::DelayedNotifications::Current().Initialize();
}

void LocalNotificationManager::Start() {
    Instance = this;
    // The upper bound is excluded, so five sets give 0 to 4. The check after it keeps any other
    // value from indexing the table.
    const int drawn = platform::Random::Range(0, static_cast<int>(ReminderSets().size()));
    if (drawn < 0 || static_cast<size_t>(drawn) >= ReminderSets().size()) return;
    Schedule(ReminderSets()[static_cast<size_t>(drawn)]);
}
