#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::net {

// A TCP socket descriptor owned by value (closed with its owner), always in
// non-blocking mode. Also serves the test peer's listener.
class Socket {
  public:
    enum class IoResult { Done, WouldBlock, Closed, Failed };

    Socket() = default;
    explicit Socket(int fd) : fd(fd) {}
    ~Socket() { Close(); }
    Socket(Socket&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Fd() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    void Close();
    // Ends our sending direction; the other side reads end-of-stream.
    void ShutdownWrite();

    // Starts a non-blocking connection to host:port (host by name or number). On an
    // immediate failure the socket stays closed and error says why.
    static Socket StartConnect(const std::string& host, int port, std::string& error);
    // After the socket turned writable: empty when connected, else the reason.
    std::string ConnectResult() const;

    // A listener on 127.0.0.1; port 0 lets the system choose.
    static Socket Listen(int port, std::string& error);
    int LocalPort() const;
    // An accepted connection, or a closed socket when none is waiting.
    Socket Accept() const;

    // Sends what it can of data; sent tells how much went out.
    IoResult Send(const std::uint8_t* data, std::size_t size, std::size_t& sent);
    // Reads what is available, up to size bytes.
    IoResult Receive(std::uint8_t* data, std::size_t size, std::size_t& received);

  private:
    int fd = -1;
};

}  // namespace platform::net
