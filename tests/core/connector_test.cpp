/*
 * Checks connection handling against a GamePeer that listens on a port, and the queue that holds
 * server responses until a controller takes them. The connector tests pump its events until a
 * condition holds, because answers arrive some time after a request. What the peer pushes ends up
 * in the queue, and PollResponse offers queued items oldest first until a handler accepts one.
 * Connector's queue is static and shared by all tests, so those that use it without the fixture
 * clear it before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Config.h"
#include "core/Connector.h"
#include "platform/net/Socket.h"
#include "tests/support/ConnectorFixture.h"
#include "tests/support/GamePeer.h"

using platform::net::GameEvent;
using platform::net::ParamObject;

namespace {

// Adds the steps that most tests need before the peer can push anything: a live connection and an
// answered login.
class ConnectorTest : public testing_support::ConnectorFixture {
  protected:
    // Returns void because gtest's ASSERT macros can only be used in functions that return
    // nothing.
    void ConnectAndLogin() {
        connector.Connect();
        ASSERT_TRUE(Pump([&] { return connector.IsConnected(); })) << "no connection";
        bool loggedIn = false;
        connector.OnLoginCallback = [&](const GameEvent&) { loggedIn = true; };
        connector.Login("alice", "secret", ParamObject{});
        ASSERT_TRUE(Pump([&] { return loggedIn; })) << "no login answer";
    }
};

}  // namespace

TEST_F(ConnectorTest, ConnectTwiceBeforeTheAnswerMakesOneAttempt) {
    std::vector<bool> results;
    connector.OnConnectionCallback = [&](const GameEvent& e) {
        results.push_back(e.GetBool("success"));
    };
    connector.Connect();
    // The state changes inside Connect itself, before any event is pumped, and that is what lets
    // the second call see an attempt under way.
    EXPECT_EQ(connector.m_ConnectionState, __CONNECTING__);
    connector.Connect();
    ASSERT_TRUE(Pump([&] { return connector.IsConnected(); }));
    // One callback and one accepted session: the second call neither repeated the event nor opened
    // another socket.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(peer.AcceptedSessions(), 1u);
}

TEST_F(ConnectorTest, FailedConnectionCallsTheSlotFirstThenResetsForANewAttempt) {
    // A port that nobody listens on.
    int freePort = 0;
    {
        // The peer takes a free port and gives it up when the block ends, which leaves a port
        // number with no listener for the failed attempt.
        test::GamePeer closed;
        freePort = closed.Port();
    }
    Config::__PORT_SERVER__ = freePort;
    // __CONNECTED__ marks that the slot has not run yet, as a failed attempt cannot report it. The
    // Pump below waits for it to change.
    ConnectionState seenBySlot = __CONNECTED__;
    connector.OnConnectionCallback = [&](const GameEvent& e) {
        EXPECT_FALSE(e.GetBool("success"));
        seenBySlot = connector.m_ConnectionState;
    };
    connector.Connect();
    ASSERT_TRUE(Pump([&] { return seenBySlot != __CONNECTED__; })) << "no failure event";
    // A slot that reads the state sees __CONNECTING__, so calling Connect from inside it would
    // meet an attempt still in progress. The reset to __INIT__ comes after the slot returns.
    EXPECT_EQ(seenBySlot, __CONNECTING__) << "the slot runs before the state changes";
    EXPECT_EQ(connector.m_ConnectionState, __INIT__);
    EXPECT_FALSE(connector.IsConnected());

    Config::__PORT_SERVER__ = peer.Port();
    // The old slot expects a failure, so it has to go before the attempt that succeeds.
    connector.OnConnectionCallback = nullptr;
    connector.Connect();
    EXPECT_TRUE(Pump([&] { return connector.IsConnected(); })) << "the second attempt works";
}

TEST_F(ConnectorTest, ResponsesQueueInOrderAndEachPollTakesTheOldestAccepted) {
    ConnectAndLogin();
    ParamObject one, two;
    one.PutInt("n", 1);
    two.PutInt("n", 2);
    peer.PushExtensionResponse("other", ParamObject{});
    peer.PushExtensionResponse("fight", one);
    peer.PushExtensionResponse("fight", two);
    // Waits for all three items, so the polls below run on a settled queue in the order the peer
    // pushed them.
    ASSERT_TRUE(Pump([] { return Connector::ExtReponse().size() == 3; }));

    std::vector<int> taken;
    auto poll = [&] {
        return Connector::PollResponse([&](const std::string& cmd, const ParamObject& p) {
            // Refusing an item leaves it in place and moves on to the next, so "other" at the
            // front does not block the "fight" items behind it.
            if (cmd != "fight") return false;
            taken.push_back(p.GetInt("n"));
            return true;
        });
    };
    EXPECT_TRUE(poll());
    EXPECT_EQ(taken, std::vector<int>{1}) << "one item a poll";
    EXPECT_TRUE(poll());
    // Only the refused "other" is left, and a poll in which nothing is accepted returns false.
    EXPECT_FALSE(poll());
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    ASSERT_EQ(Connector::ExtReponse().size(), 1u) << "a declined item stays";
    EXPECT_EQ(Connector::ExtReponse().front().ExtCmd, "other");
}

TEST_F(ConnectorTest, AHandlerMayQueueResponsesWhileItHoldsTheOfferedItem) {
    for (int i = 0; i < 4; ++i) Connector::QueueResponse("item" + std::to_string(i));
    std::string seen;
    Connector::PollResponse([&](const std::string& cmd, const ParamObject&) {
        // Growing the queue must not move the item being offered.
        for (int i = 0; i < 100; ++i) Connector::QueueResponse("late");
        // cmd is read only after the 100 pushes, so the text would be lost if growing the queue
        // had moved the item.
        seen = cmd;
        return cmd == "item0";
    });
    EXPECT_EQ(seen, "item0");
    EXPECT_EQ(Connector::ExtReponse().front().ExtCmd, "item1");
    // 4 items plus 100 late ones, less the accepted item0, make 103.
    EXPECT_EQ(Connector::ExtReponse().size(), 103u);
}

TEST_F(ConnectorTest, PublicMessagesNeedBothNames) {
    ConnectAndLogin();
    bool joined = false;
    platform::net::RoomHandle lobby;
    connector.OnJoinRoomCallback = [&](const GameEvent& e) {
        joined = true;
        // Keeps the handle that the peer knows the room by, since the pushes below need its id. If
        // the event carries no room, the default handle stays.
        lobby = e.GetRoom("room").value_or(lobby);
    };
    connector.JoinRoom("The Lobby", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return joined; }));

    ParamObject onlyNick, both;
    onlyNick.PutUtfString("nick_name", "An");
    both.PutUtfString("nick_name", "An");
    both.PutUtfString("user_name", "an01");
    // The incomplete message goes first on purpose: once the complete one has arrived, the other
    // has been handled as well, so a size of 1 means it was dropped and is not just late.
    peer.PushPublicMessage(lobby.id, {7, "an01"}, "hello", onlyNick);
    peer.PushPublicMessage(lobby.id, {7, "an01"}, "xin chào", both);
    ASSERT_TRUE(Pump([] { return !Connector::ExtReponse().empty(); }));
    ASSERT_EQ(Connector::ExtReponse().size(), 1u);
    const auto& item = Connector::ExtReponse().front();
    EXPECT_EQ(item.ExtCmd, "public_message");
    EXPECT_EQ(item.ExtParams.GetUtfString("message"), "xin chào");
    EXPECT_EQ(item.ExtParams.GetUtfString("nick_name"), "An");
    EXPECT_EQ(item.ExtParams.GetUtfString("user_name"), "an01");
}

TEST_F(ConnectorTest, JoinRoomStayingKeepsEveryRoom) {
    ConnectAndLogin();
    int joins = 0;
    connector.OnJoinRoomCallback = [&](const GameEvent&) { ++joins; };
    connector.JoinRoom("The Lobby", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return joins == 1; }));
    // The last argument is true here, so the lobby is kept and the peer lists both rooms in the
    // order they were joined.
    connector.JoinRoom("Room Minigame Tai Xiu", std::nullopt, true);
    ASSERT_TRUE(Pump([&] { return joins == 2; }));
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"The Lobby", "Room Minigame Tai Xiu"}));
    connector.JoinRoom("Table 3", std::nullopt, false);
    ASSERT_TRUE(Pump([&] { return joins == 3; }));
    // Only the room joined last, the minigame, is left. The lobby stays although it was not asked
    // for again.
    EXPECT_EQ(peer.RoomsOf(1), (std::vector<std::string>{"The Lobby", "Table 3"}))
        << "without staying, the last joined room is left";
}

TEST_F(ConnectorTest, RequestsGoToTheRoomOrTheZone) {
    ConnectAndLogin();
    ParamObject data;
    data.PutInt("seat", 2);
    connector.SendMessage("lobby.user_info", ParamObject{}, std::nullopt, false);
    connector.SendMessage("game.fight", data, platform::net::RoomHandle{42, "Table"}, false);
    // Waits on what the peer has received, not on a connector event. "game.fight" was sent second,
    // so by the time it shows up the zone request is there too.
    ASSERT_TRUE(
        test::GamePeer::WaitFor([&] { return !peer.ExtensionRequests("game.fight").empty(); }));
    const auto zone = peer.ExtensionRequests("lobby.user_info");
    ASSERT_EQ(zone.size(), 1u);
    // A request sent with no room handle carries no room at all, while the other one carries the
    // handle's id, 42.
    EXPECT_FALSE(zone[0].Room().has_value());
    const auto fight = peer.ExtensionRequests("game.fight");
    EXPECT_EQ(fight[0].Room(), 42);
    EXPECT_EQ(fight[0].Params().GetInt("seat"), 2);
}

TEST_F(ConnectorTest, UnannouncedLossResetsInsideItsOwnDispatch) {
    ConnectAndLogin();
    // The peer closes the connection without any Disconnect call on this side, so the loss comes
    // as a surprise and the dialog flag stays on.
    peer.DropConnections();
    ASSERT_TRUE(Pump([&] { return connector.m_disconnected; })) << "no lost-connection event";
    // State and client are already reset when the Pump sees the flag, so Connect below works with
    // no clean-up step in between.
    EXPECT_EQ(connector.m_ConnectionState, __INIT__);
    EXPECT_TRUE(connector.mIsShowDialogDisconnect);
    ASSERT_NE(connector.m_Client, nullptr) << "a fresh client is ready";

    connector.Connect();
    EXPECT_TRUE(Pump([&] { return connector.IsConnected(); }));
}

TEST_F(ConnectorTest, AnnouncedDisconnectSuppressesTheDialogForOneLossOnly) {
    ConnectAndLogin();
    // False turns the dialog off for this loss. The state is __CONNECTION_LOST__ at first and
    // becomes __INIT__ only when the event is pumped, which also turns the flag on again.
    connector.Disconnect(false);
    EXPECT_FALSE(connector.mIsShowDialogDisconnect);
    EXPECT_FALSE(connector.m_disconnected);
    EXPECT_EQ(connector.m_ConnectionState, __CONNECTION_LOST__);
    ASSERT_TRUE(Pump([&] { return connector.m_ConnectionState == __INIT__; }));
    EXPECT_TRUE(connector.mIsShowDialogDisconnect) << "the next loss shows the dialog again";
}

TEST(ResponseQueue, AFilterPassesOverCommandsTheControllerNeverTakes) {
    Connector::ClearResponsesForTest();
    Connector::QueueResponse("public_message");
    Connector::QueueResponse("update_money_now");
    Connector::QueueResponse("fight");
    std::vector<std::string> asked;
    // The second name has no item in the queue, which must not disturb the search for the first.
    const ResponseFilter lobby{"update_money_now", "update_diamond_now"};
    EXPECT_TRUE(Connector::PollResponse(lobby, [&](const std::string& cmd, const ParamObject&) {
        asked.push_back(cmd);
        return true;
    }));
    EXPECT_EQ(asked, std::vector<std::string>{"update_money_now"});
    // The handler would accept anything, so false means it was offered nothing: neither remaining
    // command is in the filter.
    EXPECT_FALSE(Connector::PollResponse(lobby, [](const auto&, const auto&) { return true; }));
    ASSERT_EQ(Connector::ExtReponse().size(), 2u);
    EXPECT_EQ(Connector::ExtReponse()[0].ExtCmd, "public_message");
    EXPECT_EQ(Connector::ExtReponse()[1].ExtCmd, "fight");
    Connector::ClearResponsesForTest();
}

TEST(ResponseQueue, AFilterWalksItsCommandsOldestFirstAndSeesItemsQueuedMeanwhile) {
    Connector::ClearResponsesForTest();
    auto queue = [](const char* cmd, int n) {
        ParamObject p;
        p.PutInt("n", n);
        Connector::QueueResponse(cmd, std::move(p));
    };
    queue("a", 1);
    queue("x", 1);
    queue("b", 1);
    queue("a", 2);
    queue("x", 2);
    queue("b", 2);
    const ResponseFilter ab{"b", "a", "b"};  // named twice: still offered once
    std::vector<std::string> asked;
    auto note = [&](const std::string& cmd, const ParamObject& p) {
        asked.push_back(cmd + std::to_string(p.GetInt("n")));
    };
    // Refusing every item exposes the whole walk. It follows the order of the queue, not the
    // filter's "b" before "a", and skips both x items.
    EXPECT_FALSE(Connector::PollResponse(ab, [&](const auto& cmd, const auto& p) {
        note(cmd, p);
        return false;
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));

    asked.clear();
    EXPECT_TRUE(Connector::PollResponse(ab, [&](const auto& cmd, const auto& p) {
        note(cmd, p);
        // The size is 1 only during the first offer, so a3 is queued once. It lands behind b2 and
        // is still offered, and being the only item with n = 3 it is the one accepted.
        if (asked.size() == 1) queue("a", 3);  // behind everything, yet in this walk
        return p.GetInt("n") == 3;
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3"}));
    std::vector<std::string> left;
    for (const auto& item : Connector::ExtReponse())
        left.push_back(item.ExtCmd + std::to_string(item.ExtParams.GetInt("n")));
    EXPECT_EQ(left, (std::vector<std::string>{"a1", "x1", "b1", "a2", "x2", "b2"}));
    Connector::ClearResponsesForTest();
}

TEST(ResponseQueue, ThousandsOfTakesBehindStaleItemsKeepOrderAndContents) {
    Connector::ClearResponsesForTest();
    // 100 items that no filter here names stay at the front, so every take below removes an item
    // from further inside the queue.
    for (int i = 0; i < 100; ++i) Connector::QueueResponse("x");
    for (int i = 0; i < 1000; ++i) {
        ParamObject p;
        p.PutInt("n", i);
        // Even numbers go to "a" and odd ones to "b", so n shows both the command and the original
        // position.
        Connector::QueueResponse(i % 2 ? "b" : "a", std::move(p));
    }
    const ResponseFilter ab{"a", "b"};
    std::vector<int> taken;
    auto take = [&](const ResponseFilter& filter) {
        return Connector::PollResponse(filter, [&](const auto&, const ParamObject& p) {
            taken.push_back(p.GetInt("n"));
            return true;
        });
    };
    // Alternating filters take from inside the queue, not only its front.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(take(ResponseFilter{"b"}));
    // The 300 takes of "b" removed 1, 3, up to 599. These 600 then take the 300 even numbers below
    // 600, followed by everything from 600 to 899.
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(take(ab));
    std::vector<int> expected;
    for (int i = 1; i < 600; i += 2) expected.push_back(i);
    for (int i = 0; i < 600; i += 2) expected.push_back(i);
    for (int i = 600; i < 900; ++i) expected.push_back(i);
    EXPECT_EQ(taken, expected);

    // 100 untouched x items plus 900 to 999 make 200. Index 99 is the last x and index 100 the
    // oldest number left.
    ASSERT_EQ(Connector::ExtReponse().size(), 200u);
    EXPECT_EQ(Connector::ExtReponse()[99].ExtCmd, "x");
    EXPECT_EQ(Connector::ExtReponse()[100].ExtParams.GetInt("n"), 900);
    EXPECT_EQ(Connector::ExtReponse().back().ExtParams.GetInt("n"), 999);
    // A push after so many removals must still go to the end.
    Connector::QueueResponse("a");
    EXPECT_EQ(Connector::ExtReponse().back().ExtCmd, "a");
    EXPECT_EQ(Connector::ExtReponse().size(), 201u);
    Connector::ClearResponsesForTest();
}

TEST(ResponseQueue, DroppingARoomTakesOnlyItsItemsAndACommandKeepsItsNewestItems) {
    ResponseQueue queue;
    // Odd numbers belong to room 7 and even ones to room 8. The "user_info" item below is pushed
    // without a room.
    for (int i = 0; i < 6; ++i) queue.Push("chat", ParamObject().PutInt("n", i), i % 2 ? 7 : 8);
    queue.Push("user_info", ParamObject().PutInt("n", 6));
    // Returns how many items were removed: 1, 3 and 5. The second call finds none left and returns
    // 0.
    EXPECT_EQ(queue.DropRoom(7), 3u);
    EXPECT_EQ(queue.DropRoom(7), 0u);
    std::vector<int> left;
    for (const auto& item : queue) left.push_back(item.ExtParams.GetInt("n"));
    EXPECT_EQ(left, (std::vector<int>{0, 2, 4, 6})) << "other rooms and the zone stay in order";

    // Keeps just the newest "chat" item, so 0 and 2 go and 4 stays. Item 6 has another command and
    // is not counted.
    queue.Trim(ResponseCommandId("chat"), 1);
    left.clear();
    for (const auto& item : queue) left.push_back(item.ExtParams.GetInt("n"));
    EXPECT_EQ(left, (std::vector<int>{4, 6}));

    // Items nobody takes never pile up past the bound of their command.
    Connector::ClearResponsesForTest();
    for (size_t i = 0; i < Connector::kMaxQueuedPerCommand + 50; ++i)
        Connector::QueueResponse("public_message", ParamObject().PutLong("n", int64_t(i)));
    Connector::QueueResponse("update_money_now");
    // The 50 surplus messages pushed out the oldest, 0 to 49, so the front is now 50. The extra 1
    // is the other command, which has a bound of its own.
    EXPECT_EQ(Connector::ExtReponse().size(), Connector::kMaxQueuedPerCommand + 1);
    EXPECT_EQ(Connector::ExtReponse().front().ExtParams.GetLong("n"), 50);
    Connector::ClearResponsesForTest();
}

TEST(ResponseQueue, AnItemTakenByAPollInsideTheHandlerIsRemovedOnce) {
    Connector::ClearResponsesForTest();
    Connector::QueueResponse("item0");
    Connector::QueueResponse("item1");
    EXPECT_TRUE(Connector::PollResponse([](const std::string& cmd, const ParamObject&) {
        // The inner poll accepts item0, the very item the outer poll is offering. cmd is still
        // compared afterwards, so its text must outlive the removal.
        const bool inner = Connector::PollResponse([](const auto&, const auto&) { return true; });
        return inner && cmd == "item0";
    }));
    // The outer handler accepts item0 as well, yet it is already gone. Removing whatever sits at
    // the front instead would have lost item1.
    ASSERT_EQ(Connector::ExtReponse().size(), 1u);
    EXPECT_EQ(Connector::ExtReponse().front().ExtCmd, "item1");
    Connector::ClearResponsesForTest();
}
