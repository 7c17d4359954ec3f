/*
 * Plays a game server for tests: one background thread runs a poll loop that accepts sockets, cuts
 * their bytes into frames, records each decoded request and answers it from scripted handlers,
 * queued answers and settings. Test threads change the script, push messages and read the records
 * through the public methods. One mutex guards all that shared state, and the loop gives it up
 * while it polls and while it runs command handlers, join handlers, join watchers and timer
 * actions. Outgoing messages go into a buffer per session, which the loop writes to the socket; a
 * push from another thread therefore ends with a wake-up that interrupts the poll.
 */
#include "tests/support/GamePeer.h"

#include <poll.h>
#include <algorithm>
#include <utility>

#include "platform/net/ParamCodec.h"

namespace test {

using platform::net::CodecError;
using platform::net::ParamCodec;
using platform::net::ParamObject;
using platform::net::Socket;
using platform::net::protocol::MessageKind;
namespace key = platform::net::protocol::key;
namespace protocol = platform::net::protocol;

// Meaningful for extension requests; the payloads of other kinds are not built around a command.
std::string PeerRequest::Cmd() const {
    return payload.GetUtfString(key::kCmd);
}

// A request sent without parameters reads as an empty object, so handlers can query the result
// without a null check.
ParamObject PeerRequest::Params() const {
    auto params = payload.GetParamObject(key::kParams);
    return params ? *params : ParamObject();
}

// Nullopt means the request named no room, which SendAnswers takes as a reason to leave the room
// out of the answer.
std::optional<int> PeerRequest::Room() const {
    if (!payload.ContainsKey(key::kRoom)) return std::nullopt;
    return payload.GetInt(key::kRoom);
}

GamePeer::GamePeer() : GamePeer(Options()) {}

// The lobby is added before the thread starts, so no client can log in or join ahead of it. If
// listening fails, no thread is started and listenError says why; the setters and getters still
// work, but nothing gets served.
GamePeer::GamePeer(Options optionsIn) : options(optionsIn) {
    rooms.push_back(Room{PeerRoom{kLobbyId, kLobbyName}, ""});
    listener = Socket::Listen(options.port, listenError);
    if (!listener.IsOpen()) return;
    port = listener.LocalPort();
    thread = std::thread([this] { Run(); });
}

// Stop is set under the lock, then the wake-up ends a poll that could otherwise last up to a
// second. The join waits for a handler or timer action still running, so what those capture must
// outlive this call. After a failed listen there is no thread to join.
GamePeer::~GamePeer() {
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    wake.Notify();
    if (thread.joinable()) thread.join();
}

// The first account switches password checks on: with no accounts at all, HandleLogin accepts
// every name. Adding a user again replaces the password.
void GamePeer::AddAccount(const std::string& user, const std::string& password) {
    std::lock_guard lock(mutex);
    accounts[user] = password;
}

// Decides about names without an account, and matters only once at least one account exists.
void GamePeer::LetOtherNamesIn(bool letIn) {
    std::lock_guard lock(mutex);
    otherNamesIn = letIn;
}

void GamePeer::SetWrongLoginAnswer(const std::string& message, int code) {
    std::lock_guard lock(mutex);
    wrongLogin = Refusal{message, code};
}

// Takes precedence over the accounts, so even a correct password is refused until AcceptLogins.
// Sessions already logged in stay so.
void GamePeer::RefuseLogins(const std::string& message, int code) {
    std::lock_guard lock(mutex);
    refuseAll = Refusal{message, code};
}

void GamePeer::AcceptLogins() {
    std::lock_guard lock(mutex);
    refuseAll.reset();
}

// Goes out with each successful login answer from now on; earlier logins are not told of a change.
void GamePeer::SetLoginData(const ParamObject& data) {
    std::lock_guard lock(mutex);
    loginData = data;
}

// For a name that already exists this keeps the room's id and members and just replaces the
// password. An empty password leaves the room open to anyone logged in.
PeerRoom GamePeer::AddRoom(const std::string& name, const std::string& password) {
    std::lock_guard lock(mutex);
    Room& room = RoomByName(name);
    room.password = password;
    return room.room;
}

// Checked before the room is looked up, so a refused join neither creates the room nor reaches the
// password check.
void GamePeer::RefuseRoom(const std::string& name, const std::string& message, int code) {
    std::lock_guard lock(mutex);
    refusedRooms[name] = Refusal{message, code};
}

std::optional<PeerRoom> GamePeer::FindRoom(const std::string& name) const {
    std::lock_guard lock(mutex);
    for (const auto& room : rooms) {
        if (room.room.name == name) return room.room;
    }
    return std::nullopt;
}

// Names come in join order, the latest last. An unknown session gives an empty list, the same as a
// session in no room.
std::vector<std::string> GamePeer::RoomsOf(int sessionId) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& session : sessions) {
        if (session->id != sessionId) continue;
        for (const int id : session->rooms) {
            for (const auto& room : rooms) {
                if (room.room.id == id) names.push_back(room.room.name);
            }
        }
    }
    return names;
}

