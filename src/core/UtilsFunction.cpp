#include "core/UtilsFunction.h"

namespace {
std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

std::string UtilsFunction::GetTimeBySecond(int time) const {
    if (time <= 0) return {};
    const int s = time % 60, m = time / 60 % 60, h = time / 3600 % 24, d = time / 86400;
    const std::string sec = std::to_string(s) + "s";
    if (time < 60) return sec;
    const std::string min = std::to_string(m) + "m" + sec;
    if (time < 3600) return min;
    const std::string hour = std::to_string(h) + "h" + min;
    if (time < 86400) return hour;
    return std::to_string(d) + "d" + hour;
}

std::string UtilsFunction::FormatClock(int t) const {
    if (t <= 0) return {};
    return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}
