/*
 * Checks the requests a connected client sends, and the events their answers raise: login, room
 * joins, extension requests and public messages. Tests prepare the peer's answers, send through
 * the client, pump until the event comes, and then compare both ends: what the peer received and
 * what the recorder holds. The rest covers the rules around this traffic, such as dispatch on the
 * thread that calls ProcessEvents, requests without a connection and secrets in the debug log.
 */
#include <thread>

#include "platform/scene/Log.h"

#include "tests/platform/net/GameClientFixture.h"

namespace nettest {
namespace {

using platform::net::ParamArray;
using platform::net::protocol::MessageKind;
using test::PeerAnswer;
using test::PeerRequest;

// Built afresh on each call, so a test can compare what the peer got with a second, equal object.
ParamObject LoginParams() {
    ParamObject params;
    params.PutUtfString("account", "player1")
        .PutUtfString("password", "secret")
        .PutUtfString("platform", "android")
        .PutInt("type", 0)
        .PutInt("partner_id", 1)
        .PutUtfString("imei", "device")
        .PutUtfString("version_code", "2019-08-16 00:00:00")
        .PutUtfString("payment_gateway", "");
    return params;
}

TEST_F(GameClientTest, LoginCarriesUserPasswordZoneAndParameters) {
    peer.AddAccount("player1", "secret");
    peer.SetLoginData(ParamObject().PutLong("money", 5000));
    Connect();
    // The empty zone argument makes the client use the zone of its connection settings, which is
    // why the peer sees "CasinoGameZone" below.
    ASSERT_TRUE(client->Login("player1", "secret", "", LoginParams()));
    ASSERT_TRUE(Pump(EventKind::Login)) << "no login event";

    const GameEvent login = *events->Last(EventKind::Login);
    ASSERT_TRUE(login.GetUser("user"));
    EXPECT_EQ(login.GetUser("user")->name, "player1");
    // The pointer is null when the event has no such object, so it is checked before it is read.
    ASSERT_NE(login.GetParamObject("data"), nullptr);
    EXPECT_EQ(login.GetParamObject("data")->GetLong("money"), 5000);

    const auto sent = peer.Requests(MessageKind::Login);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.GetUtfString("user"), "player1");
    EXPECT_EQ(sent[0].payload.GetUtfString("password"), "secret");
    EXPECT_EQ(sent[0].payload.GetUtfString("zone"), "CasinoGameZone");
    ASSERT_NE(sent[0].payload.GetParamObject("params"), nullptr);
    EXPECT_TRUE(*sent[0].payload.GetParamObject("params") == LoginParams());
    EXPECT_EQ(sent[0].payload.GetParamObject("params")->Keys(), LoginParams().Keys());
}

TEST_F(GameClientTest, RefusedLoginGivesTheServersMessageAndCode) {
    // JSON inside a wrapper, with quotes and non-ASCII text: the client must hand it on unchanged
    // and not interpret it.
    const std::string message = "<<{\"em\":\"Sai mật khẩu\",\"ec\":\"2\"}>>";
    peer.AddAccount("player1", "secret");
    peer.SetWrongLoginAnswer(message, 2);
    Connect();
    ASSERT_TRUE(client->Login("player1", "wrong", "OtherZone", ParamObject()));
    ASSERT_TRUE(Pump(EventKind::LoginError)) << "no login-error event";
    EXPECT_EQ(events->Last(EventKind::LoginError)->GetText("errorMessage"), message);
    EXPECT_EQ(events->Last(EventKind::LoginError)->GetInt("errorCode"), 2);
    EXPECT_EQ(events->Count(EventKind::Login), 0u);
    // A zone given to Login wins over the one in the settings.
    EXPECT_EQ(peer.Requests(MessageKind::Login).at(0).payload.GetUtfString("zone"), "OtherZone");
    // A refused login does not end the connection, so the user can try again.
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(GameClientTest, JoinLeavesTheLastRoomUnlessToldToStay) {
    ConnectAndLogin();
    const RoomHandle lobby = Join("The Lobby");
    EXPECT_EQ(lobby.id, GamePeer::kLobbyId);
    EXPECT_EQ(lobby.name, "The Lobby");

    // Joined without a leave argument, so the peer takes the user out of the lobby and its room
    // list holds this table alone.
    const RoomHandle table = Join("Bàn 5");
    EXPECT_EQ(table.name, "Bàn 5");
    EXPECT_NE(table.id, lobby.id);
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"Bàn 5"}));

    // kLeaveNoRoom is sent as -1 and keeps the user in the table, so two rooms are listed.
    Join("Room Minigame Tai Xiu", GameClient::kLeaveNoRoom);
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"Bàn 5", "Room Minigame Tai Xiu"}));

    const auto joins = peer.Requests(MessageKind::JoinRoom);
    ASSERT_EQ(joins.size(), 3u);
    // The default is expressed by leaving the key out; the server then decides which room to
    // leave. An unset password is left out in the same way.
    EXPECT_FALSE(joins[1].payload.ContainsKey("leave"));
    EXPECT_FALSE(joins[1].payload.ContainsKey("password"));
    EXPECT_EQ(joins[2].payload.GetInt("leave"), -1);
}

