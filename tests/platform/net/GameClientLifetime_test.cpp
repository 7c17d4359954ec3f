/*
 * Checks what a game client does when its owner destroys it, or removes its listeners, at awkward
 * moments: inside a dispatch, just after asking for a disconnect, or while still connecting.
 * Events collect in the client until the test's own thread calls ProcessEvents, which runs the
 * listeners, so a listener can reset the very client that is calling it. The peer shows the other
 * end, with its open sessions and the requests it received. Sessions close asynchronously, so the
 * tests poll for that with WaitFor.
 */
#include "tests/platform/net/GameClientFixture.h"

namespace nettest {
namespace {

using platform::net::protocol::MessageKind;

TEST_F(GameClientTest, ListenerMayDestroyTheClientDuringDispatch) {
    ConnectAndLogin();
    int calls = 0;
    client->AddEventListener(EventKind::ExtensionResponse, [&](const GameEvent&) {
        ++calls;
        // ProcessEvents is still on the stack here and has to return without using the client
        // again. The counter goes up first, so this listener touches none of its captures after
        // the reset.
        client.reset();
    });
    int laterListener = 0;
    client->AddEventListener(EventKind::ExtensionResponse,
                             [&](const GameEvent&) { ++laterListener; });
    for (int i = 0; i < 3; ++i) peer.PushExtensionResponse("r", ParamObject().PutInt("n", i));
    // WaitFor dispatches nothing here, so three events are queued before the first listener runs.
    // The two behind the first must then be given up: ProcessEvents returns 1, not 3.
    ASSERT_TRUE(GamePeer::WaitFor([&] { return client->PendingEvents() == 3; }));

    EXPECT_EQ(client->ProcessEvents(), 1u);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterListener, 0) << "a listener ran after its client was destroyed";
    EXPECT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 0; }))
        << "the destroyed client's connection stayed open";
}

// What a connection reset does: on the loss, unregister, drop the client and make the
// next one, all from inside the dispatch.
TEST(GameClient, ListenerMayReplaceTheClientAndTheNewOneWorks) {
    GamePeer peer;
    std::unique_ptr<GameClient> client;
    std::vector<GameClient::ListenerId> ids;
    int losses = 0, connections = 0;
    std::function<void()> init = [&] {
        client = std::make_unique<GameClient>();
        ids.clear();
        ids.push_back(client->AddEventListener(EventKind::Connection, [&](const GameEvent& event) {
            connections += event.GetBool("success") ? 1 : 0;
        }));
        ids.push_back(client->AddEventListener(EventKind::ConnectionLost, [&](const GameEvent&) {
            ++losses;
            // Unregistering needs the old client, so it comes before the reset, and init refills
            // ids only after this loop has ended. The list includes the listener now running,
            // which uses its captures after the reset, so the dispatch must keep it alive until it
            // returns.
            for (const auto id : ids) client->RemoveEventListener(id);
            client.reset();
            init();
        }));
    };
    init();
    ASSERT_TRUE(client->Connect(LoopbackSettings(peer.Port())));
    ASSERT_TRUE(GamePeer::WaitFor([&] {
        client->ProcessEvents();
        return connections == 1;
    })) << "no connection";
    peer.DropConnections();
    ASSERT_TRUE(GamePeer::WaitFor([&] {
        client->ProcessEvents();
        return losses == 1;
    })) << "no connection-lost event";

    // The replacement is a fresh client that connects again.
    EXPECT_FALSE(client->IsConnected());
    ASSERT_TRUE(client->Connect(LoopbackSettings(peer.Port())));
    ASSERT_TRUE(GamePeer::WaitFor([&] {
        client->ProcessEvents();
        // The counter spans both clients: one success from the old and one from the new make 2.
        return connections == 2;
    })) << "the new client did not connect";
    EXPECT_EQ(losses, 1);
}

TEST_F(GameClientTest, ClientMayBeDroppedRightAfterDisconnect) {
    Connect();
    client->Disconnect();
    events.reset();
    client.reset();
    EXPECT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 0; }))
        << "the connection stayed open";
    // Nothing calls ProcessEvents after Disconnect, so the goodbye has to go out without the
    // owner's help.
    EXPECT_EQ(peer.Requests(MessageKind::Disconnect).size(), 1u) << "no goodbye";
}