// Changes the peer's own membership list and sends nothing to the client. Later room pushes and
// public messages then skip this session.
void GamePeer::LeaveRoom(int sessionId, int roomId) {
    std::lock_guard lock(mutex);
    for (auto& session : sessions)
        if (session->id == sessionId) std::erase(session->rooms, roomId);
}

// An unknown room gives an empty list, the same as a room with nobody in it.
std::vector<int> GamePeer::SessionsIn(const std::string& roomName) const {
    std::lock_guard lock(mutex);
    std::vector<int> found;
    const auto room = std::find_if(rooms.begin(), rooms.end(),
                                   [&](const Room& r) { return r.room.name == roomName; });
    if (room == rooms.end()) return found;
    for (const auto& session : sessions)
        if (std::find(session->rooms.begin(), session->rooms.end(), room->room.id) !=
            session->rooms.end())
            found.push_back(session->id);
    return found;
}

std::string GamePeer::RoomName(int roomId) const {
    std::lock_guard lock(mutex);
    for (const auto& room : rooms)
        if (room.room.id == roomId) return room.room.name;
    return {};
}

// Watchers add up, unlike the handlers set by OnJoin and OnCommand, where a later one replaces the
// earlier. They run on the peer's thread with the mutex released, after the join answer is queued
// and before the room's join handler.
void GamePeer::OnAnyJoin(std::function<void(const std::string&, int)> watcher) {
    std::lock_guard lock(mutex);
    joinWatchers.push_back(std::move(watcher));
}

// The handler runs on the peer's thread without the mutex, so it may call the peer's public
// methods. An answer from QueueAnswer for the same command goes first, and the handler is then not
// called for that request.
void GamePeer::OnCommand(const std::string& cmd, CommandHandler handler) {
    std::lock_guard lock(mutex);
    handlers[cmd] = std::move(handler);
}

// A name ending in "*" serves every room that starts with the part before it: "Table*" matches
// "Table7" and also "Table". A handler under the exact room name wins over such a pattern.
void GamePeer::OnJoin(const std::string& room, JoinHandler handler) {
    std::lock_guard lock(mutex);
    joinHandlers[room] = std::move(handler);
}

// Each queued answer serves one request, oldest first. Once the queue for the command is empty,
// requests go to the OnCommand handler again.
void GamePeer::QueueAnswer(const std::string& cmd, PeerAnswer answer) {
    std::lock_guard lock(mutex);
    queuedAnswers[cmd].push_back(std::move(answer));
}

// Silenced pings are still recorded in the requests; just the pong is held back. The login and
// join switches below work the same way.
void GamePeer::SetAnswerPings(bool answer) {
    std::lock_guard lock(mutex);
    options.answerPings = answer;
}

void GamePeer::SetAnswerLogins(bool answer) {
    std::lock_guard lock(mutex);
    options.answerLogins = answer;
}

void GamePeer::SetAnswerJoins(bool answer) {
    std::lock_guard lock(mutex);
    options.answerJoins = answer;
}

// The sink is called with the mutex held, mostly from the peer's thread. It must not call a method
// that takes the mutex, or it deadlocks. An empty sink turns logging off.
void GamePeer::SetLog(LogSink sink) {
    std::lock_guard lock(mutex);
    logSink = std::move(sink);
}

// Without a session id the message goes to every session that has completed the handshake; with
// one, to that session even before its handshake. The payload is built anew for each target
// because Send takes it over.
void GamePeer::PushExtensionResponse(const std::string& cmd, const ParamObject& params,
                                     std::optional<int> roomId, std::optional<int> sessionId) {
    {
        std::lock_guard lock(mutex);
        for (Session* session : Targets(sessionId)) {
            ParamObject payload;
            payload.PutUtfString(key::kCmd, cmd);
            payload.PutParamObject(key::kParams, params);
            if (roomId) {
                // An id the peer has no room for is still sent, with an empty name, so a test can
                // push for a room that does not exist here.
                const Room* room = RoomById(*roomId);
                payload.PutParamObject(
                    key::kRoom, protocol::RoomToParams(
                                    room ? platform::net::RoomHandle{room->room.id, room->room.name}
                                         : platform::net::RoomHandle{*roomId, ""}));
            }
            Send(*session, MessageKind::ExtensionResponse, std::move(payload));
        }
    }
    wake.Notify();
}

