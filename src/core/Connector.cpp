/*
 * Owns the network client and turns its events into callbacks or queued responses. Work starts in
 * Update, which lets the client deliver its events; the handlers for connection, login and room
 * joins call the matching result slot, while extension answers and public messages go into
 * m_Response for PollResponse to take later. A failed or lost connection ends in Reset, which puts
 * a fresh client in place so that Connect can run again. Rooms in m_LeftRooms have their answers
 * dropped on arrival, except for commands in m_KeptOfLeftRooms.
 */
#include "core/Connector.h"

#include "core/Config.h"
#include "core/DisconnectDialogController.h"
#include "core/LoadingMaskController.h"
#include "core/SystemDialogController.h"
#include "platform/scene/Log.h"

using platform::net::EventKind;
using platform::net::GameEvent;
using platform::net::ParamObject;

// Assigning m_Client frees the client held before, so Reset must first move away one that is still
// dispatching. The listeners capture this, which holds because the single instance lives as long
// as the process.
void Connector::InitConnector() {
    m_ConnectionState = __INIT__;
    m_Client = std::make_unique<platform::net::GameClient>();
    auto on = [this](EventKind kind, void (Connector::*handler)(const GameEvent&)) {
        m_Client->AddEventListener(kind,
                                   [this, handler](const GameEvent& e) { (this->*handler)(e); });
    };
    on(EventKind::Connection, &Connector::OnConnection);
    on(EventKind::ConnectionLost, &Connector::OnConnectionLost);
    on(EventKind::CryptoInit, &Connector::OnCryptoInit);
    on(EventKind::Login, &Connector::OnLogin);
    on(EventKind::LoginError, &Connector::OnLoginError);
    on(EventKind::RoomJoin, &Connector::OnJoinRoom);
    on(EventKind::RoomJoinError, &Connector::OnJoinRoomError);
    on(EventKind::PingPong, &Connector::OnPingPong);
    on(EventKind::ExtensionResponse, &Connector::OnExtensionResponse);
    on(EventKind::PublicMessage, &Connector::OnPublicMessage);
    mIsShowDialogDisconnect = true;
}

void Connector::Reset() {
    if (m_Client) {
        // Listeners go first: the old client may live on for a while as m_RetiredClient, and its
        // events must not be taken for those of the new one.
        m_Client->RemoveAllEventListeners();
        // Reset runs inside the old client's own dispatch: it must outlive that call.
        if (m_Dispatching)
            m_RetiredClient = std::move(m_Client);
        else
            m_Client.reset();
    }
    InitConnector();
}

// Does nothing while a connection is open or being opened. The outcome is reported later through
// OnConnection; after a failure or a loss, the state set by Reset lets the next call through.
void Connector::Connect() {
    if (m_ConnectionState == __CONNECTING__ || m_ConnectionState == __CONNECTED__) return;
    m_ConnectionState = __CONNECTING__;
    platform::net::ConnectionSettings settings;
    settings.host = Config::__HOST_SERVER__;
    settings.port = Config::__PORT_SERVER__;
    settings.httpPort = Config::__HTTP_PORT_SERVER__;
    settings.zone = __zone__;
    settings.debug = false;
    if (!m_Client) InitConnector();
    m_Client->Connect(settings);
    platform::log::Info("Connect to " + settings.host);
}

bool Connector::IsConnected() const {
    return Instance().m_ConnectionState == __CONNECTED__;
}

void Connector::Disconnect(bool isShowDialog) {
    // OnConnectionLost reads this flag once and then sets it back to true, so a silent disconnect
    // does not silence a later loss.
    mIsShowDialogDisconnect = isShowDialog;
    m_disconnected = false;
    if (m_Client) m_Client->Disconnect();
    m_ConnectionState = __CONNECTION_LOST__;
}

void Connector::Login(const std::string& userName, const std::string& password,
                      const ParamObject& data) {
    if (m_Client) m_Client->Login(userName, password, __zone__, data);
}

void Connector::JoinRoom(const std::string& roomName, const std::optional<std::string>& password,
                         bool isStay) {
    if (!m_Client) return;
    std::optional<int> leave;
    // Without isStay the argument stays empty, which leaves the choice of room to leave to the
    // client.
    if (isStay) leave = platform::net::GameClient::kLeaveNoRoom;
    m_Client->JoinRoom(roomName, password, leave);
}

void Connector::SendMessage(const std::string& cmd, const ParamObject& objData,
                            const std::optional<platform::net::RoomHandle>& room, bool) {
    // The transport has no datagrams: every request goes over the one stream.
    if (m_Client) m_Client->SendExtensionRequest(cmd, objData, room);
}

void Connector::SendPublicMessage(const std::string& message,
                                  const platform::net::RoomHandle& room) {
    if (!m_Client) return;
    ParamObject data;
    // The receiving side needs both names: OnPublicMessage ignores a message that lacks either.
    data.PutUtfString("user_name", Config::__USER_NAME__);
    data.PutUtfString("nick_name", Config::__NICK_NAME__);
    m_Client->SendPublicMessage(message, room, data);
}