// The owner may go at any moment after asking for the goodbye, also while the network
// thread is on its way to send it. Pauses of growing length between the two land the
// drop at different points of that way.
TEST(GameClient, GoodbyeGoesOutWhereverTheDropLands) {
    GamePeer peer;
    ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
    std::size_t dropped = 0;
    // Pauses run 0, 3, 6 up to 297 us: one hundred passes, with a new client in each.
    for (int pauseUs = 0; pauseUs < 300; pauseUs += 3) {
        auto client = std::make_unique<GameClient>();
        GameEventRecorder events(*client);
        ASSERT_TRUE(client->Connect(LoopbackSettings(peer.Port())));
        ASSERT_TRUE(events.PumpUntilCount(*client, EventKind::Connection, 1));
        ASSERT_TRUE(events.Last(EventKind::Connection)->GetBool("success"));
        client->Disconnect();
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(pauseUs);
        // A spin rather than a sleep, whose granularity can be far coarser than 3 us.
        while (std::chrono::steady_clock::now() < until) {
        }
        client.reset();
        ++dropped;
        ASSERT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 0; }))
            << "the connection stayed open after a pause of " << pauseUs << " us";
        // The peer keeps the requests of earlier sessions, so the expected total grows by one with
        // each pass.
        ASSERT_EQ(peer.Requests(MessageKind::Disconnect).size(), dropped)
            << "no goodbye after a pause of " << pauseUs << " us";
    }
}

TEST_F(GameClientTest, ClientMayBeDroppedWhileConnecting) {
    GamePeer::Options options;
    options.answerHandshake = false;
    GamePeer silent(options);
    ASSERT_TRUE(client->Connect(LoopbackSettings(silent.Port())));
    // Once the peer has accepted, the client is waiting for a handshake answer that does not come,
    // so the drop lands in the middle of connecting.
    ASSERT_TRUE(GamePeer::WaitFor([&] { return silent.AcceptedSessions() == 1; }));
    client.reset();
    EXPECT_TRUE(GamePeer::WaitFor([&] { return silent.OpenSessions() == 0; }));
}

TEST_F(GameClientTest, RemovedListenersAreNotCalledEvenForTheEventUnderWay) {
    ConnectAndLogin();
    int first = 0, second = 0;
    // Declared ahead and captured by reference, because the first listener is registered before
    // the second one has an id. The id is filled in by the time an event is dispatched.
    GameClient::ListenerId secondId = 0;
    const auto firstId =
        client->AddEventListener(EventKind::ExtensionResponse, [&](const GameEvent&) {
            ++first;
            client->RemoveEventListener(secondId);
        });
    secondId =
        client->AddEventListener(EventKind::ExtensionResponse, [&](const GameEvent&) { ++second; });
    peer.PushExtensionResponse("r", ParamObject());
    ASSERT_TRUE(Pump(EventKind::ExtensionResponse));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    client->RemoveEventListener(firstId);
    peer.PushExtensionResponse("r", ParamObject());
    // The count is the total since the start, so 2 means the second push has been dispatched too.
    ASSERT_TRUE(Pump(EventKind::ExtensionResponse, 2));
    EXPECT_EQ(first, 1);
}

TEST_F(GameClientTest, ProcessEventsInsideAListenerKeepsTheOrder) {
    ConnectAndLogin();
    std::vector<int> order;
    client->AddEventListener(EventKind::ExtensionResponse, [&](const GameEvent& event) {
        order.push_back(event.GetParamObject("params")->GetInt("n"));
        // The number is recorded before this nested call, so the zero returned here, more than the
        // final list, shows that the nested call delivered nothing.
        EXPECT_EQ(client->ProcessEvents(), 0u);
    });
    for (int i = 0; i < 3; ++i) peer.PushExtensionResponse("r", ParamObject().PutInt("n", i));
    ASSERT_TRUE(Pump(EventKind::ExtensionResponse, 3));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace nettest
