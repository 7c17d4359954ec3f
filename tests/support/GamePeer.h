#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FrameReader.h"
#include "platform/net/ParamObject.h"
#include "platform/net/Protocol.h"
#include "platform/net/Socket.h"
#include "platform/net/UserHandle.h"
#include "platform/net/WakeSignal.h"

namespace test {

// One message the peer received, as it came.
struct PeerRequest {
    int session = 0;  // the connection that sent it (1, 2, ... in accept order)
    platform::net::protocol::MessageKind kind{};
    platform::net::ParamObject payload;

    // Shortcuts for extension requests.
    std::string Cmd() const;
    platform::net::ParamObject Params() const;
    std::optional<int> Room() const;  // none: the request went to the zone
};

// One scripted answer to an extension request.
struct PeerAnswer {
    std::string cmd;
    platform::net::ParamObject params;
    // From the request's room when it had one; false answers from the zone.
    bool fromRequestRoom = true;
    // Seconds to wait before sending it; 0 sends it with the request's other answers.
    double delay = 0;
    // A delayed answer is dropped when, by the time it is due, its connection has sent a
    // request of one of these commands since the answer was made (a timeout that a
    // player's move ends first).
    std::vector<std::string> unlessAsked = {};
    // Runs on the peer's thread, with its lock held, when the answer is sent (not for one
    // dropped): it must not call the peer.
    std::function<void()> onSent = {};
};

struct PeerRoom {
    int id = 0;
    std::string name;
};

// A game server for tests: speaks the protocol over loopback TCP, one thread.
//
// Logins pass unless told otherwise; rooms are made on their first join ("The Lobby"
// exists from the start, id 1). Every message received is recorded. Extension
// requests are answered by script: first the queued answers for the command, one per
// request, then the command's handler; a request with neither gets no answer.
// All methods may be called from any thread; handlers run on the peer's thread
// without its lock held, so they may call the peer.
class GamePeer {
  public:
    struct Options {
        int port = 0;  // 0: the system chooses
        bool answerHandshake = true;
        bool answerPings = true;
        // Off: logins and joins are recorded but get no answer (a step that never ends).
        bool answerLogins = true;
        bool answerJoins = true;
        std::size_t maxFrameSize = platform::net::CodecLimits::kDefaultMaxFrameSize;
    };
    using CommandHandler = std::function<std::vector<PeerAnswer>(const PeerRequest&)>;
    // Answers pushed to a connection that joined the room (from that room).
    using JoinHandler =
        std::function<std::vector<PeerAnswer>(const std::string& room, int session)>;
    using LogSink = std::function<void(const std::string&)>;

    static constexpr int kLobbyId = 1;
    static constexpr const char* kLobbyName = "The Lobby";

    GamePeer();
    explicit GamePeer(Options options);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    bool IsListening() const { return port != 0; }
    int Port() const { return port; }
    const std::string& ListenError() const { return listenError; }

    // Logins. Once an account exists only accounts pass, others get the wrong-login
    // answer, unless other names are let in (an account's password is checked still);
    // RefuseLogins turns every login away.
    void AddAccount(const std::string& user, const std::string& password);
    void LetOtherNamesIn(bool letIn);
    void SetWrongLoginAnswer(const std::string& message, int code);
    void RefuseLogins(const std::string& message, int code);
    void AcceptLogins();
    void SetLoginData(const platform::net::ParamObject& data);

    // Rooms.
    PeerRoom AddRoom(const std::string& name, const std::string& password = "");
    void RefuseRoom(const std::string& name, const std::string& message, int code);
    std::optional<PeerRoom> FindRoom(const std::string& name) const;
    // The rooms a connection is in, in join order (the last is the last joined).
    std::vector<std::string> RoomsOf(int session) const;
    // Takes the connection out of the room, as a game's own leave request does on a game
    // server; nothing for a room it is not in.
    void LeaveRoom(int session, int roomId);
    // The connections in the named room (none when it does not exist yet), and a room's
    // name by its id (empty for none).
    std::vector<int> SessionsIn(const std::string& roomName) const;
    std::string RoomName(int roomId) const;

    // Script.
    void OnCommand(const std::string& cmd, CommandHandler handler);
    // For joins of the room of that name, or of every room whose name starts with what
    // comes before a final "*".
    void OnJoin(const std::string& room, JoinHandler handler);
    // Told of every join that passed, before the room's join handler runs.
    void OnAnyJoin(std::function<void(const std::string& room, int session)> watcher);
    void QueueAnswer(const std::string& cmd, PeerAnswer answer);
    void SetAnswerPings(bool answer);
    void SetAnswerLogins(bool answer);
    void SetAnswerJoins(bool answer);
    void SetLog(LogSink sink);

