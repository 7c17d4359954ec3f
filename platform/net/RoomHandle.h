#pragma once

#include <string>

namespace platform::net {

// A room the client has joined, as the server named it. A plain value: it stays
// usable (as a request target) after the client that produced it is gone.
struct RoomHandle {
    int id = -1;
    std::string name;

    friend bool operator==(const RoomHandle&, const RoomHandle&) = default;
};

}  // namespace platform::net
