/*
 * Appends each dispatched event of the listed kinds to one list, with its thread id, and answers
 * queries from that list in dispatch order. Listeners fill it while a GameClient processes its
 * events, which the two pump methods repeat until a condition or a count is met. The list has no
 * lock, so a query must not overlap a dispatch on another thread.
 */
#include "tests/support/GameEventRecorder.h"

#include "tests/support/GamePeer.h"

namespace test {

using platform::net::EventKind;
using platform::net::GameClient;
using platform::net::GameEvent;

GameEventRecorder::GameEventRecorder(GameClient& client)
    : records(std::make_shared<std::vector<Record>>()) {
    const EventKind kinds[] = {
        EventKind::Connection,        EventKind::ConnectionLost, EventKind::Login,
        EventKind::LoginError,        EventKind::RoomJoin,       EventKind::RoomJoinError,
        EventKind::ExtensionResponse, EventKind::PublicMessage,  EventKind::CryptoInit,
        EventKind::PingPong};
    for (const EventKind kind : kinds) {
        client.AddEventListener(kind, [shared = records](const GameEvent& event) {
            shared->push_back(Record{event, std::this_thread::get_id()});
        });
    }
}

std::vector<GameEvent> GameEventRecorder::Events(EventKind kind) const {
    std::vector<GameEvent> found;
    for (const auto& record : *records) {
        if (record.event.Kind() == kind) found.push_back(record.event);
    }
    return found;
}

std::size_t GameEventRecorder::Count(EventKind kind) const {
    std::size_t count = 0;
    for (const auto& record : *records) count += record.event.Kind() == kind ? 1 : 0;
    return count;
}

std::optional<GameEvent> GameEventRecorder::Last(EventKind kind) const {
    for (auto it = records->rbegin(); it != records->rend(); ++it) {
        if (it->event.Kind() == kind) return it->event;
    }
    return std::nullopt;
}

bool GameEventRecorder::PumpUntil(GameClient& client, const std::function<bool()>& condition,
                                  std::chrono::milliseconds limit) {
    // Events are processed before each check, so even a limit of zero dispatches once and tests
    // the result.
    return GamePeer::WaitFor(
        [&] {
            client.ProcessEvents();
            return condition();
        },
        limit);
}

// The count covers everything since construction, not since this call: with 2 already recorded,
// waiting for one more means passing 3.
bool GameEventRecorder::PumpUntilCount(GameClient& client, EventKind kind, std::size_t count,
                                       std::chrono::milliseconds limit) const {
    return PumpUntil(
        client, [&] { return Count(kind) >= count; }, limit);
}

}  // namespace test