// Membership decides who gets the message, not the handshake. An unknown room name sends nothing.
void GamePeer::PushToRoom(const std::string& roomName, const std::string& cmd,
                          const ParamObject& params) {
    {
        std::lock_guard lock(mutex);
        const auto room = std::find_if(rooms.begin(), rooms.end(),
                                       [&](const Room& r) { return r.room.name == roomName; });
        if (room == rooms.end()) return;
        for (auto& session : sessions) {
            if (std::find(session->rooms.begin(), session->rooms.end(), room->room.id) ==
                session->rooms.end())
                continue;
            ParamObject payload;
            payload.PutUtfString(key::kCmd, cmd);
            payload.PutParamObject(key::kParams, params);
            payload.PutParamObject(key::kRoom, protocol::RoomToParams({room->room.id, roomName}));
            Send(*session, MessageKind::ExtensionResponse, std::move(payload));
        }
    }
    wake.Notify();
}

// The action runs on the peer's thread with the mutex released, so it may push or call After
// again. The wake-up makes the loop work out its poll timeout anew, since the new timer may be due
// before the one it is waiting for.
void GamePeer::After(std::chrono::milliseconds delay, std::function<void()> action) {
    {
        std::lock_guard lock(mutex);
        timers.emplace(std::chrono::steady_clock::now() + delay, std::move(action));
    }
    wake.Notify();
}

// Runs every timer that is due and returns how many milliseconds the poll may wait for the next
// one, at most 1000. The caller must hold the lock and gets it back held, but it is released
// around each action, so any guarded state may have changed on return.
int GamePeer::RunDueTimers(std::unique_lock<std::mutex>& lock) {
    constexpr int kIdleWaitMs = 1000;
    for (;;) {
        if (timers.empty() || stop) return kIdleWaitMs;
        const auto now = std::chrono::steady_clock::now();
        const auto first = timers.begin();
        if (first->first > now) {
            // Rounded up so that the poll does not return just before the timer is due: 2.3 ms
            // becomes 3, and 0.4 ms becomes 1 instead of a zero timeout that would spin.
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(first->first - now).count();
            return static_cast<int>(std::min<long long>(wait, kIdleWaitMs));
        }
        // The entry leaves the container before the lock is released. The action may add timers
        // itself, and must not find its own entry still waiting.
        std::function<void()> action = std::move(first->second);
        timers.erase(first);
        lock.unlock();
        action();
        lock.lock();
    }
}

// The sender is whatever the caller passes and needs no session here, so a test can let an absent
// user speak. Sessions outside the room are skipped, and an unknown room sends nothing.
void GamePeer::PushPublicMessage(int roomId, const platform::net::UserHandle& sender,
                                 const std::string& message, const ParamObject& data) {
    {
        std::lock_guard lock(mutex);
        const Room* room = RoomById(roomId);
        if (!room) return;
        for (auto& session : sessions) {
            if (std::find(session->rooms.begin(), session->rooms.end(), roomId) ==
                session->rooms.end()) {
                continue;
            }
            ParamObject payload;
            payload.PutParamObject(key::kRoom,
                                   protocol::RoomToParams({room->room.id, room->room.name}));
            payload.PutParamObject(key::kSender, protocol::UserToParams(sender));
            payload.PutUtfString(key::kMessage, message);
            payload.PutParamObject(key::kData, data);
            Send(*session, MessageKind::PublicMessage, std::move(payload));
        }
    }
    wake.Notify();
}

// The bytes skip the message encoding and land behind whatever is already queued, which lets a
// test send broken or partial frames.
void GamePeer::SendRaw(const std::vector<std::uint8_t>& bytes, std::optional<int> sessionId) {
    {
        std::lock_guard lock(mutex);
        for (Session* session : Targets(sessionId)) {
            session->out.insert(session->out.end(), bytes.begin(), bytes.end());
        }
    }
    wake.Notify();
}

