/*
 * Wraps non-blocking TCP sockets: it opens connections and loopback listeners, accepts, and moves
 * bytes, turning errno values into an IoResult or an error text. A client calls StartConnect,
 * waits until the descriptor is writable and then asks ConnectResult for the outcome; a listener
 * goes through Listen and Accept. The descriptor is the only state, a negative one means closed,
 * and a move hands it over so that one object closes it.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform::net {
namespace {

void NoDelay(int fd) {
    // Requests and answers are small and latency matters more than packet count.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
    // Without this check a self-move would close the descriptor it has to keep.
    if (this != &other) {
        Close();
        fd = other.fd;
        // Otherwise the destructor of other would close the descriptor now held here.
        other.fd = -1;
    }
    return *this;
}

void Socket::Close() {
    if (fd >= 0) {
        ::close(fd);
        // A second Close then does nothing; the system may already have given the number to
        // another file.
        fd = -1;
    }
}

void Socket::ShutdownWrite() {
    if (fd >= 0) ::shutdown(fd, SHUT_WR);
}

Socket Socket::StartConnect(const std::string& host, int port, std::string& error) {
    if (port <= 0 || port > 65535) {
        error = "bad port " + std::to_string(port);
        return Socket();
    }
    addrinfo hints{};
    // Allows IPv4 and IPv6, so one name can yield several addresses for the loop below.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (status != 0 || !found) {
        error = std::string("cannot resolve ") + host + ": " + gai_strerror(status);
        return Socket();
    }
    Socket result;
    error.clear();
    // Takes the first address that connects at once or is under way. Only an immediate failure
    // moves on to the next one.
    for (addrinfo* address = found; address; address = address->ai_next) {
        Socket candidate(::socket(address->ai_family,
                                  address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                  address->ai_protocol));
        if (!candidate.IsOpen()) {
            error = ErrorText(errno);
            continue;
        }
        NoDelay(candidate.fd);
        if (::connect(candidate.fd, address->ai_addr, address->ai_addrlen) == 0 ||
            errno == EINPROGRESS) {
            result = std::move(candidate);
            error.clear();
            break;
        }
        // Read before candidate goes out of scope, since closing it could overwrite errno.
        error = ErrorText(errno);
    }
    ::freeaddrinfo(found);
    return result;
}

std::string Socket::ConnectResult() const {
    int value = 0;
    socklen_t length = sizeof value;
    // Reading SO_ERROR also clears it, so a second call can no longer see the reason.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &value, &length) != 0) return ErrorText(errno);
    return value == 0 ? std::string() : ErrorText(value);
}

Socket Socket::Listen(int port, std::string& error) {
    Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.IsOpen()) {
        error = ErrorText(errno);
        return Socket();
    }
    const int one = 1;
    // Lets a restarted listener bind its port while old connections are still in TIME_WAIT.
    setsockopt(listener.fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(listener.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.fd, 64) != 0) {
        error = ErrorText(errno);
        return Socket();
    }
    return listener;
}

// Asks the system for the bound port, which is how a caller of Listen(0) learns the one chosen. A
// failed query gives 0.
int Socket::LocalPort() const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

Socket Socket::Accept() const {
    // The flags are given again because Linux does not pass the listener's non-blocking mode on to
    // accepted sockets.
    const int accepted = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted < 0) return Socket();
    NoDelay(accepted);
    return Socket(accepted);
}

// Keeps sent correct on every return, so the caller can resume at data + sent. If the system takes
// 600 of 1000 bytes and then reports EAGAIN, the result is WouldBlock with sent at 600.
Socket::IoResult Socket::Send(const std::uint8_t* data, std::size_t size, std::size_t& sent) {
    sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL: a peer that went away must give an error, not kill the process.
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return IoResult::WouldBlock;
        return IoResult::Failed;
    }
    return IoResult::Done;
}

// Done can mean fewer than size bytes, as one successful recv ends the loop. size must be above 0:
// a recv of no bytes also returns 0 and would look like Closed.
Socket::IoResult Socket::Receive(std::uint8_t* data, std::size_t size, std::size_t& received) {
    received = 0;
    for (;;) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return IoResult::Done;
        }
        if (n == 0) return IoResult::Closed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return IoResult::WouldBlock;
        return IoResult::Failed;
    }
}

}  // namespace platform::net
