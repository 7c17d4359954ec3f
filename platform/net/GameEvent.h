#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/net/UserHandle.h"

namespace platform::net {

enum class EventKind {
    Connection,         // "success"; on failure "errorMessage"
    ConnectionLost,     // "reason" (see ConnectionLostReason)
    Login,              // "user", "data" (the server's parameters)
    LoginError,         // "errorMessage", "errorCode"
    RoomJoin,           // "room"
    RoomJoinError,      // "errorMessage", "errorCode"
    ExtensionResponse,  // "cmd", "params", and "room" when the answer came from a room
    PublicMessage,      // "room", "sender", "message", "data"
    CryptoInit,         // never raised: the protocol has no encryption to set up
    PingPong,           // "lagValue" (ms); raised only with ConnectionSettings::lagMonitor
};
const char* EventKindName(EventKind kind);

// The "reason" of a lost connection.
namespace reason {
inline constexpr std::string_view kManual = "manual";    // GameClient::Disconnect
inline constexpr std::string_view kClosed = "closed";    // the server closed the connection
inline constexpr std::string_view kError = "error";      // a read or write failed
inline constexpr std::string_view kIdle = "idle";        // nothing came within the keep-alive time
inline constexpr std::string_view kBadData = "badData";  // the server sent what the decoder refused
}  // namespace reason

using EventValue = std::variant<bool, int, std::string, RoomHandle, UserHandle,
                                std::shared_ptr<const ParamObject>>;

// One event of the client with its parameters by key. Getters follow ParamObject's
// rule: a missing key or another type gives the default (none for room, user and
// object values).
class GameEvent {
  public:
    explicit GameEvent(EventKind kind) : kind(kind) {}

    EventKind Kind() const { return kind; }

    GameEvent& Set(std::string_view key, EventValue value);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const EventValue* Find(std::string_view key) const;

    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
    std::string GetText(std::string_view key) const;
    std::optional<RoomHandle> GetRoom(std::string_view key) const;
    std::optional<UserHandle> GetUser(std::string_view key) const;
    std::shared_ptr<const ParamObject> GetParamObject(std::string_view key) const;

    const std::vector<std::pair<std::string, EventValue>>& Params() const { return params; }
    // One line for the log.
    std::string Dump() const;

  private:
    EventKind kind;
    std::vector<std::pair<std::string, EventValue>> params;
};

}  // namespace platform::net
