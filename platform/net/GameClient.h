#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ConnectionSettings.h"
#include "platform/net/GameEvent.h"
#include "platform/net/ParamObject.h"
#include "platform/net/Protocol.h"
#include "platform/net/RoomHandle.h"

namespace platform::net {

class ClientConnection;

// The client of one game server: connect, zone login, rooms, extension requests and
// public messages (docs/protocol.md).
//
// Threads: the network work runs on a thread of its own, which only queues events
// (the thread-safe mode; there is no other). Everything else, including every listener
// call, happens on the owner's thread inside ProcessEvents(). All methods are meant to
// be called from that one thread.
//
// Events: every Connect ends in one connection event ("success" true or false, with
// "errorMessage" on failure); a connection that succeeded ends in one connection-lost
// event whatever ended it (Disconnect, the server, an error, a missed keep-alive, bad
// data). Requests sent while not connected are dropped (the call returns false).
//
// Lifetime: the client may be destroyed at any time, also from inside one of its own
// listeners during ProcessEvents (to drop or replace it, as a connection reset does).
// ProcessEvents notices and returns at once without touching the destroyed object;
// the events still queued are dropped. Destroying the client stops its network thread
// and dispatches nothing more; a connection still open is closed at once, with the
// goodbye when Disconnect was called before.
class GameClient {
  public:
    using Listener = std::function<void(const GameEvent&)>;
    using ListenerId = std::uint64_t;

    GameClient();
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    // Starts connecting; false (and nothing started) while a connection is being made
    // or is open. The result comes as a connection event.
    bool Connect(const ConnectionSettings& settings);
    // Closes the connection with a goodbye to the server; a connection-lost event with
    // reason "manual" follows. During an attempt, the attempt fails as "cancelled".
    void Disconnect();
    bool IsConnected() const;
    const ConnectionSettings& Settings() const { return settings; }

    // A zone login; an empty zone means the settings' zone. Answered by a login event
    // ("user", "data") or a login-error event ("errorMessage", "errorCode").
    bool Login(const std::string& userName, const std::string& password, const std::string& zone,
               const ParamObject& params);
    // Joins a room by name. roomIdToLeave: none leaves the last joined room (if any),
    // kLeaveNoRoom stays in every room, an id leaves that room. Answered by a room-join
    // event ("room") or a room-join-error event ("errorMessage", "errorCode").
    static constexpr int kLeaveNoRoom = -1;
    bool JoinRoom(const std::string& roomName, const std::optional<std::string>& password = {},
                  std::optional<int> roomIdToLeave = {});
    // An extension request to a room, or to the zone when room is none.
    bool SendExtensionRequest(const std::string& cmd, const ParamObject& params,
                              const std::optional<RoomHandle>& room = {});
    // A public message to a room; the server delivers it to everyone in the room (the
    // sender included) as a public-message event.
    bool SendPublicMessage(const std::string& message, const RoomHandle& room,
                           const ParamObject& data = {});

    // Listeners per event kind, called in the order they were added.
    ListenerId AddEventListener(EventKind kind, Listener listener);
    // Removing a listener during dispatch takes effect at once, for the event under
    // way too.
    void RemoveEventListener(ListenerId id);
    void RemoveAllEventListeners();

    // Dispatches the events queued before the call, oldest first, and returns how many.
    // Events that arrive meanwhile wait for the next call; a call from inside a
    // listener does nothing.
    std::size_t ProcessEvents();
    // Events waiting for ProcessEvents.
    std::size_t PendingEvents() const;

  private:
    struct EventQueue {
        mutable std::mutex mutex;
        std::deque<GameEvent> events;
    };
    struct ListenerEntry {
        ListenerId id;
        EventKind kind;
        Listener listener;
    };

    ConnectionSettings settings;
    std::shared_ptr<EventQueue> queue;
    std::unique_ptr<ClientConnection> connection;
    std::vector<ListenerEntry> listeners;
    ListenerId nextListenerId = 1;
    bool dispatching = false;
    // Set false by the destructor; ProcessEvents holds a copy to learn that a
    // listener destroyed the client.
    std::shared_ptr<bool> alive;

    bool SendMessage(protocol::MessageKind kind, ParamObject payload, const std::string& what);
};

}  // namespace platform::net
