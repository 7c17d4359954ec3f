#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/CreateInstance.h"
#include "core/ExtensionResponse.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"

enum ConnectionState {
    __INIT__ = 0,
    __CONNECTING__ = 1,
    __CONNECTED__ = 2,
    __CONNECT_FAILED__ = 3,
    __CONNECTION_LOST__ = 4,
};

// The one connection to the game server: connect, log in, join rooms, send requests,
// the five result slots and the response queue that every screen polls.
class Connector : public CreateInstance<Connector> {
  public:
    using BaseEventDelegate = std::function<void(const platform::net::GameEvent&)>;

    std::string __zone__ = "CasinoGameZone";
    bool m_disconnected = false;
    ConnectionState m_ConnectionState = __INIT__;
    std::unique_ptr<platform::net::GameClient> m_Client;
    bool mIsShowDialogDisconnect = true;

    BaseEventDelegate OnConnectionCallback;
    BaseEventDelegate OnLoginCallback;
    BaseEventDelegate OnLoginErrorCallback;
    BaseEventDelegate OnJoinRoomCallback;
    BaseEventDelegate OnJoinRoomErrorCallback;

    void InitConnector();
    void Reset();
    void Connect();
    bool IsConnected() const;
    void Disconnect(bool isShowDialog);
    void Login(const std::string& userName, const std::string& password,
               const platform::net::ParamObject& data);
    void JoinRoom(const std::string& roomName, const std::optional<std::string>& password,
                  bool isStay);
    void SendMessage(const std::string& cmd, const platform::net::ParamObject& objData,
                     const std::optional<platform::net::RoomHandle>& room, bool useUDP);
    void SendPublicMessage(const std::string& message, const platform::net::RoomHandle& room);
    void Update(float delta);

    static const ResponseQueue& ExtReponse() { return m_Response; }
    // Counts the connections that opened, so a request can tell which one it went on.
    int ConnectionNumber() const { return m_ConnectionNumber; }

    // The shared poll rule: the oldest item that the handler accepts is removed, and the
    // walk stops there; at most one item a call. True when one was taken. Items whose
    // command the filter leaves out are passed over as declined, so a queue full of
    // items nobody takes costs a poll nothing: the walk visits only the items of the
    // filter's commands. The handler may append to the queue (the walk sees those too).
    template <class Handler>
    static bool PollResponse(const ResponseFilter& filter, Handler&& handler) {
        if (!filter.TakesAll() && !m_Response.HoldsAnyOf(filter)) return false;
        ResponseQueue::Walk walk(m_Response, filter);
        while (const ExtensionResponse* item = walk.Next()) {
            if (handler(item->ExtCmd, item->ExtParams)) {
                walk.TakeCurrent();
                return true;
            }
        }
        return false;
    }
    template <class Handler>
    static bool PollResponse(Handler&& handler) {
        return PollResponse(ResponseFilter::All(), std::forward<Handler>(handler));
    }
    // Appends a response (a server answer or a client-made one) and the room it came from.
    // A command never has more than kMaxQueuedPerCommand items waiting: past that the
    // oldest goes, so answers nobody takes do not pile up.
    static void QueueResponse(std::string cmd, platform::net::ParamObject params = {},
                              int roomId = ExtensionResponse::kNoRoom);
    static constexpr size_t kMaxQueuedPerCommand = 1000;
    // Drops the oldest queued items of the command until at most `keep` are left.
    static void TrimResponses(std::string_view cmd, size_t keep) {
        m_Response.Trim(ResponseCommandId(cmd), keep);
    }

    // The screen of the room has closed: its queued answers go, and so do those that
    // still arrive from it, until the room is joined again. Answers that other screens
    // take from it (KeepAnswersOfLeftRooms) still queue.
    void ReleaseRoom(int roomId);
    // The answers a left room may still send for another screen (the hub's, summaries).
    void KeepAnswersOfLeftRooms(ResponseFilter filter) { m_KeptOfLeftRooms = std::move(filter); }
    // For tests; the client itself clears the queue only when a new connection opens.
    static void ClearResponsesForTest();

  private:
    friend class CreateInstance<Connector>;
    Connector() = default;

    void OnConnection(const platform::net::GameEvent& evt);
    void OnConnectionLost(const platform::net::GameEvent& evt);
    void OnCryptoInit(const platform::net::GameEvent& evt);
    void OnLogin(const platform::net::GameEvent& evt);
    void OnLoginError(const platform::net::GameEvent& evt);
    void OnJoinRoom(const platform::net::GameEvent& evt);
    void OnJoinRoomError(const platform::net::GameEvent& evt);
    void OnPingPong(const platform::net::GameEvent& evt);
    void OnExtensionResponse(const platform::net::GameEvent& evt);
    void OnPublicMessage(const platform::net::GameEvent& evt);

    static inline ResponseQueue m_Response;
    // A client dropped by Reset while its own dispatch runs: kept until the dispatch
    // has returned, then freed.
    std::unique_ptr<platform::net::GameClient> m_RetiredClient;
    bool m_Dispatching = false;
    int m_ConnectionNumber = 0;
    std::unordered_set<int> m_LeftRooms;
    ResponseFilter m_KeptOfLeftRooms{std::initializer_list<std::string_view>()};
};