// The reason is queued first and the close flag second. The loop shuts down the write side once
// the buffer is empty, so the client can read the reason before the end of the stream.
void GamePeer::Kick(const std::string& reason, std::optional<int> sessionId) {
    {
        std::lock_guard lock(mutex);
        for (Session* session : Targets(sessionId)) {
            ParamObject payload;
            payload.PutUtfString(key::kReason, reason);
            Send(*session, MessageKind::Disconnect, std::move(payload));
            session->closeAfterFlush = true;
        }
    }
    wake.Notify();
}

// Cuts the connections without a goodbye message. It merely marks the sessions: the loop's thread
// removes them, because it may be using them with the lock released.
void GamePeer::DropConnections() {
    {
        std::lock_guard lock(mutex);
        for (auto& session : sessions) session->drop = true;
    }
    wake.Notify();
}

// Returns a copy taken under the lock, in order of arrival, so the caller can go through it while
// the peer records more.
std::vector<PeerRequest> GamePeer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<PeerRequest> GamePeer::Requests(MessageKind kind) const {
    std::lock_guard lock(mutex);
    std::vector<PeerRequest> found;
    for (const auto& request : requests) {
        if (request.kind == kind) found.push_back(request);
    }
    return found;
}

std::vector<PeerRequest> GamePeer::ExtensionRequests(const std::string& cmd) const {
    return ExtensionRequests(cmd, 0);
}

// The second argument is a position among requests of all kinds and sessions, as given by
// RequestCount or PlaceAfterLast, not a count of matches. A position past the end gives an empty
// list.
std::vector<PeerRequest> GamePeer::ExtensionRequests(const std::string& cmd,
                                                     std::size_t since) const {
    std::lock_guard lock(mutex);
    std::vector<PeerRequest> found;
    for (std::size_t i = since; i < requests.size(); ++i)
        if (requests[i].kind == MessageKind::ExtensionRequest && requests[i].Cmd() == cmd)
            found.push_back(requests[i]);
    return found;
}

std::size_t GamePeer::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests.size();
}

// Searches backwards and returns the position just after the match: if the last one is at index 2,
// the result is 3, ready to use as the start of ExtensionRequests. Zero means the session has not
// sent the command, so a search from there covers everything.
std::size_t GamePeer::PlaceAfterLast(const std::string& cmd, int session) const {
    std::lock_guard lock(mutex);
    for (std::size_t i = requests.size(); i > 0; --i) {
        const PeerRequest& r = requests[i - 1];
        if (r.session == session && r.kind == MessageKind::ExtensionRequest && r.Cmd() == cmd)
            return i;
    }
    return 0;
}

// A closed or dropped session still counts until the loop's next pass removes it, so tests should
// wait for the number with WaitFor.
std::size_t GamePeer::OpenSessions() const {
    std::lock_guard lock(mutex);
    return sessions.size();
}

// Counts connections since the start and does not go down when they end, which makes reconnects
// visible.
std::size_t GamePeer::AcceptedSessions() const {
    std::lock_guard lock(mutex);
    return accepted;
}

// The condition is called without the mutex, so it can use the peer's getters. It is checked
// before the time limit, so it runs at least once even with a limit of zero.
bool GamePeer::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Callers hold the mutex, which also guards the sink against being replaced during the call.
void GamePeer::Log(const std::string& line) {
    if (logSink) logSink(line);
}

