#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/net/ParamCodec.h"

namespace platform::net {

struct ConnectionSettings {
    std::string host = "127.0.0.1";
    int port = 9933;
    // Carried for the owner (the server's HTTP services); the socket does not use it.
    int httpPort = 8080;
    // The zone a login goes to when GameClient::Login names none.
    std::string zone;
    // Logs every message's kind and command (never a login's contents).
    bool debug = false;

    // Durations of zero or less turn their limit off: no connect time-out, no pings,
    // no idle check.
    // Covers the TCP connection and the handshake together.
    std::chrono::milliseconds connectTimeout{10000};
    // A ping goes out this often; the server answers each with a pong.
    std::chrono::milliseconds keepAliveInterval{5000};
    // Silence from the server for this long counts as a lost connection ("idle").
    std::chrono::milliseconds keepAliveTimeout{20000};
    // Raise a ping-pong event with the measured lag for every pong.
    bool lagMonitor = false;

    // Frame size and nesting that the decoder accepts (and the encoder produces).
    CodecLimits limits;
};

}  // namespace platform::net
