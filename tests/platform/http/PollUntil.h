#pragma once

#include <chrono>

#include "platform/http/Http.h"

namespace test {

inline constexpr std::chrono::milliseconds kHttpLimit{5000};

// Polls http, waiting on its sockets between polls, until done() holds or the
// limit has passed.
template <class Done>
bool PollUntil(platform::http::Http& http, Done done,
               std::chrono::milliseconds limit = kHttpLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        http.Poll(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace test