// Each pass flushes buffers, removes ended sessions, runs due timers, polls, then accepts and
// reads. Flushing comes first so that answers queued in the previous pass go out before the thread
// waits again.
void GamePeer::Run() {
    std::unique_lock lock(mutex);
    std::vector<pollfd> fds;
    while (!stop) {
        for (auto& session : sessions) {
            Flush(*session);
            // After a goodbye the peer stops sending and waits for the other side to
            // close, so that unread bytes never turn the close into a reset.
            if (session->closeAfterFlush && !session->halfClosed &&
                session->written >= session->out.size()) {
                session->socket.ShutdownWrite();
                session->halfClosed = true;
            }
        }
        // Drops asked for by other threads, and connections that ended.
        std::erase_if(sessions, [this](const std::unique_ptr<Session>& session) {
            if (session->drop || !session->socket.IsOpen()) {
                Log("session " + std::to_string(session->id) + " closed");
                return true;
            }
            return false;
        });

        // Slot 0 is the listener, slot 1 the wake-up, and session i sits at slot i + 2. The read
        // loop below relies on this layout.
        fds.clear();
        fds.push_back(pollfd{listener.Fd(), POLLIN, 0});
        fds.push_back(pollfd{wake.Fd(), POLLIN, 0});
        for (const auto& session : sessions) {
            // Writability is asked for only while bytes are waiting. An idle socket is nearly
            // always writable, so asking every time would make the poll return at once, over and
            // over.
            const bool pending = session->written < session->out.size();
            fds.push_back(pollfd{session->socket.Fd(),
                                 static_cast<short>(POLLIN | (pending ? POLLOUT : 0)), 0});
        }
        const int wait = RunDueTimers(lock);
        // Timer actions run without the lock, so stop may have been set since the top of the loop.
        // The same holds after the poll.
        if (stop) break;
        lock.unlock();
        ::poll(fds.data(), fds.size(), wait);
        lock.lock();
        if (stop) break;
        if (fds[1].revents) wake.Clear();
        if (fds[0].revents & POLLIN) {
            // One readable event can stand for several waiting connections, so accept until none
            // is left.
            for (;;) {
                Socket accepted_socket = listener.Accept();
                if (!accepted_socket.IsOpen()) break;
                auto session = std::make_unique<Session>();
                session->id = nextSession++;
                session->socket = std::move(accepted_socket);
                session->reader = platform::net::FrameReader(options.maxFrameSize);
                ++accepted;
                Log("session " + std::to_string(session->id) + " accepted");
                sessions.push_back(std::move(session));
            }
        }
        // Sessions only change on this thread, so indexes into fds stay valid; new ones
        // are polled next time round.
        const std::size_t polled = fds.size() - 2;
        for (std::size_t i = 0; i < polled && i < sessions.size(); ++i) {
            Session& session = *sessions[i];
            if (session.drop) continue;
            const short revents = fds[i + 2].revents;
            if (revents & (POLLIN | POLLHUP | POLLERR)) ReadSession(session, lock);
        }
    }
    // Cleared here, on the thread that uses them. Timers not yet due are dropped without running.
    sessions.clear();
    timers.clear();
}

// Takes one chunk and handles every complete frame in it; a partial frame stays in the reader
// until more bytes come. A closed socket is just marked by its state here, and the loop removes
// the session on its next pass, so the reference stays valid throughout.
void GamePeer::ReadSession(Session& session, std::unique_lock<std::mutex>& lock) {
    std::uint8_t chunk[16 * 1024];
    std::size_t received = 0;
    const auto result = session.socket.Receive(chunk, sizeof chunk, received);
    if (result == Socket::IoResult::WouldBlock) return;
    // Covers the other side closing as well as errors. For a session that has said goodbye, this
    // is how it finally ends.
    if (result != Socket::IoResult::Done) {
        session.socket.Close();
        return;
    }
    if (session.halfClosed) return;  // what comes after a goodbye is not read
    session.reader.Append(chunk, received);
    for (;;) {
        std::span<const std::uint8_t> body;
        const auto status = session.reader.Next(body);
        if (status == platform::net::FrameReader::Status::NeedMore) return;
        if (status == platform::net::FrameReader::Status::TooLarge) {
            Log("session " + std::to_string(session.id) + ": frame over the limit");
            session.socket.Close();
            return;
        }
        ParamObject envelope;
        protocol::Message message;
        platform::net::CodecLimits limits;
        limits.maxFrameSize = options.maxFrameSize;
        const CodecError error = ParamCodec::Decode(body, envelope, limits);
        // After a frame that cannot be decoded the connection is closed without an answer, and the
        // frame is not added to the requests.
        if (error != CodecError::None || !protocol::OpenEnvelope(envelope, message)) {
            Log("session " + std::to_string(session.id) + ": bad frame");
            session.socket.Close();
            return;
        }
        Handle(session, message, lock);
        // Handle may have released the lock for a handler, and meanwhile another thread can have
        // asked for a drop or a stop. Frames left in the reader are then ignored.
        if (!session.socket.IsOpen() || session.drop || stop) return;
    }
}