// Covers two kinds of refusal: a room that the peer turns down with its own message and code, and
// a wrong password. The right password afterwards shows that a failed join does not block the
// next.
TEST_F(GameClientTest, RefusedJoinGivesAnErrorMessage) {
    peer.RefuseRoom("Bàn 9", "Bàn đã đầy", 5);
    peer.AddRoom("VIP", "pw");
    ConnectAndLogin();
    ASSERT_TRUE(client->JoinRoom("Bàn 9"));
    ASSERT_TRUE(Pump(EventKind::RoomJoinError));
    EXPECT_EQ(events->Last(EventKind::RoomJoinError)->GetText("errorMessage"), "Bàn đã đầy");
    EXPECT_EQ(events->Last(EventKind::RoomJoinError)->GetInt("errorCode"), 5);

    ASSERT_TRUE(client->JoinRoom("VIP", std::string("nope")));
    // The refusal of the first room is already counted, so the wrong password brings the count to
    // 2.
    ASSERT_TRUE(Pump(EventKind::RoomJoinError, 2));
    ASSERT_TRUE(client->JoinRoom("VIP", std::string("pw")));
    ASSERT_TRUE(Pump(EventKind::RoomJoin));
    EXPECT_EQ(events->Last(EventKind::RoomJoin)->GetRoom("room")->name, "VIP");
}

TEST_F(GameClientTest, ExtensionRequestsGoToARoomOrTheZone) {
    // The answer is computed from the request: the cards come back as they were sent. The last
    // field of PeerAnswer says whether the answer names the room, true here and false for the
    // queued one.
    peer.OnCommand("game.fight", [](const PeerRequest& request) {
        ParamObject answer;
        answer.PutBool("can_fight", true)
            .PutIntArray("cards", request.Params().GetIntArray("cards"));
        return std::vector<PeerAnswer>{{"fight", answer, true}};
    });
    peer.QueueAnswer("lobby.user_info", {"user_info", ParamObject().PutLong("money", 1000), false});
    ConnectAndLogin();
    const RoomHandle table = Join("Bàn 1");

    // The room argument puts the room's id into the request; the call after it omits the argument,
    // and the peer then sees no room.
    ASSERT_TRUE(client->SendExtensionRequest(
        "game.fight", ParamObject().PutInt("seat", 2).PutIntArray("cards", {3, 16}), table));
    ASSERT_TRUE(client->SendExtensionRequest("lobby.user_info", ParamObject()));
    ASSERT_TRUE(Pump(EventKind::ExtensionResponse, 2)) << "fewer than two responses";

    const auto requests = peer.Requests(MessageKind::ExtensionRequest);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Cmd(), "game.fight");
    EXPECT_EQ(requests[0].Room(), table.id);
    EXPECT_EQ(requests[0].Params().GetInt("seat"), 2);
    EXPECT_EQ(requests[1].Cmd(), "lobby.user_info");
    EXPECT_EQ(requests[1].Room(), std::nullopt);

    // Both requests went over one connection, so the responses can be checked by position.
    const auto responses = events->Events(EventKind::ExtensionResponse);
    EXPECT_EQ(responses[0].GetText("cmd"), "fight");
    EXPECT_EQ(responses[0].GetRoom("room"), table);
    EXPECT_EQ(responses[0].GetParamObject("params")->GetIntArray("cards"),
              (std::vector<std::int32_t>{3, 16}));
    EXPECT_EQ(responses[1].GetText("cmd"), "user_info");
    EXPECT_FALSE(responses[1].Contains("room"));
    EXPECT_EQ(responses[1].GetParamObject("params")->GetLong("money"), 1000);
}

