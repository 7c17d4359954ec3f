#pragma once

#include <string>

#include "core/CreateInstance.h"

// Widget utilities and time texts.
class UtilsFunction : public CreateInstance<UtilsFunction> {
  public:
    // 65 is "1m5s", 90061 is "1d1h1m1s"; empty for 0 and less.
    std::string GetTimeBySecond(int time) const;
    // 65 is "01:05", 6000 is "100:00"; empty for 0 and less.
    std::string FormatClock(int t) const;

  private:
    friend class CreateInstance<UtilsFunction>;
    UtilsFunction() = default;
};
