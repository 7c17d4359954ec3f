#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform::http {

// Per-request settings. The defaults suit the start-up downloads; callers that
// fetch addresses given by others (avatar pictures) lower the size cap.
struct RequestOptions {
    // Whole transfer, connection included. Zero means no limit.
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    // Connecting alone (name lookup, TCP and TLS handshakes).
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    // Largest body accepted. A larger answer is aborted as soon as that shows
    // (its announced length, or the first byte beyond the cap) and ends with an
    // error; nothing beyond the cap is ever held in memory.
    std::size_t maxBodyBytes = 64 * 1024 * 1024;
    // HTTPS always checks the server's certificate chain and host name; there
    // is deliberately no switch to turn that off. A private server is trusted by
    // naming its CA certificates here (a PEM file); empty uses the system's store.
    std::string caBundlePath;
    // An address may carry a user name and password (http://user:pass@host/), which
    // would be sent as credentials to the host it names. Callers that fetch addresses
    // given by others turn this off: such an address is refused, also as the target of
    // a redirect, before anything is sent.
    bool allowUserInUrl = true;
};

}  // namespace platform::http
