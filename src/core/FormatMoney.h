#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/CreateInstance.h"

// Money, date and countdown texts.
class FormatMoney : public CreateInstance<FormatMoney> {
  public:
    // Digits in groups of three joined by wedge: 1234567 with "." is "1.234.567".
    std::string formatAddChar(int32_t m, std::string_view wedge) const;
    std::string formatAddChar(int64_t m, std::string_view wedge) const;
    // 1500 is "1.5K", 12345678 is "12.3M"; the decimal is cut, never rounded.
    std::string formatShorter(int32_t m) const;
    std::string formatShorter(int64_t m) const;
    // Milliseconds since 1970 UTC in local time, by a pattern of yyyy, yyy, MM, dd, hh
    // (12-hour clock), mm and ss.
    std::string formatDate(int64_t unixDate, std::string_view format) const;
    // 59 is "59", 65 is "1:05", 3661 is "1:01" (hours and minutes).
    std::string formatTimeCountdown(int time) const;

  private:
    friend class CreateInstance<FormatMoney>;
    FormatMoney() = default;
};