// Called with the lock held and returns with it held, though join and extension requests may
// release it in between.
void GamePeer::Handle(Session& session, const protocol::Message& message,
                      std::unique_lock<std::mutex>& lock) {
    PeerRequest request{session.id, message.kind, *message.payload};
    // Recorded before it is answered, so a handler finds its own request in the records.
    // SendAnswers also depends on this order.
    requests.push_back(request);
    std::string line =
        "session " + std::to_string(session.id) + ": " + protocol::KindName(message.kind);
    if (message.kind == MessageKind::ExtensionRequest) line += " " + request.Cmd();
    // Never the password or the login parameters.
    if (message.kind == MessageKind::Login) {
        line += " user \"" + request.payload.GetUtfString(key::kUser) + "\"";
    }
    if (message.kind != MessageKind::Ping && message.kind != MessageKind::Pong) Log(line);

    const ParamObject& payload = *message.payload;
    switch (message.kind) {
        case MessageKind::Handshake: {
            // A session left without an answer also stays out of messages pushed to everyone,
            // since those go to sessions that have completed the handshake.
            if (!options.answerHandshake) return;
            session.handshaken = true;
            ParamObject answer;
            answer.PutInt(key::kVersion, protocol::kVersion);
            Send(session, MessageKind::Handshake, std::move(answer));
            return;
        }
        case MessageKind::Login:
            if (options.answerLogins) HandleLogin(session, payload);
            return;
        case MessageKind::JoinRoom:
            if (options.answerJoins) HandleJoin(session, payload, lock);
            return;
        case MessageKind::ExtensionRequest:
            HandleExtension(session, request, lock);
            return;
        case MessageKind::PublicMessage:
            HandlePublicMessage(session, payload);
            return;
        case MessageKind::Ping: {
            if (!options.answerPings) return;
            ParamObject pong;
            // The client's own time value goes back unchanged, so the client can match the pong to
            // its ping.
            pong.PutLong(key::kTime, payload.GetLong(key::kTime));
            Send(session, MessageKind::Pong, std::move(pong));
            return;
        }
        case MessageKind::Disconnect:
            session.closeAfterFlush = true;
            return;
        default:
            return;
    }
}

// A general refusal comes first, then the accounts. With one account "ann", a wrong password for
// "ann" gets the wrong-login answer, while "bob" is let in or refused by otherNamesIn. An empty
// name that passes becomes "guest_" plus the session id, such as "guest_3".
void GamePeer::HandleLogin(Session& session, const ParamObject& payload) {
    const std::string user = payload.GetUtfString(key::kUser);
    ParamObject answer;
    std::optional<Refusal> refusal = refuseAll;
    if (!refusal && !accounts.empty()) {
        const auto account = accounts.find(user);
        const bool passes = account == accounts.end()
                                ? otherNamesIn
                                : account->second == payload.GetUtfString(key::kPassword);
        if (!passes) refusal = wrongLogin;
    }
    if (refusal) {
        answer.PutBool(key::kSuccess, false);
        answer.PutUtfString(key::kErrorMessage, refusal->message);
        answer.PutInt(key::kErrorCode, refusal->code);
    } else {
        session.loggedIn = true;
        session.user = {session.id, user.empty() ? "guest_" + std::to_string(session.id) : user};
        answer.PutBool(key::kSuccess, true);
        answer.PutParamObject(key::kUser, protocol::UserToParams(session.user));
        answer.PutParamObject(key::kParams, loginData);
    }
    Send(session, MessageKind::LoginAnswer, std::move(answer));
}

