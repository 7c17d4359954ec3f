#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/net/ParamCodec.h"
#include "platform/net/RoomHandle.h"
#include "platform/net/UserHandle.h"

// The game-server wire protocol (docs/protocol.md), shared by GameClient and the test
// peer. Every frame body is an envelope object {"k": byte kind, "p": object payload}.
namespace platform::net::protocol {

inline constexpr std::int32_t kVersion = 1;
// A join that names this room to leave stays in every room.
inline constexpr std::int32_t kLeaveNoRoom = -1;

enum class MessageKind : std::int8_t {
    Handshake = 1,          // both ways: version
    Login = 2,              // to server: user, password, zone, params
    LoginAnswer = 3,        // to client: success, user, params | errorMessage, errorCode
    JoinRoom = 4,           // to server: name, [password], [leave]
    JoinRoomAnswer = 5,     // to client: success, room | errorMessage, errorCode
    ExtensionRequest = 6,   // to server: cmd, params, [room id]
    ExtensionResponse = 7,  // to client: cmd, params, [room]
    PublicMessage = 8,      // to server: room id, message, data; to client: + sender
    Disconnect = 9,         // both ways: [reason]; the sender closes next
    Ping = 10,              // both ways: time
    Pong = 11,              // answer to a ping: its time echoed
};
const char* KindName(MessageKind kind);

namespace key {
inline constexpr std::string_view kKind = "k";
inline constexpr std::string_view kPayload = "p";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kUser = "user";
inline constexpr std::string_view kPassword = "password";
inline constexpr std::string_view kZone = "zone";
inline constexpr std::string_view kParams = "params";
inline constexpr std::string_view kSuccess = "success";
inline constexpr std::string_view kErrorMessage = "errorMessage";
inline constexpr std::string_view kErrorCode = "errorCode";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kLeave = "leave";
inline constexpr std::string_view kRoom = "room";
inline constexpr std::string_view kCmd = "cmd";
inline constexpr std::string_view kMessage = "message";
inline constexpr std::string_view kData = "data";
inline constexpr std::string_view kSender = "sender";
inline constexpr std::string_view kReason = "reason";
inline constexpr std::string_view kTime = "time";
inline constexpr std::string_view kId = "id";
}  // namespace key

struct Message {
    MessageKind kind{};
    // Never null after a successful OpenEnvelope.
    std::shared_ptr<const ParamObject> payload;
};

// Appends one frame holding the envelope of kind and payload.
CodecError EncodeMessage(MessageKind kind, ParamObject payload, std::vector<std::uint8_t>& frame,
                         const CodecLimits& limits = {});
// False when the object is no envelope (kind or payload missing or of another type).
// A kind this side does not know is returned as it is; callers ignore it.
bool OpenEnvelope(const ParamObject& envelope, Message& out);

ParamObject RoomToParams(const RoomHandle& room);
RoomHandle RoomFromParams(const ParamObject& params);
ParamObject UserToParams(const UserHandle& user);
UserHandle UserFromParams(const ParamObject& params);

}  // namespace platform::net::protocol