// Three pushes are left to pile up in the queue. The record count must not move until
// ProcessEvents runs, and the events must then arrive in order, on the test's own thread.
TEST_F(GameClientTest, EventsArriveOnlyThroughProcessEventsOnTheCallingThread) {
    ConnectAndLogin();
    ParamArray players;
    players.AddParamObject(ParamObject().PutUtfString("nick", "An"));
    for (int i = 0; i < 3; ++i) {
        peer.PushExtensionResponse(
            "table_info", ParamObject().PutInt("n", i).PutParamArray("list_players", players));
    }
    // Connecting and logging in have left records already, so the new ones are looked up from this
    // offset.
    const std::size_t before = events->Records().size();
    ASSERT_TRUE(GamePeer::WaitFor([&] { return client->PendingEvents() == 3; }))
        << "the responses did not reach the queue";
    EXPECT_EQ(events->Records().size(), before) << "an event was dispatched without ProcessEvents";

    // One call empties the queue and returns how many events it dispatched; the call at the end
    // finds nothing and returns 0.
    EXPECT_EQ(client->ProcessEvents(), 3u);
    const auto records = events->Records();
    ASSERT_EQ(records.size(), before + 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& record = records[before + i];
        EXPECT_EQ(record.thread, std::this_thread::get_id());
        EXPECT_EQ(record.event.GetParamObject("params")->GetInt("n"), static_cast<int>(i));
    }
    EXPECT_EQ(client->ProcessEvents(), 0u);
}

TEST_F(GameClientTest, PublicMessagesReachEveryoneInTheRoomWithTheSender) {
    ConnectAndLogin("alice");
    const RoomHandle room = Join("Bàn 2");
    // A second client with its own recorder. It has to be pumped separately, since the fixture's
    // Pump serves the first client alone.
    GameClient other;
    GameEventRecorder otherEvents(other);
    ASSERT_TRUE(other.Connect(LoopbackSettings(peer.Port())));
    ASSERT_TRUE(otherEvents.PumpUntilCount(other, EventKind::Connection, 1));
    other.Login("bob", "", "", ParamObject());
    ASSERT_TRUE(otherEvents.PumpUntilCount(other, EventKind::Login, 1));
    // Joined before the message is sent, as the peer passes it to the users who are in the room at
    // that moment.
    other.JoinRoom("Bàn 2");
    ASSERT_TRUE(otherEvents.PumpUntilCount(other, EventKind::RoomJoin, 1));

    ASSERT_TRUE(client->SendPublicMessage(
        "xin chào", room,
        ParamObject().PutUtfString("user_name", "alice").PutUtfString("nick_name", "Alice")));
    ASSERT_TRUE(Pump(EventKind::PublicMessage)) << "the sender got no public message";
    ASSERT_TRUE(otherEvents.PumpUntilCount(other, EventKind::PublicMessage, 1))
        << "the other player got no public message";
    // The sender's copy comes back from the server as well, so both copies must agree in text,
    // sender, room and data.
    for (const auto& message :
         {*events->Last(EventKind::PublicMessage), *otherEvents.Last(EventKind::PublicMessage)}) {
        EXPECT_EQ(message.GetText("message"), "xin chào");
        EXPECT_EQ(message.GetUser("sender")->name, "alice");
        EXPECT_EQ(message.GetRoom("room"), room);
        EXPECT_EQ(message.GetParamObject("data")->GetUtfString("nick_name"), "Alice");
    }
}

// Without a connection a request returns false and queues no event, so a caller learns of the drop
// from the return value alone.
TEST_F(GameClientTest, RequestsWhileNotConnectedAreDropped) {
    EXPECT_FALSE(client->Login("a", "b", "", ParamObject()));
    EXPECT_FALSE(client->JoinRoom("The Lobby"));
    EXPECT_FALSE(client->SendExtensionRequest("lobby.user_info", ParamObject()));
    EXPECT_FALSE(client->SendPublicMessage("hi", RoomHandle{1, "The Lobby"}));
    EXPECT_EQ(client->PendingEvents(), 0u);
}

TEST_F(GameClientTest, DebugOutputNeverShowsTheLoginsSecrets) {
    std::vector<std::string> lines;
    // The sink writes into the local lines vector; the previous sink is kept so that it can be put
    // back before the lines are examined.
    auto previous = platform::log::SetSink(
        [&lines](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto settings = LoopbackSettings(peer.Port());
    settings.debug = true;
    Connect(settings);
    // The password goes in twice, as the login's own field and inside the parameters, so both
    // places must be masked.
    client->Login("player1", "hunter2", "", LoginParams().PutUtfString("password", "hunter2"));
    ASSERT_TRUE(Pump(EventKind::Login));
    platform::log::SetSink(previous);
    bool sawLogin = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        // Guards against an empty pass: without a line about the login, the search for the
        // password would prove nothing.
        sawLogin = sawLogin || line.find("login") != std::string::npos;
    }
    EXPECT_TRUE(sawLogin);
}

}  // namespace
}  // namespace nettest
