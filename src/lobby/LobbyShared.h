#pragma once

// What the lobby's files share: its toasts, the wait mask, money texts and requests.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Connector.h"
#include "core/FormatMoney.h"
#include "core/LoadingMaskController.h"
#include "core/SystemDialogController.h"
#include "platform/net/ParamObject.h"

namespace lobby {

inline void Toast(const std::string& message, float seconds) {
    SystemDialogController::Instance().ShowSysDialog(message, seconds);
}

inline void ShowMask(bool active) {
    LoadingMaskController::Instance().ShowWaitting(active);
}

inline std::string Money(int64_t value, std::string_view wedge = ".") {
    return FormatMoney::Instance().formatAddChar(value, wedge);
}

inline std::string Shorter(int64_t value) {
    return FormatMoney::Instance().formatShorter(value);
}

// A number the lobby or its template wrote into an object's name; none for any other text.
inline std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

inline void SendToZone(const std::string& cmd, const platform::net::ParamObject& data) {
    Connector::Instance().SendMessage(cmd, data, std::nullopt, false);
}

}  // namespace lobby