// The order of checks decides which error the client sees: login, refused room, then password. A
// room name not seen before is created on the spot without a password. The answer is queued before
// any watcher or handler runs, so what they push reaches the client after it.
void GamePeer::HandleJoin(Session& session, const ParamObject& payload,
                          std::unique_lock<std::mutex>& lock) {
    const std::string name = payload.GetUtfString(key::kName);
    std::optional<PeerRoom> joined;
    ParamObject answer;
    const auto refuse = [&answer](const std::string& message, int code) {
        answer.PutBool(key::kSuccess, false);
        answer.PutUtfString(key::kErrorMessage, message);
        answer.PutInt(key::kErrorCode, code);
    };
    const auto refused = refusedRooms.find(name);
    if (!session.loggedIn) {
        refuse("not logged in", 1);
    } else if (refused != refusedRooms.end()) {
        refuse(refused->second.message, refused->second.code);
    } else if (const Room& room = RoomByName(name);
               !room.password.empty() && payload.GetUtfString(key::kPassword) != room.password) {
        refuse("wrong room password", 2);
    } else {
        // No "leave": the last joined room is left; -1: none; an id: that room.
        std::optional<int> leave;
        if (payload.ContainsKey(key::kLeave)) {
            const int id = payload.GetInt(key::kLeave);
            if (id != protocol::kLeaveNoRoom) leave = id;
        } else if (!session.rooms.empty()) {
            leave = session.rooms.back();
        }
        // With rooms 1 and 5 joined, joining 7 without a leave entry gives 1 and 7; asking to
        // leave none gives 1, 5 and 7. Joining 5 again must not count as leaving it.
        if (leave && *leave != room.room.id) std::erase(session.rooms, *leave);
        // Removed before it is added, so a room appears once and the latest join is at the back,
        // where the next join looks for the room to leave.
        std::erase(session.rooms, room.room.id);
        session.rooms.push_back(room.room.id);
        answer.PutBool(key::kSuccess, true);
        answer.PutParamObject(key::kRoom, protocol::RoomToParams({room.room.id, room.room.name}));
        joined = room.room;
    }
    Send(session, MessageKind::JoinRoomAnswer, std::move(answer));
    if (!joined) return;
    if (!joinWatchers.empty()) {
        // Copied because OnAnyJoin may add to the list from another thread, or from a watcher,
        // while the lock is released.
        const auto watchers = joinWatchers;
        const int id = session.id;
        lock.unlock();
        for (const auto& watch : watchers) watch(joined->name, id);
        lock.lock();
        // The session may have gone while the watchers ran.
        if (SessionById(id) == nullptr) return;
    }
    // The room's own handler, else one whose name ends in "*" and starts the room's name.
    auto handler = joinHandlers.find(joined->name);
    if (handler == joinHandlers.end())
        handler = std::find_if(joinHandlers.begin(), joinHandlers.end(), [&](const auto& entry) {
            const std::string& pattern = entry.first;
            return pattern.ends_with('*') &&
                   joined->name.starts_with(
                       std::string_view(pattern).substr(0, pattern.size() - 1));
        });
    if (handler == joinHandlers.end()) return;
    // A copy, since OnJoin may replace the stored handler while this one runs unlocked.
    const JoinHandler call = handler->second;
    const int sessionId = session.id;
    lock.unlock();
    auto pushes = call(joined->name, sessionId);
    lock.lock();
    // The session may have gone while the handler ran.
    if (Session* still = SessionById(sessionId)) SendAnswers(*still, pushes, joined->id);
}

// A queued answer wins over the handler. With neither, the request is recorded and gets no reply.
void GamePeer::HandleExtension(Session& session, const PeerRequest& request,
                               std::unique_lock<std::mutex>& lock) {
    const std::string cmd = request.Cmd();
    std::vector<PeerAnswer> answers;
    auto queued = queuedAnswers.find(cmd);
    if (queued != queuedAnswers.end() && !queued->second.empty()) {
        answers.push_back(std::move(queued->second.front()));
        queued->second.pop_front();
    } else if (auto handler = handlers.find(cmd); handler != handlers.end()) {
        // Copied for the same reason as the join handler. The session reference survives the
        // unlocked call because sessions are removed only by the loop, on this same thread.
        const CommandHandler call = handler->second;
        lock.unlock();
        answers = call(request);
        lock.lock();
    }
    SendAnswers(session, answers, request.Room());
}

// Tells whether the session has sent one of the commands at or after the given position. The
// caller holds the lock. An empty list means there is nothing to look for, so the answer is false.
bool GamePeer::AskedSince(int session, std::size_t place,
                          const std::vector<std::string>& cmds) const {
    if (cmds.empty()) return false;
    for (std::size_t i = place; i < requests.size(); ++i) {
        const PeerRequest& request = requests[i];
        if (request.session == session && request.kind == MessageKind::ExtensionRequest &&
            std::find(cmds.begin(), cmds.end(), request.Cmd()) != cmds.end())
            return true;
    }
    return false;
}

// Uses up the answers by moving their contents out. The caller holds the lock, and onSent is
// called with it held, just before the message is queued, so onSent must not call a method that
// takes the mutex. No wake-up is needed for immediate answers: this runs on the loop's thread,
// which flushes before its next poll.
void GamePeer::SendAnswers(Session& session, std::vector<PeerAnswer>& answers,
                           std::optional<int> roomId) {
    for (auto& answer : answers) {
        ParamObject payload;
        payload.PutUtfString(key::kCmd, answer.cmd);
        payload.PutParamObject(key::kParams, std::move(answer.params));
        if (answer.fromRequestRoom && roomId) {
            const Room* room = RoomById(*roomId);
            payload.PutParamObject(
                key::kRoom,
                protocol::RoomToParams({*roomId, room ? room->room.name : std::string()}));
        }
        if (answer.delay > 0) {
            // The caller holds the lock: the timer is set directly, and takes the lock
            // itself when it runs.
            const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(answer.delay));
            // Keeps the session's id, not a pointer, because the session may be gone when the
            // timer fires. The request being answered is already recorded, so the saved position
            // lies after it: if it was the seventh, the search starts at index 7, and its own
            // command does not cancel the answer.
            timers.emplace(
                std::chrono::steady_clock::now() + wait,
                [this, id = session.id, since = requests.size(),
                 unlessAsked = std::move(answer.unlessAsked), onSent = std::move(answer.onSent),
                 payload = std::move(payload)]() mutable {
                    {
                        std::lock_guard lock(mutex);
                        Session* to = SessionById(id);
                        if (to == nullptr || AskedSince(id, since, unlessAsked)) return;
                        if (onSent) onSent();
                        Send(*to, MessageKind::ExtensionResponse, std::move(payload));
                    }
                    wake.Notify();
                });
            continue;
        }
        if (answer.onSent) answer.onSent();
        Send(session, MessageKind::ExtensionResponse, std::move(payload));
    }
}

