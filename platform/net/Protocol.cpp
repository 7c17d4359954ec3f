/*
 * Wraps message payloads in a two-key envelope and unwraps them again, and turns room and user
 * handles into parameter objects and back. EncodeMessage builds the envelope and leaves the
 * framing to ParamCodec, while OpenEnvelope checks an envelope that has already been decoded. The
 * functions share no state and need no order of calls.
 */
#include "platform/net/Protocol.h"

#include <utility>

namespace platform::net::protocol {

const char* KindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Handshake:
            return "handshake";
        case MessageKind::Login:
            return "login";
        case MessageKind::LoginAnswer:
            return "login answer";
        case MessageKind::JoinRoom:
            return "join room";
        case MessageKind::JoinRoomAnswer:
            return "join room answer";
        case MessageKind::ExtensionRequest:
            return "extension request";
        case MessageKind::ExtensionResponse:
            return "extension response";
        case MessageKind::PublicMessage:
            return "public message";
        case MessageKind::Disconnect:
            return "disconnect";
        case MessageKind::Ping:
            return "ping";
        case MessageKind::Pong:
            return "pong";
    }
    // Reached for a byte outside 1 to 11, which OpenEnvelope lets through as a MessageKind.
    return "unknown";
}

CodecError EncodeMessage(MessageKind kind, ParamObject payload, std::vector<std::uint8_t>& frame,
                         const CodecLimits& limits) {
    ParamObject envelope;
    envelope.PutByte(key::kKind, static_cast<std::int8_t>(kind));
    envelope.PutParamObject(key::kPayload, std::move(payload));
    return ParamCodec::EncodeFrame(envelope, frame, limits);
}

bool OpenEnvelope(const ParamObject& envelope, Message& out) {
    // Both checks come before the first write, so out keeps its old value when the result is
    // false.
    if (envelope.GetType(key::kKind) != ParamType::Byte) return false;
    auto payload = envelope.GetParamObject(key::kPayload);
    if (!payload) return false;
    out.kind = static_cast<MessageKind>(envelope.GetByte(key::kKind));
    // Shares the payload held by the envelope's parameter; the shared pointer lets it outlive the
    // envelope.
    out.payload = std::move(payload);
    return true;
}

ParamObject RoomToParams(const RoomHandle& room) {
    ParamObject params;
    params.PutInt(key::kId, room.id);
    params.PutUtfString(key::kName, room.name);
    return params;
}

// Reads the two keys that RoomToParams writes, so a change to one needs the same change in the
// other.
RoomHandle RoomFromParams(const ParamObject& params) {
    return RoomHandle{params.GetInt(key::kId), params.GetUtfString(key::kName)};
}

ParamObject UserToParams(const UserHandle& user) {
    ParamObject params;
    params.PutInt(key::kId, user.id);
    params.PutUtfString(key::kName, user.name);
    return params;
}

UserHandle UserFromParams(const ParamObject& params) {
    return UserHandle{params.GetInt(key::kId), params.GetUtfString(key::kName)};
}

}  // namespace platform::net::protocol
