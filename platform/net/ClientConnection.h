#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/ConnectionSettings.h"
#include "platform/net/FrameReader.h"
#include "platform/net/GameEvent.h"
#include "platform/net/Protocol.h"
#include "platform/net/Socket.h"
#include "platform/net/WakeSignal.h"

namespace platform::net {

// One connection attempt and, when it succeeds, the session that follows, run on its
// own thread. GameClient owns it; events go to the sink from the network thread.
//
// Every attempt ends in exactly one connection event; a connection that succeeded ends
// in exactly one connection-lost event. Destroying the object stops the thread without
// either (nobody is left to hear them).
class ClientConnection {
  public:
    using EventSink = std::function<void(GameEvent)>;

    ClientConnection(ConnectionSettings settings, EventSink sink);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    bool IsConnected() const { return state.load() == State::Connected; }
    // The attempt failed or the connection is over; the thread has nothing left to do.
    bool IsFinished() const { return state.load() == State::Finished; }

    // Queues one whole frame; false (and nothing sent) unless connected.
    bool Send(std::vector<std::uint8_t> frame);
    // Says goodbye to the server and closes; a pending attempt fails as "cancelled".
    void Disconnect();

  private:
    using Clock = std::chrono::steady_clock;
    enum class State { Connecting, Connected, Finished };

    ConnectionSettings settings;
    EventSink sink;
    std::atomic<State> state{State::Connecting};

    std::mutex mutex;
    std::vector<std::uint8_t> outgoing;  // frames queued by the owner, guarded by mutex
    bool disconnectRequested = false;    // guarded by mutex
    std::atomic<bool> stop{false};
    WakeSignal wake;

    // Network thread only.
    Socket socket;
    bool tcpConnected = false;
    bool handshakeDone = false;
    FrameReader reader;
    std::vector<std::uint8_t> writeBuffer;
    std::size_t written = 0;
    Clock::time_point lastReceived;
    std::vector<std::uint8_t> chunk;

    std::thread thread;

    void Run();
    // Moves frames queued by the owner to the write buffer.
    void TakeOutgoing(bool& disconnect);
    // Writes what the socket takes; false on a write error.
    bool Flush();
    bool Pending() const { return written < writeBuffer.size(); }
    void Queue(protocol::MessageKind kind, ParamObject payload);
    // Reads what has arrived and handles its frames; a non-empty result ends the
    // connection for that reason.
    std::string Pump();
    std::string HandleFrame(std::span<const std::uint8_t> body);
    std::string Handle(const protocol::Message& message);
    void SayGoodbye();

    // Ends the attempt or the connection, whichever is under way, with one event.
    void End(const std::string& reason);
    void FailAttempt(const std::string& why);
    void Lost(const std::string& reason);
};

}  // namespace platform::net