    // Pushes, to one connection or to every connection past its handshake.
    void PushExtensionResponse(const std::string& cmd, const platform::net::ParamObject& params,
                               std::optional<int> roomId = {}, std::optional<int> session = {});
    // To every connection in the named room, from that room; nobody when it does not
    // exist yet.
    void PushToRoom(const std::string& roomName, const std::string& cmd,
                    const platform::net::ParamObject& params);
    // Runs the action on the peer's thread once the delay has passed (not before the
    // peer's loop gets to it); actions not yet due when the peer stops never run. The
    // action runs without the peer's lock, so it may call the peer.
    void After(std::chrono::milliseconds delay, std::function<void()> action);
    // To everyone in the room.
    void PushPublicMessage(int roomId, const platform::net::UserHandle& sender,
                           const std::string& message, const platform::net::ParamObject& data = {});
    void SendRaw(const std::vector<std::uint8_t>& bytes, std::optional<int> session = {});
    // Says goodbye with a reason, then closes.
    void Kick(const std::string& reason, std::optional<int> session = {});
    // Closes every connection at once, without a word.
    void DropConnections();

    // Records.
    std::vector<PeerRequest> Requests() const;
    std::vector<PeerRequest> Requests(platform::net::protocol::MessageKind kind) const;
    std::vector<PeerRequest> ExtensionRequests(const std::string& cmd) const;
    // Those recorded from that place on (RequestCount() is the place of the next).
    std::vector<PeerRequest> ExtensionRequests(const std::string& cmd, std::size_t since) const;
    std::size_t RequestCount() const;
    // The place after the connection's last extension request of that command; 0 when it
    // sent none.
    std::size_t PlaceAfterLast(const std::string& cmd, int session) const;
    std::size_t OpenSessions() const;
    std::size_t AcceptedSessions() const;

    // Polls condition until it holds or the wall-clock limit passes.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

  private:
    struct Session {
        int id = 0;
        platform::net::Socket socket;
        platform::net::FrameReader reader;
        std::vector<std::uint8_t> out;
        std::size_t written = 0;
        bool handshaken = false;
        bool loggedIn = false;
        platform::net::UserHandle user;
        std::vector<int> rooms;
        bool closeAfterFlush = false;
        bool halfClosed = false;
        bool drop = false;
    };
    struct Room {
        PeerRoom room;
        std::string password;
    };
    struct Refusal {
        std::string message;
        int code = 0;
    };

    Options options;
    int port = 0;
    std::string listenError;
    platform::net::Socket listener;
    platform::net::WakeSignal wake;

    mutable std::mutex mutex;
    bool stop = false;
    std::vector<std::unique_ptr<Session>> sessions;
    int nextSession = 1;
    std::size_t accepted = 0;
    std::vector<PeerRequest> requests;
    std::map<std::string, std::string> accounts;
    bool otherNamesIn = false;
    Refusal wrongLogin{"wrong user name or password", 1};
    std::optional<Refusal> refuseAll;
    platform::net::ParamObject loginData;
    std::vector<Room> rooms;
    int nextRoom = kLobbyId + 1;
    std::map<std::string, Refusal> refusedRooms;
    std::map<std::string, CommandHandler> handlers;
    std::map<std::string, JoinHandler> joinHandlers;
    std::vector<std::function<void(const std::string&, int)>> joinWatchers;
    std::map<std::string, std::deque<PeerAnswer>> queuedAnswers;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> timers;
    LogSink logSink;

    std::thread thread;

    void Run();
    // Runs the timers that are due (the caller holds the lock, released around each) and
    // says how long poll may wait for the next one.
    int RunDueTimers(std::unique_lock<std::mutex>& lock);
    void Log(const std::string& line);
    // The caller holds the lock (as unique_lock, which Handle may release around a
    // handler call).
    void ReadSession(Session& session, std::unique_lock<std::mutex>& lock);
    void Handle(Session& session, const platform::net::protocol::Message& message,
                std::unique_lock<std::mutex>& lock);
    void HandleLogin(Session& session, const platform::net::ParamObject& payload);
    void HandleJoin(Session& session, const platform::net::ParamObject& payload,
                    std::unique_lock<std::mutex>& lock);
    // Whether the session sent an extension request of one of the commands among the
    // requests recorded from that place on (the caller holds the lock).
    bool AskedSince(int session, std::size_t place, const std::vector<std::string>& cmds) const;
    // Sends the answers (after their delays), from the room when given.
    void SendAnswers(Session& session, std::vector<PeerAnswer>& answers, std::optional<int> roomId);
    void HandleExtension(Session& session, const PeerRequest& request,
                         std::unique_lock<std::mutex>& lock);
    void HandlePublicMessage(Session& session, const platform::net::ParamObject& payload);
    void Send(Session& session, platform::net::protocol::MessageKind kind,
              platform::net::ParamObject payload);
    void Flush(Session& session);
    Room* RoomById(int id);
    Room& RoomByName(const std::string& name);
    Session* SessionById(int id);
    std::vector<Session*> Targets(std::optional<int> session);
};

}  // namespace test
