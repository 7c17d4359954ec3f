/*
 * Runs the owner's side of a session: requests go out as encoded frames, and events come back
 * through a queue shared with the network thread. The request methods fill a ParamObject and pass
 * it to SendMessage, which checks the connection, encodes and queues the frame. The connection's
 * sink pushes events under the queue's mutex; ProcessEvents swaps them out and calls listeners
 * unlocked. The listener list has no lock and belongs to the owner's thread.
 */
#include "platform/net/GameClient.h"

#include <algorithm>
#include <utility>

#include "platform/net/ClientConnection.h"
#include "platform/scene/Log.h"

namespace platform::net {

using protocol::MessageKind;
namespace key = protocol::key;

GameClient::GameClient()
    : queue(std::make_shared<EventQueue>()), alive(std::make_shared<bool>(true)) {}

// The token goes false first, so a ProcessEvents further up the stack sees it when its listener
// returns.
GameClient::~GameClient() {
    *alive = false;
    // Joins the network thread; the queue it fed goes with us.
    connection.reset();
}

bool GameClient::Connect(const ConnectionSettings& newSettings) {
    if (connection && !connection->IsFinished()) {
        log::Warning("GameClient: connect ignored, a connection is already under way");
        return false;
    }
    // Events the finished connection queued stay in the queue and are dispatched ahead of the new
    // attempt's.
    connection.reset();
    settings = newSettings;
    // Held weakly, so the sink never keeps the queue alive and drops an event that comes after it.
    std::weak_ptr<EventQueue> target = queue;
    connection = std::make_unique<ClientConnection>(settings, [target](GameEvent event) {
        if (auto events = target.lock()) {
            std::lock_guard lock(events->mutex);
            events->events.push_back(std::move(event));
        }
    });
    return true;
}

void GameClient::Disconnect() {
    if (connection && !connection->IsFinished()) connection->Disconnect();
}

bool GameClient::IsConnected() const {
    return connection && connection->IsConnected();
}

bool GameClient::SendMessage(MessageKind kind, ParamObject payload, const std::string& what) {
    if (!IsConnected()) {
        log::Warning("GameClient: not connected, dropped " + what);
        return false;
    }
    std::vector<std::uint8_t> frame;
    const CodecError error =
        protocol::EncodeMessage(kind, std::move(payload), frame, settings.limits);
    if (error != CodecError::None) {
        log::Error("GameClient: cannot encode " + what + ": " + CodecErrorText(error));
        return false;
    }
    if (settings.debug) log::Info("GameClient -> " + what);
    // The connection may end after the check above, so Send's own answer is returned.
    return connection->Send(std::move(frame));
}

bool GameClient::Login(const std::string& userName, const std::string& password,
                       const std::string& zone, const ParamObject& params) {
    ParamObject payload;
    payload.PutUtfString(key::kUser, userName);
    payload.PutUtfString(key::kPassword, password);
    payload.PutUtfString(key::kZone, zone.empty() ? settings.zone : zone);
    payload.PutParamObject(key::kParams, params);
    // The password and the login parameters never reach the log.
    return SendMessage(MessageKind::Login, std::move(payload), "login");
}

bool GameClient::JoinRoom(const std::string& roomName, const std::optional<std::string>& password,
                          std::optional<int> roomIdToLeave) {
    ParamObject payload;
    payload.PutUtfString(key::kName, roomName);
    if (password) payload.PutUtfString(key::kPassword, *password);
    // No value leaves the key out of the payload, while kLeaveNoRoom is sent as -1, so the two
    // stay distinct for the server.
    if (roomIdToLeave) payload.PutInt(key::kLeave, *roomIdToLeave);
    return SendMessage(MessageKind::JoinRoom, std::move(payload), "join room " + roomName);
}

bool GameClient::SendExtensionRequest(const std::string& cmd, const ParamObject& params,
                                      const std::optional<RoomHandle>& room) {
    ParamObject payload;
    payload.PutUtfString(key::kCmd, cmd);
    payload.PutParamObject(key::kParams, params);
    if (room) payload.PutInt(key::kRoom, room->id);
    return SendMessage(MessageKind::ExtensionRequest, std::move(payload),
                       "extension request " + cmd);
}

bool GameClient::SendPublicMessage(const std::string& message, const RoomHandle& room,
                                   const ParamObject& data) {
    ParamObject payload;
    payload.PutInt(key::kRoom, room.id);
    payload.PutUtfString(key::kMessage, message);
    payload.PutParamObject(key::kData, data);
    return SendMessage(MessageKind::PublicMessage, std::move(payload), "public message");
}

GameClient::ListenerId GameClient::AddEventListener(EventKind kind, Listener listener) {
    // Ids count up from 1 and are not reused, so a stale id removes nothing rather than another
    // listener.
    const ListenerId id = nextListenerId++;
    listeners.push_back(ListenerEntry{id, kind, std::move(listener)});
    return id;
}

void GameClient::RemoveEventListener(ListenerId id) {
    std::erase_if(listeners, [id](const ListenerEntry& entry) { return entry.id == id; });
}

void GameClient::RemoveAllEventListeners() {
    listeners.clear();
}

std::size_t GameClient::PendingEvents() const {
    std::lock_guard lock(queue->mutex);
    return queue->events.size();
}

std::size_t GameClient::ProcessEvents() {
    // A nested call would dispatch newer events before the older ones still in hand.
    if (dispatching) return 0;
    std::deque<GameEvent> batch;
    {
        std::lock_guard lock(queue->mutex);
        // Listeners run without the lock, so the network thread can keep queuing and a listener
        // may call PendingEvents without deadlock.
        batch.swap(queue->events);
    }
    if (batch.empty()) return 0;

    // Everything below that runs after a listener may find `this` destroyed: it reads
    // only locals until the token says the client is still there.
    const std::shared_ptr<bool> token = alive;
    // Clears the flag on every way out, a throwing listener included, unless the client and its
    // flag are gone. It refers to token, so it is declared after it and destroyed first.
    struct Guard {
        const std::shared_ptr<bool>& token;
        bool& flag;
        ~Guard() {
            if (*token) flag = false;
        }
    } guard{token, dispatching};
    dispatching = true;

    std::size_t dispatched = 0;
    std::vector<ListenerId> ids;
    for (const GameEvent& event : batch) {
        ++dispatched;
        ids.clear();
        // Ids are collected first because a listener may add or remove entries and so invalidate
        // iterators. One added now first hears the next event of its kind, even in this batch.
        for (const auto& entry : listeners) {
            if (entry.kind == event.Kind()) ids.push_back(entry.id);
        }
        for (const ListenerId id : ids) {
            const auto found = std::find_if(listeners.begin(), listeners.end(),
                                            [id](const ListenerEntry& e) { return e.id == id; });
            // Skips a listener that an earlier one removed, and an empty function, whose call
            // would throw.
            if (found == listeners.end() || !found->listener) continue;
            // A copy: the listener may remove itself or destroy the client.
            const Listener listener = found->listener;
            listener(event);
            // The current event counts: if the client is destroyed on the second of three events,
            // the result is 2 and the third is dropped with the batch.
            if (!*token) return dispatched;
        }
    }
    return dispatched;
}

}  // namespace platform::net
