#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/net/ParamObject.h"

// The end of a Tài Xỉu round, taken by the screen that polls the queue (the lobby or a
// table) while the Tài Xỉu panel is closed: a summary toast and the new gold balance.
class TaiXiuSessionSummary {
  public:
    // The toast's text for the round's amounts, or none when nothing was returned or
    // lost (a round that was only won shows nothing).
    static std::optional<std::string> SummaryText(int64_t mw, int64_t mr, int64_t ml);

    // Handles "minigame_taixiu_finish_match" for a polling screen: false (left in the
    // queue) while the panel is open or being opened, or without a screen object;
    // otherwise the toast, `__MONEY__` and showBalance, and true.
    static bool Handle(const platform::net::ParamObject& extParams, bool hasScreenObject,
                       const std::function<void()>& showBalance);
};
