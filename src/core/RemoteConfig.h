#pragma once

#include <string>

#include "platform/routine/Routine.h"

// The remote configuration: a bare "Config" element on the configuration host whose
// attributes give the game server, the fan-page and share links, the IP-country service
// and the money-services switch. The login screen waits until it has been applied
// (Config::__LOAD_CONFIG_DONE__). The body is untrusted: anything that does not read as
// the expected element leaves the client waiting on the loading screen with a status
// line, and nothing is retried.
class RemoteConfig {
  public:
    // The configuration's address on the configuration host; empty when no host is set.
    static std::string ConfigUrl();

    // The routine that the hub runs at start-up. An empty url downloads nothing.
    static platform::Routine LoadConfigFromUrl(std::string url);

    // What the loading screen says while it cannot go on.
    static constexpr const char* kNoServerText = "Chưa có địa chỉ máy chủ.";
    static constexpr const char* kNoConnectionText =
        "Không kết nối được máy chủ. Vui lòng thử lại sau.";
    static constexpr const char* kBadConfigText =
        "Không đọc được cấu hình máy chủ. Vui lòng thử lại sau.";
};
