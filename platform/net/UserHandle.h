#pragma once

#include <string>

namespace platform::net {

// A user as the server knows it: its id and its (server-side) user name.
struct UserHandle {
    int id = -1;
    std::string name;

    friend bool operator==(const UserHandle&, const UserHandle&) = default;
};

}  // namespace platform::net