void Connector::Update(float) {
    if (!m_Client) return;
    // Tells Reset that the client is on the call stack. A handler that resets then parks the old
    // client in m_RetiredClient, and it is freed below, once ProcessEvents has returned.
    m_Dispatching = true;
    m_Client->ProcessEvents();
    m_Dispatching = false;
    m_RetiredClient.reset();
}

void Connector::OnConnection(const GameEvent& evt) {
    // Items still queued belong to an earlier connection: the screens of this one must
    // not act on them.
    if (evt.GetBool("success")) {
        // Done before the callback, so that whatever the callback queues survives and a request it
        // sends sees the new connection number.
        m_Response.Clear();
        m_LeftRooms.clear();
        ++m_ConnectionNumber;
    }
    if (OnConnectionCallback) OnConnectionCallback(evt);
    if (evt.GetBool("success")) {
        m_ConnectionState = __CONNECTED__;
        return;
    }
    // This state lasts only until Reset below, which returns it to __INIT__.
    m_ConnectionState = __CONNECT_FAILED__;
    SystemDialogController::Instance().ShowSysDialog(
        "Không thể kết nối đến Server vui lòng kiểm tra kết nối mạng và thử lại!", 5);
    LoadingMaskController::Instance().ShowWaitting(false);
    Reset();
}

// The dialog flag is read before Reset, since InitConnector sets it to true. m_disconnected is
// left alone by Reset and so still tells of the loss afterwards.
void Connector::OnConnectionLost(const GameEvent&) {
    m_ConnectionState = __CONNECTION_LOST__;
    m_disconnected = true;
    if (mIsShowDialogDisconnect) DisconnectDialogController::Instance().Init();
    mIsShowDialogDisconnect = true;
    Reset();
}

void Connector::OnCryptoInit(const GameEvent& evt) {
    Config::Log("Crypto init: " + evt.Dump());
}

void Connector::OnLogin(const GameEvent& evt) {
    if (OnLoginCallback) OnLoginCallback(evt);
}

void Connector::OnLoginError(const GameEvent& evt) {
    if (OnLoginErrorCallback) OnLoginErrorCallback(evt);
}

void Connector::OnJoinRoom(const GameEvent& evt) {
    const auto room = evt.GetRoom("room");
    // For room 7, this erase lets its answers in again; if the callback closes the old screen with
    // ReleaseRoom(7), the id is back in the set and the second erase takes it out. Without that
    // one, OnExtensionResponse would drop the answers of the room just joined.
    if (room) m_LeftRooms.erase(room->id);
    if (OnJoinRoomCallback) OnJoinRoomCallback(evt);
    // A screen rebuilt for the joined room released it on the way.
    if (room) m_LeftRooms.erase(room->id);
}

void Connector::OnJoinRoomError(const GameEvent& evt) {
    if (OnJoinRoomErrorCallback) OnJoinRoomErrorCallback(evt);
}

void Connector::OnPingPong(const GameEvent& evt) {
    Config::Log("Lag: " + std::to_string(evt.GetInt("lagValue")));
}

// Missing parameters become an empty object, and an answer without a room gets kNoRoom.
// ReleaseRoom never adds kNoRoom to m_LeftRooms, so such answers are not filtered here.
void Connector::OnExtensionResponse(const GameEvent& evt) {
    ParamObject params;
    if (auto received = evt.GetParamObject("params")) params = *received;
    const auto room = evt.GetRoom("room");
    const int roomId = room ? room->id : ExtensionResponse::kNoRoom;
    std::string cmd = evt.GetText("cmd");
    if (m_LeftRooms.contains(roomId) && !m_KeptOfLeftRooms.Accepts(ResponseCommandId(cmd))) return;
    QueueResponse(std::move(cmd), std::move(params), roomId);
}

void Connector::OnPublicMessage(const GameEvent& evt) {
    const auto data = evt.GetParamObject("data");
    if (!data || !data->ContainsKey("nick_name") || !data->ContainsKey("user_name")) return;
    ParamObject params;
    params.PutUtfString("message", evt.GetText("message"));
    params.PutUtfString("nick_name", data->GetUtfString("nick_name"));
    params.PutUtfString("user_name", data->GetUtfString("user_name"));
    // Queued without a room, so closing a room's screen does not remove chat that is still
    // waiting.
    QueueResponse("public_message", std::move(params));
}

void Connector::QueueResponse(std::string cmd, ParamObject params, int roomId) {
    m_Response.Push(std::move(cmd), std::move(params), roomId);
    // back() is the item just pushed, so only its command is trimmed: with 1000 waiting, the
    // 1001st pushes out the oldest of that command and leaves the others alone.
    m_Response.Trim(m_Response.back().CommandId(), kMaxQueuedPerCommand);
}

void Connector::ReleaseRoom(int roomId) {
    // Zone answers and client-made responses share kNoRoom; releasing it would drop them all.
    if (roomId == ExtensionResponse::kNoRoom) return;
    m_LeftRooms.insert(roomId);
    // Removes the room's queued items whatever their command; m_KeptOfLeftRooms spares only those
    // that arrive later.
    m_Response.DropRoom(roomId);
}

void Connector::ClearResponsesForTest() {
    m_Response.Clear();
}
