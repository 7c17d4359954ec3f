#include "platform/net/ClientConnection.h"

#include <poll.h>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/scene/Log.h"

namespace platform::net {
namespace {

using protocol::MessageKind;
namespace key = protocol::key;

constexpr std::size_t kChunkSize = 64 * 1024;
// Reads per wake-up before the loop looks at its queue and timers again, so a server
// that floods cannot starve them.
constexpr int kMaxReadsPerPump = 16;
constexpr std::chrono::milliseconds kGoodbyeTime{500};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The time d after from; none (the far future) when d is not positive. Durations are
// capped at a year, so no setting can overflow the clock.
std::chrono::steady_clock::time_point After(std::chrono::steady_clock::time_point from,
                                            std::chrono::milliseconds d) {
    if (d <= std::chrono::milliseconds::zero()) return std::chrono::steady_clock::time_point::max();
    return from + std::min<std::chrono::milliseconds>(d, std::chrono::hours(24 * 365));
}

int PollTimeout(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<std::int64_t>(ms, 60'000));
}

std::shared_ptr<const ParamObject> ObjectOrEmpty(const ParamObject& payload,
                                                 std::string_view name) {
    auto object = payload.GetParamObject(name);
    return object ? object : std::make_shared<const ParamObject>();
}

// The connection event's text for a reason that ended the attempt early.
std::string AttemptFailure(const std::string& reason) {
    if (reason == reason::kClosed) return "closed by the server during the handshake";
    if (reason == reason::kError) return "read error during the handshake";
    if (reason == reason::kBadData) return "bad handshake";
    return reason;
}

}  // namespace

ClientConnection::ClientConnection(ConnectionSettings settingsIn, EventSink sinkIn)
    : settings(std::move(settingsIn)),
      sink(std::move(sinkIn)),
      reader(settings.limits.maxFrameSize),
      chunk(kChunkSize) {
    thread = std::thread([this] { Run(); });
}

ClientConnection::~ClientConnection() {
    stop = true;
    wake.Notify();
    if (thread.joinable()) thread.join();
}

bool ClientConnection::Send(std::vector<std::uint8_t> frame) {
    if (!IsConnected()) return false;
    {
        std::lock_guard lock(mutex);
        if (disconnectRequested) return false;
        if (outgoing.empty()) {
            outgoing = std::move(frame);
        } else {
            outgoing.insert(outgoing.end(), frame.begin(), frame.end());
        }
    }
    wake.Notify();
    return true;
}

void ClientConnection::Disconnect() {
    {
        std::lock_guard lock(mutex);
        disconnectRequested = true;
    }
    wake.Notify();
}

void ClientConnection::Run() {
    const std::string where = settings.host + ":" + std::to_string(settings.port);
    log::Info("GameClient: connecting to " + where);
    std::string error;
    socket = Socket::StartConnect(settings.host, settings.port, error);
    if (!socket.IsOpen()) {
        FailAttempt(error);
        return;
    }
    const auto connectDeadline = After(Clock::now(), settings.connectTimeout);
    bool pingsStarted = false;
    auto nextPing = Clock::time_point::max();

    while (state.load() != State::Finished) {
        if (stop.load()) {
            // The owner is gone: nobody is left to hear an event. A goodbye it asked
            // for still goes out if the socket takes it at once.
            bool disconnect = false;
            TakeOutgoing(disconnect);
            if (disconnect && handshakeDone) {
                Queue(MessageKind::Disconnect, ParamObject());
                Flush();
                socket.ShutdownWrite();
            }
            socket.Close();
            state = State::Finished;
            return;
        }
        bool disconnect = false;
        TakeOutgoing(disconnect);
        if (disconnect) {
            if (!handshakeDone) {
                FailAttempt("cancelled");
            } else {
                SayGoodbye();
                Lost(std::string(reason::kManual));
            }
            return;
        }
        if (tcpConnected && !Flush()) {
            End(std::string(reason::kError));
            return;
        }

        const auto now = Clock::now();
        Clock::time_point deadline;
        if (!handshakeDone) {
            if (now >= connectDeadline) {
                FailAttempt("timed out");
                return;
            }
            deadline = connectDeadline;
        } else {
            if (!pingsStarted) {
                pingsStarted = true;
                nextPing = After(now, settings.keepAliveInterval);
            }
            const auto idleAt = After(lastReceived, settings.keepAliveTimeout);
            if (now >= idleAt) {
                Lost(std::string(reason::kIdle));
                return;
            }
            if (now >= nextPing) {
                ParamObject ping;
                ping.PutLong(key::kTime, NowMs());
                Queue(MessageKind::Ping, std::move(ping));
                nextPing = After(now, settings.keepAliveInterval);
                continue;
            }
            deadline = std::min(nextPing, idleAt);
        }

        pollfd fds[2] = {};
        fds[0].fd = socket.Fd();
        fds[0].events = !tcpConnected ? POLLOUT : (Pending() ? POLLIN | POLLOUT : POLLIN);
        fds[1].fd = wake.Fd();
        fds[1].events = POLLIN;
        const int ready = ::poll(fds, 2, PollTimeout(deadline));
        if (ready <= 0) continue;
        if (fds[1].revents) wake.Clear();
        if (!fds[0].revents) continue;

        if (!tcpConnected) {
            error = socket.ConnectResult();
            if (!error.empty()) {
                FailAttempt(error);
                return;
            }
            tcpConnected = true;
            ParamObject hello;
            hello.PutInt(key::kVersion, protocol::kVersion);
            Queue(MessageKind::Handshake, std::move(hello));
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const std::string reason = Pump();
            if (!reason.empty()) {
                End(reason);
                return;
            }
        }
    }
}

void ClientConnection::TakeOutgoing(bool& disconnect) {
    std::lock_guard lock(mutex);
    if (!outgoing.empty()) {
        if (!Pending()) {
            writeBuffer.clear();
            written = 0;
        }
        writeBuffer.insert(writeBuffer.end(), outgoing.begin(), outgoing.end());
        outgoing.clear();
    }
    disconnect = disconnectRequested;
}

bool ClientConnection::Flush() {
    if (!Pending()) return true;
    std::size_t sent = 0;
    const auto result =
        socket.Send(writeBuffer.data() + written, writeBuffer.size() - written, sent);
    written += sent;
    if (!Pending()) {
        writeBuffer.clear();
        written = 0;
    }
    return result == Socket::IoResult::Done || result == Socket::IoResult::WouldBlock;
}

void ClientConnection::Queue(MessageKind kind, ParamObject payload) {
    if (!Pending()) {
        writeBuffer.clear();
        written = 0;
    }
    const CodecError error =
        protocol::EncodeMessage(kind, std::move(payload), writeBuffer, settings.limits);
    if (error != CodecError::None) {
        log::Error(std::string("GameClient: cannot encode ") + protocol::KindName(kind) + ": " +
                   CodecErrorText(error));
    }
}

std::string ClientConnection::Pump() {
    for (int reads = 0; reads < kMaxReadsPerPump; ++reads) {
        std::size_t received = 0;
        switch (socket.Receive(chunk.data(), chunk.size(), received)) {
            case Socket::IoResult::WouldBlock:
                return {};
            case Socket::IoResult::Closed:
                return std::string(reason::kClosed);
            case Socket::IoResult::Failed:
                return std::string(reason::kError);
            case Socket::IoResult::Done:
                break;
        }
        reader.Append(chunk.data(), received);
        // Frames are handled as they complete, so an oversized one is refused at its
        // header instead of being buffered.
        for (;;) {
            std::span<const std::uint8_t> body;
            const auto status = reader.Next(body);
            if (status == FrameReader::Status::NeedMore) break;
            if (status == FrameReader::Status::TooLarge) {
                log::Warning("GameClient: frame from the server over the size limit");
                return std::string(reason::kBadData);
            }
            // Only a whole frame is a sign of life: bytes of one that never completes,
            // trickled in, must not hold a dead connection open.
            lastReceived = Clock::now();
            std::string reason = HandleFrame(body);
            if (!reason.empty()) return reason;
        }
    }
    return {};
}

std::string ClientConnection::HandleFrame(std::span<const std::uint8_t> body) {
    ParamObject envelope;
    const CodecError error = ParamCodec::Decode(body, envelope, settings.limits);
    if (error != CodecError::None) {
        log::Warning(std::string("GameClient: bad frame from the server: ") +
                     CodecErrorText(error));
        return std::string(reason::kBadData);
    }
    protocol::Message message;
    if (!protocol::OpenEnvelope(envelope, message)) {
        log::Warning("GameClient: frame from the server is no message");
        return std::string(reason::kBadData);
    }
    if (handshakeDone) return Handle(message);

    if (message.kind != MessageKind::Handshake) return "bad handshake";
    const int version = message.payload->GetInt(key::kVersion);
    if (version != protocol::kVersion) {
        return "unsupported protocol version " + std::to_string(version);
    }
    handshakeDone = true;
    lastReceived = Clock::now();
    state = State::Connected;
    log::Info("GameClient: connected to " + settings.host + ":" + std::to_string(settings.port));
    GameEvent event(EventKind::Connection);
    event.Set("success", true);
    sink(std::move(event));
    return {};
}

std::string ClientConnection::Handle(const protocol::Message& message) {
    const ParamObject& payload = *message.payload;
    if (settings.debug) {
        std::string line = std::string("GameClient <- ") + protocol::KindName(message.kind);
        if (message.kind == MessageKind::ExtensionResponse) {
            line += ' ';
            line += payload.GetUtfString(key::kCmd);
        }
        log::Info(line);
    }
    switch (message.kind) {
        case MessageKind::LoginAnswer: {
            if (payload.GetBool(key::kSuccess)) {
                GameEvent event(EventKind::Login);
                event.Set("user", protocol::UserFromParams(*ObjectOrEmpty(payload, key::kUser)));
                event.Set("data", ObjectOrEmpty(payload, key::kParams));
                sink(std::move(event));
            } else {
                GameEvent event(EventKind::LoginError);
                event.Set("errorMessage", payload.GetUtfString(key::kErrorMessage));
                event.Set("errorCode", static_cast<int>(payload.GetInt(key::kErrorCode)));
                sink(std::move(event));
            }
            return {};
        }
        case MessageKind::JoinRoomAnswer: {
            if (payload.GetBool(key::kSuccess)) {
                GameEvent event(EventKind::RoomJoin);
                event.Set("room", protocol::RoomFromParams(*ObjectOrEmpty(payload, key::kRoom)));
                sink(std::move(event));
            } else {
                GameEvent event(EventKind::RoomJoinError);
                event.Set("errorMessage", payload.GetUtfString(key::kErrorMessage));
                event.Set("errorCode", static_cast<int>(payload.GetInt(key::kErrorCode)));
                sink(std::move(event));
            }
            return {};
        }
        case MessageKind::ExtensionResponse: {
            GameEvent event(EventKind::ExtensionResponse);
            event.Set("cmd", payload.GetUtfString(key::kCmd));
            event.Set("params", ObjectOrEmpty(payload, key::kParams));
            if (auto room = payload.GetParamObject(key::kRoom)) {
                event.Set("room", protocol::RoomFromParams(*room));
            }
            sink(std::move(event));
            return {};
        }
        case MessageKind::PublicMessage: {
            GameEvent event(EventKind::PublicMessage);
            event.Set("room", protocol::RoomFromParams(*ObjectOrEmpty(payload, key::kRoom)));
            event.Set("sender", protocol::UserFromParams(*ObjectOrEmpty(payload, key::kSender)));
            event.Set("message", payload.GetUtfString(key::kMessage));
            event.Set("data", ObjectOrEmpty(payload, key::kData));
            sink(std::move(event));
            return {};
        }
        case MessageKind::Ping: {
            ParamObject pong;
            pong.PutLong(key::kTime, payload.GetLong(key::kTime));
            Queue(MessageKind::Pong, std::move(pong));
            return {};
        }
        case MessageKind::Pong: {
            if (settings.lagMonitor) {
                const std::int64_t sentAt = payload.GetLong(key::kTime);
                const std::int64_t now = NowMs();
                // A pong that echoes a time we never sent must not overflow the lag.
                std::int64_t lag = sentAt <= now ? now - sentAt : 0;
                lag = std::min<std::int64_t>(lag, std::numeric_limits<int>::max());
                GameEvent event(EventKind::PingPong);
                event.Set("lagValue", static_cast<int>(lag));
                sink(std::move(event));
            }
            return {};
        }
        case MessageKind::Disconnect: {
            std::string why = payload.GetUtfString(key::kReason);
            return why.empty() ? std::string(reason::kClosed) : why;
        }
        default:
            return {};  // a handshake again, or a kind of a newer server
    }
}

void ClientConnection::SayGoodbye() {
    Queue(MessageKind::Disconnect, ParamObject());
    // What was queued before the goodbye goes out first. The goodbye is always offered
    // to the socket once, even when the owner is already going away; only the wait for
    // a server that stopped reading is bounded, and cut short by the owner's stop.
    const auto until = Clock::now() + kGoodbyeTime;
    while (Flush() && Pending() && !stop.load() && Clock::now() < until) {
        pollfd fd{socket.Fd(), POLLOUT, 0};
        ::poll(&fd, 1, PollTimeout(until));
    }
    socket.ShutdownWrite();
    socket.Close();
}

void ClientConnection::End(const std::string& reason) {
    if (handshakeDone) {
        Lost(reason);
    } else {
        FailAttempt(AttemptFailure(reason));
    }
}

void ClientConnection::FailAttempt(const std::string& why) {
    socket.Close();
    state = State::Finished;
    log::Warning("GameClient: connection to " + settings.host + ":" +
                 std::to_string(settings.port) + " failed: " + why);
    GameEvent event(EventKind::Connection);
    event.Set("success", false);
    event.Set("errorMessage", why);
    sink(std::move(event));
}

void ClientConnection::Lost(const std::string& reason) {
    socket.Close();
    state = State::Finished;
    log::Info("GameClient: connection lost (" + reason + ")");
    GameEvent event(EventKind::ConnectionLost);
    event.Set("reason", reason);
    sink(std::move(event));
}

}  // namespace platform::net
