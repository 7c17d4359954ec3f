/*
 * Stores an event's parameters as a list of key and variant pairs and reads them back by key and
 * exact type. Set and Find scan the list in order, and the typed getters share Get, which turns a
 * missing key and a wrong type into the same null pointer. Dump walks the list to make a log line.
 */
#include "platform/net/GameEvent.h"

#include <type_traits>

namespace platform::net {

const char* EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Connection:
            return "connection";
        case EventKind::ConnectionLost:
            return "connection lost";
        case EventKind::Login:
            return "login";
        case EventKind::LoginError:
            return "login error";
        case EventKind::RoomJoin:
            return "room join";
        case EventKind::RoomJoinError:
            return "room join error";
        case EventKind::ExtensionResponse:
            return "extension response";
        case EventKind::PublicMessage:
            return "public message";
        case EventKind::CryptoInit:
            return "crypto init";
        case EventKind::PingPong:
            return "ping-pong";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new kind lacks a name.
    return "?";
}

GameEvent& GameEvent::Set(std::string_view key, EventValue value) {
    // A repeated key replaces the value in place, even with another type, so keys stay unique and
    // keep the order of their first Set.
    for (auto& [name, stored] : params) {
        if (name == key) {
            stored = std::move(value);
            return *this;
        }
    }
    params.emplace_back(std::string(key), std::move(value));
    return *this;
}

// The pointer leads into params: a later Set may change the value behind it or, by adding a key,
// move the storage and leave it dangling.
const EventValue* GameEvent::Find(std::string_view key) const {
    for (const auto& [name, value] : params) {
        if (name == key) return &value;
    }
    return nullptr;
}

namespace {

template <typename T>
const T* Get(const GameEvent& event, std::string_view key) {
    const EventValue* value = event.Find(key);
    // get_if converts nothing: asking for an int under a key that holds a bool gives null, so
    // GetInt returns 0.
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

bool GameEvent::GetBool(std::string_view key) const {
    const auto* value = Get<bool>(*this, key);
    return value && *value;
}

int GameEvent::GetInt(std::string_view key) const {
    const auto* value = Get<int>(*this, key);
    return value ? *value : 0;
}

std::string GameEvent::GetText(std::string_view key) const {
    const auto* value = Get<std::string>(*this, key);
    return value ? *value : std::string();
}

std::optional<RoomHandle> GameEvent::GetRoom(std::string_view key) const {
    const auto* value = Get<RoomHandle>(*this, key);
    if (!value) return std::nullopt;
    return *value;
}

std::optional<UserHandle> GameEvent::GetUser(std::string_view key) const {
    const auto* value = Get<UserHandle>(*this, key);
    if (!value) return std::nullopt;
    return *value;
}

// Null can mean a missing key, another type or a stored null pointer. Any other result shares
// ownership and can outlive the event.
std::shared_ptr<const ParamObject> GameEvent::GetParamObject(std::string_view key) const {
    const auto* value = Get<std::shared_ptr<const ParamObject>>(*this, key);
    return value ? *value : nullptr;
}

// Parameters appear in stored order: a ConnectionLost event with reason "idle" gives connection
// lost {reason: "idle"}.
std::string GameEvent::Dump() const {
    std::string out = EventKindName(kind);
    out += " {";
    bool first = true;
    for (const auto& [name, value] : params) {
        if (!first) out += ", ";
        first = false;
        out += name;
        out += ": ";
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    out += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, int>) {
                    out += std::to_string(v);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out += '"' + v + '"';
                } else if constexpr (std::is_same_v<T, RoomHandle>) {
                    out += "room " + std::to_string(v.id) + " \"" + v.name + '"';
                } else if constexpr (std::is_same_v<T, UserHandle>) {
                    out += "user " + std::to_string(v.id) + " \"" + v.name + '"';
                } else {
                    // A stored pointer may be null, which prints as an empty object instead of
                    // being dereferenced.
                    if (v) {
                        v->DumpTo(out);
                    } else {
                        out += "{}";
                    }
                }
            },
            value);
    }
    out += '}';
    return out;
}

}  // namespace platform::net