// Delivers to every member of the room, the sender included, under the name from the sender's
// login. A message from a session that is not in the room is dropped without an answer.
void GamePeer::HandlePublicMessage(Session& session, const ParamObject& payload) {
    const int roomId = payload.GetInt(key::kRoom);
    const Room* room = RoomById(roomId);
    if (!room ||
        std::find(session.rooms.begin(), session.rooms.end(), roomId) == session.rooms.end()) {
        return;
    }
    for (auto& other : sessions) {
        if (std::find(other->rooms.begin(), other->rooms.end(), roomId) == other->rooms.end()) {
            continue;
        }
        ParamObject delivery;
        delivery.PutParamObject(key::kRoom,
                                protocol::RoomToParams({room->room.id, room->room.name}));
        delivery.PutParamObject(key::kSender, protocol::UserToParams(session.user));
        delivery.PutUtfString(key::kMessage, payload.GetUtfString(key::kMessage));
        auto data = payload.GetParamObject(key::kData);
        delivery.PutParamObject(key::kData, data ? *data : ParamObject());
        Send(*other, MessageKind::PublicMessage, std::move(delivery));
    }
}

// Adds the encoded message to the session's buffer and does not touch the socket, so it can be
// called from any thread that holds the lock. A fully sent buffer is emptied first, with its
// position reset in the same step.
void GamePeer::Send(Session& session, MessageKind kind, ParamObject payload) {
    if (session.written >= session.out.size()) {
        session.out.clear();
        session.written = 0;
    }
    platform::net::CodecLimits limits;
    limits.maxFrameSize = options.maxFrameSize;
    protocol::EncodeMessage(kind, std::move(payload), session.out, limits);
}

// Sends as much as the socket takes and remembers how far it got: with 60 of 100 bytes sent, the
// next call goes on at byte 60. After a failure the socket is closed, and the loop's removal step
// right after the flushes takes the session out.
void GamePeer::Flush(Session& session) {
    if (!session.socket.IsOpen() || session.written >= session.out.size()) return;
    std::size_t sent = 0;
    const auto result = session.socket.Send(session.out.data() + session.written,
                                            session.out.size() - session.written, sent);
    session.written += sent;
    if (session.written >= session.out.size()) {
        session.out.clear();
        session.written = 0;
    }
    if (result == Socket::IoResult::Failed) session.socket.Close();
}

GamePeer::Room* GamePeer::RoomById(int id) {
    for (auto& room : rooms) {
        if (room.room.id == id) return &room;
    }
    return nullptr;
}

// Creates the room when the name is new, so a lookup that must not add one has to search the list
// itself, as FindRoom does. Do not keep the reference after releasing the lock; HandleJoin copies
// the room out before it unlocks.
GamePeer::Room& GamePeer::RoomByName(const std::string& name) {
    for (auto& room : rooms) {
        if (room.room.name == name) return room;
    }
    rooms.push_back(Room{PeerRoom{nextRoom++, name}, ""});
    return rooms.back();
}

GamePeer::Session* GamePeer::SessionById(int id) {
    for (auto& session : sessions) {
        if (session->id == id) return session.get();
    }
    return nullptr;
}

// Naming a session skips the handshake check, and an unknown id gives an empty list, so the push
// does nothing. The pointers are good only while the caller keeps the lock.
std::vector<GamePeer::Session*> GamePeer::Targets(std::optional<int> sessionId) {
    std::vector<Session*> targets;
    if (sessionId) {
        if (Session* session = SessionById(*sessionId)) targets.push_back(session);
        return targets;
    }
    for (auto& session : sessions) {
        if (session->handshaken) targets.push_back(session.get());
    }
    return targets;
}

}  // namespace test
