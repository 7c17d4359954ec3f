#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/net/GameClient.h"

namespace test {

// Listens to every event kind of a GameClient and keeps what was dispatched, with the
// thread that dispatched it. The listeners share the records, so either the recorder
// or the client may go first.
class GameEventRecorder {
  public:
    struct Record {
        platform::net::GameEvent event;
        std::thread::id thread;
    };

    explicit GameEventRecorder(platform::net::GameClient& client);

    std::vector<Record> Records() const { return *records; }
    std::vector<platform::net::GameEvent> Events(platform::net::EventKind kind) const;
    std::size_t Count(platform::net::EventKind kind) const;
    std::optional<platform::net::GameEvent> Last(platform::net::EventKind kind) const;

    // Dispatches the client's events until condition holds or the wall-clock limit
    // passes.
    static bool PumpUntil(platform::net::GameClient& client, const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Until count events of kind have been dispatched.
    bool PumpUntilCount(platform::net::GameClient& client, platform::net::EventKind kind,
                        std::size_t count,
                        std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  private:
    std::shared_ptr<std::vector<Record>> records;
};

}  // namespace test
