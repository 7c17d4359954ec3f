/*
 * Compares formatted amounts, dates, durations and game names with expected texts, mostly by
 * tables run through one loop in which a failure names its input. The formatters are reached
 * through shared instances. The date test also changes the time zone of the process and has to
 * undo that before it ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "core/FormatMoney.h"
#include "core/GameID.h"
#include "core/UtilsFunction.h"

TEST(FormatMoney, GroupsDigitsWithTheCallersSeparator) {
    struct Case {
        int64_t m;
        const char* wedge;
        const char* text;
    };
    // A separator goes between groups of three digits and not after the sign: -123456 gives
    // -123.456, while -123 stays whole. INT64_MIN has no positive counterpart in 64 bits, so
    // simply flipping its sign would overflow.
    const Case cases[] = {
        {0, ".", "0"},
        {999, ".", "999"},
        {1000, ".", "1.000"},
        {1234567, ".", "1.234.567"},
        {-123, ".", "-123"},
        {-1234, ".", "-1.234"},
        {-123456, ".", "-123.456"},
        {1500000, " ", "1 500 000"},
        {20000, ",", "20,000"},
        {INT64_MAX, ".", "9.223.372.036.854.775.807"},
        {INT64_MIN, ".", "-9.223.372.036.854.775.808"},
    };
    auto& money = FormatMoney::Instance();
    for (const auto& c : cases) EXPECT_EQ(money.formatAddChar(c.m, c.wedge), c.text) << c.m;
    EXPECT_EQ(money.formatAddChar(INT32_MIN, "."), "-2.147.483.648");
}

TEST(FormatMoney, ShortFormCutsTheDecimal) {
    struct Case {
        int64_t m;
        const char* text;
    };
    // The decimal is cut and not rounded: 1999 gives 1.9K, and 999999 stays at 999.9K instead of
    // becoming 1M. A zero decimal is left out, so 1050 gives 1K. B is the largest unit, which is
    // why INT64_MIN keeps ten digits before the point.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1050, "1K"},
        {1500, "1.5K"},
        {1999, "1.9K"},
        {12345, "12.3K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {12345678, "12.3M"},
        {999999999, "999.9M"},
        {1000000000, "1B"},
        {1234567890, "1.2B"},
        {2147483647, "2.1B"},
        {20000000000, "20B"},
        {-1500, "-1.5K"},
        {-100000, "-100K"},
        {INT64_MIN, "-9223372036.8B"},
    };
    auto& money = FormatMoney::Instance();
    for (const auto& c : cases) EXPECT_EQ(money.formatShorter(c.m), c.text) << c.m;
    EXPECT_EQ(money.formatShorter(INT32_MIN), "-2.1B");
}

TEST(FormatMoney, DatesInLocalTimeOnTheTwelveHourClock) {
    // The C library takes up a changed TZ with tzset, so both calls come before the first
    // formatting.
    setenv("TZ", "Asia/Ho_Chi_Minh", 1);
    tzset();
    auto& money = FormatMoney::Instance();
    // 2019-08-16 15:04:05 in Vietnam (UTC+7) is 08:04:05 UTC.
    const int64_t afternoon = 1565942645000;
    EXPECT_EQ(money.formatDate(afternoon, "yyyy-MM-dd hh:mm:ss"), "2019-08-16 03:04:05");
    EXPECT_EQ(money.formatDate(afternoon, "yyy/MM/dd hh:mm:ss"), "2019/08/16 03:04:05");
    // Noon and midnight lie 12 hours apart and print alike, because the twelve-hour clock writes
    // hour 0 as 12 and the pattern has no half-day mark.
    const int64_t noon = 1565931600000;      // 12:00:00 local
    const int64_t midnight = 1565888400000;  // 00:00:00 local
    EXPECT_EQ(money.formatDate(noon, "hh:mm"), "12:00");
    EXPECT_EQ(money.formatDate(midnight, "hh:mm"), "12:00");
    unsetenv("TZ");
    tzset();
}

TEST(TimeTexts, CountdownDurationAndClock) {
    struct Case {
        int seconds;
        const char* countdown;
        const char* duration;
        const char* clock;
    };
    // From one hour on the countdown switches to hours and minutes and drops the seconds: 3661
    // gives 1:01, and 3600 reads 1:00 just as 60 does. The clock keeps counting minutes instead,
    // so 90061 seconds are 1501 minutes and 1 second. At zero the countdown alone prints
    // something.
    const Case cases[] = {
        {0, "0", "", ""},
        {5, "5", "5s", "00:05"},
        {59, "59", "59s", "00:59"},
        {60, "1:00", "1m0s", "01:00"},
        {65, "1:05", "1m5s", "01:05"},
        {184, "3:04", "3m4s", "03:04"},
        {599, "9:59", "9m59s", "09:59"},
        {600, "10:00", "10m0s", "10:00"},
        {3599, "59:59", "59m59s", "59:59"},
        {3600, "1:00", "1h0m0s", "60:00"},
        {3661, "1:01", "1h1m1s", "61:01"},
        {6000, "1:40", "1h40m0s", "100:00"},
        {86400, "24:00", "1d0h0m0s", "1440:00"},
        {90061, "25:01", "1d1h1m1s", "1501:01"},
    };
    auto& money = FormatMoney::Instance();
    auto& utils = UtilsFunction::Instance();
    for (const auto& c : cases) {
        EXPECT_EQ(money.formatTimeCountdown(c.seconds), c.countdown) << c.seconds;
        EXPECT_EQ(utils.GetTimeBySecond(c.seconds), c.duration) << c.seconds;
        EXPECT_EQ(utils.FormatClock(c.seconds), c.clock) << c.seconds;
    }
    EXPECT_EQ(utils.GetTimeBySecond(-5), "");
    EXPECT_EQ(utils.FormatClock(-5), "");
}

TEST(GameID, NamesAndIcons) {
    EXPECT_EQ(GameID::GetGameName(GameID::__TLMN__), "Tiến Lên MN");
    EXPECT_EQ(GameID::GetGameIConSpriteName(GameID::__XOC_DIA__), "icon-xoc-dia");
    // An id can have a name and still lack an icon. Ids without an entry give empty texts for
    // both.
    EXPECT_EQ(GameID::GetGameName(16), "Slotmachine");
    EXPECT_EQ(GameID::GetGameIConSpriteName(16), "");
    for (int id : {1, 9, 13, 24, -1, 1000}) {
        EXPECT_EQ(GameID::GetGameName(id), "") << id;
        EXPECT_EQ(GameID::GetGameIConSpriteName(id), "") << id;
    }
}
