/*
 * Turns numbers and instants into display texts without keeping state. The money methods widen
 * 32-bit amounts to 64 bits, split off the sign and then cut the decimal digits as text, so no
 * floating-point rounding enters. The date and countdown methods build their text from
 * whole-number parts padded with zeros.
 */
#include "core/FormatMoney.h"

#include <ctime>

namespace {

// The magnitude as unsigned, so the most negative value has one too.
uint64_t Magnitude(int64_t m) {
    // Complement plus one negates in unsigned arithmetic, where a signed -m would overflow for the
    // smallest value; -5 gives 5.
    return m < 0 ? ~static_cast<uint64_t>(m) + 1 : static_cast<uint64_t>(m);
}

std::string TwoDigits(long long v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

std::string FormatMoney::formatAddChar(int32_t m, std::string_view wedge) const {
    return formatAddChar(static_cast<int64_t>(m), wedge);
}

std::string FormatMoney::formatAddChar(int64_t m, std::string_view wedge) const {
    const std::string digits = std::to_string(Magnitude(m));
    std::string out = m < 0 ? "-" : "";
    // The first group takes the odd digits, so the rest divide into threes: 7 digits start with a
    // group of 1, 6 digits with a full 3.
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out += digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out += wedge;
        out += digits.substr(i, 3);
    }
    return out;
}

std::string FormatMoney::formatShorter(int32_t m) const {
    return formatShorter(static_cast<int64_t>(m));
}

std::string FormatMoney::formatShorter(int64_t m) const {
    const std::string digits = std::to_string(Magnitude(m));
    const size_t n = digits.size();
    std::string out = m < 0 ? "-" : "";
    if (n <= 3) return out + digits;
    // Billions are the largest unit, so longer numbers just grow in front: 1234567890123 has 13
    // digits, drops 9 and becomes "1234.5B".
    const size_t dropped = n >= 10 ? 9 : n >= 7 ? 6 : 3;
    const char* unit = n >= 10 ? "B" : n >= 7 ? "M" : "K";
    out += digits.substr(0, n - dropped);
    const char decimal = digits[n - dropped];
    // A zero decimal is left out: 1050 gives "1K", not "1.0K".
    if (decimal != '0') {
        out += '.';
        out += decimal;
    }
    return out + unit;
}

std::string FormatMoney::formatDate(int64_t unixDate, std::string_view format) const {
    // Floor division keeps instants before 1970 on the right second.
    int64_t seconds = unixDate / 1000;
    // Division cuts toward zero, so -1500 gives -1 with remainder -500 and must step down to -2.
    if (unixDate % 1000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    const long long year = local.tm_year + 1900LL;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;

    std::string out;
    auto pad = [](long long v, size_t width) {
        std::string s = std::to_string(v);
        return s.size() < width ? std::string(width - s.size(), '0') + s : s;
    };
    for (size_t i = 0; i < format.size();) {
        const std::string_view rest = format.substr(i);
        // The four-letter year must be tested before the three-letter one, which would match its
        // start and leave a stray y.
        if (rest.starts_with("yyyy")) {
            out += pad(year, 4);
            i += 4;
        } else if (rest.starts_with("yyy")) {
            out += pad(year, 3);
            i += 3;
        } else if (rest.starts_with("MM")) {
            out += TwoDigits(local.tm_mon + 1);
            i += 2;
        } else if (rest.starts_with("dd")) {
            out += TwoDigits(local.tm_mday);
            i += 2;
        } else if (rest.starts_with("hh")) {
            out += TwoDigits(hour12);
            i += 2;
        } else if (rest.starts_with("mm")) {
            out += TwoDigits(local.tm_min);
            i += 2;
        } else if (rest.starts_with("ss")) {
            out += TwoDigits(local.tm_sec);
            i += 2;
        } else {
            // Whatever is no pattern is copied byte by byte, so separators, a single d or HH
            // appear unchanged.
            out += format[i++];
        }
    }
    return out;
}

std::string FormatMoney::formatTimeCountdown(int time) const {
    if (time < 60) return std::to_string(time);
    if (time < 3600) return std::to_string(time / 60) + ":" + TwoDigits(time % 60);
    // From an hour on the seconds are dropped: 7325 leaves 125 after 2 hours, which is 2 minutes,
    // so "2:02".
    return std::to_string(time / 3600) + ":" + TwoDigits(time % 3600 / 60);
}
