#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/platform/net/GameClientFixture.h"

namespace nettest {
namespace {

using platform::net::protocol::MessageKind;

// A loopback port that is bound but not listening, so a connection is refused; held for
// the test so no one else takes it meanwhile.
class ClosedPort {
  public:
    // Binding without a later listen call is what makes TCP refuse connections to this port.
    ClosedPort() : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The zeroed address leaves sin_port at 0, which asks the kernel to pick a free port;
        // getsockname then reads back which one it picked.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Both an input and an output of getsockname: it must hold the buffer's size before the
        // call.
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        // The kernel reports the port in network byte order, while the connection settings take a
        // host-order int.
        port = ntohs(address.sin_port);
    }
    ~ClosedPort() { ::close(fd); }
    // Owned by this object. Closing it gives the port back, so it stays open until the destructor
    // runs.
    int fd;
    int port = 0;
};

TEST_F(GameClientTest, ConnectsWithAHandshake) {
    Connect();
    EXPECT_TRUE(client->IsConnected());
    // Success is told by the absence of the key, not by an empty message.
    EXPECT_FALSE(events->Last(EventKind::Connection)->Contains("errorMessage"));
    const auto handshakes = peer.Requests(MessageKind::Handshake);
    // A fatal check, because the next line indexes the first element.
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_EQ(handshakes[0].payload.GetInt("version"), platform::net::protocol::kVersion);
}

TEST_F(GameClientTest, RefusedConnectionIsAFailedConnectionEvent) {
    ClosedPort closed;
    // True means that the attempt has started. The refusal is reported later, through the event.
    ASSERT_TRUE(client->Connect(LoopbackSettings(closed.port)));
    ASSERT_TRUE(Pump(EventKind::Connection)) << "no connection event";
    // Copied, since Last would return the second attempt's event further down.
    const GameEvent failed = *events->Last(EventKind::Connection);
    EXPECT_FALSE(failed.GetBool("success"));
    EXPECT_NE(failed.GetText("errorMessage"), "");
    EXPECT_FALSE(client->IsConnected());
    // An attempt that never got established ends in a failed Connection event and must not count
    // as a loss as well.
    EXPECT_EQ(events->Count(EventKind::ConnectionLost), 0u);
    // The same client can try again.
    EXPECT_TRUE(client->Connect(LoopbackSettings(peer.Port())));
    // Counts run from the recorder's creation, so the refused attempt is the first event and this
    // one the second.
    ASSERT_TRUE(Pump(EventKind::Connection, 2)) << "no second connection event";
    EXPECT_TRUE(events->Last(EventKind::Connection)->GetBool("success"));
}

TEST(GameClient, ServerThatNeverAnswersTheHandshakeTimesOut) {
    GamePeer::Options options;
    options.answerHandshake = false;
    GamePeer silent(options);
    GameClient client;
    GameEventRecorder events(client);
    auto settings = LoopbackSettings(silent.Port());
    settings.connectTimeout = 200ms;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.Connect(settings));
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 1)) << "no connection event";
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(events.Last(EventKind::Connection)->GetBool("success"));
    EXPECT_EQ(events.Last(EventKind::Connection)->GetText("errorMessage"), "timed out");
    EXPECT_GE(waited, 200ms);
    EXPECT_EQ(silent.AcceptedSessions(), 1u);
}

// Connect returns false both during an attempt and once connected, and neither refused call may
// leave a trace: one session at the peer, one Connection event at the client.
TEST_F(GameClientTest, ConnectWhileConnectingStartsNoSecondAttempt) {
    const auto settings = LoopbackSettings(peer.Port());
    ASSERT_TRUE(client->Connect(settings));
    EXPECT_FALSE(client->Connect(settings));
    ASSERT_TRUE(Pump(EventKind::Connection));
    EXPECT_FALSE(client->Connect(settings));
    EXPECT_EQ(peer.AcceptedSessions(), 1u);
    EXPECT_EQ(events->Count(EventKind::Connection), 1u);
}

// The silent peer holds the attempt open, so Disconnect is certain to come before the handshake is
// done. The result is a failed Connection event with "cancelled", not a ConnectionLost event.
TEST_F(GameClientTest, DisconnectWhileConnectingFailsTheAttempt) {
    GamePeer::Options options;
    options.answerHandshake = false;
    GamePeer silent(options);
    ASSERT_TRUE(client->Connect(LoopbackSettings(silent.Port())));
    client->Disconnect();
    ASSERT_TRUE(Pump(EventKind::Connection)) << "no connection event";
    EXPECT_FALSE(events->Last(EventKind::Connection)->GetBool("success"));
    EXPECT_EQ(events->Last(EventKind::Connection)->GetText("errorMessage"), "cancelled");
    EXPECT_EQ(events->Count(EventKind::ConnectionLost), 0u);
}

TEST_F(GameClientTest, OwnDisconnectIsLostWithReasonManual) {
    Connect();
    client->Disconnect();
    ASSERT_TRUE(Pump(EventKind::ConnectionLost)) << "no connection-lost event";
    EXPECT_EQ(events->Last(EventKind::ConnectionLost)->GetText("reason"), "manual");
    EXPECT_FALSE(client->IsConnected());
    // The peer notices the closed socket in its own time, so its session count is polled instead
    // of read once.
    EXPECT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 0; }))
        << "the peer kept the connection";
    // The client says goodbye with one Disconnect message before it closes.
    EXPECT_EQ(peer.Requests(MessageKind::Disconnect).size(), 1u);
    EXPECT_FALSE(client->SendExtensionRequest("lobby.user_info", ParamObject()));
}

// Each way of losing the connection gives one event, and the client is done after it.
TEST(GameClient, LostConnectionIsReportedOnce) {
    // One way to cut the connection, with the reasons that are acceptable for it.
    struct Case {
        const char* what;
        std::function<void(GamePeer&)> cut;
        std::vector<std::string> reasons;
    };
    // A dropped socket may show up at the client as an orderly close or as a socket error, so two
    // reasons are accepted. A goodbye carries its own text, which must come through unchanged.
    const Case cases[] = {
        {"peer drops", [](GamePeer& p) { p.DropConnections(); }, {"closed", "error"}},
        {"peer says goodbye",
         [](GamePeer& p) { p.Kick("kicked by an admin"); },
         {"kicked by an admin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GamePeer peer;
        GameClient client;
        GameEventRecorder events(client);
        ASSERT_TRUE(client.Connect(LoopbackSettings(peer.Port())));
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 1));
        // The client can be connected before the peer counts the session as open; cutting earlier
        // might find nothing to cut.
        ASSERT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 1; }));
        c.cut(peer);
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ConnectionLost, 1))
            << "no connection-lost event";
        const std::string reason = events.Last(EventKind::ConnectionLost)->GetText("reason");
        EXPECT_NE(std::find(c.reasons.begin(), c.reasons.end(), reason), c.reasons.end()) << reason;
        EXPECT_FALSE(client.IsConnected());
        // Disconnecting a client that has already lost its connection must queue nothing: no
        // pending events, and the loss count stays at 1.
        client.Disconnect();
        client.ProcessEvents();
        EXPECT_EQ(client.PendingEvents(), 0u);
        EXPECT_EQ(events.Count(EventKind::ConnectionLost), 1u);
    }
}

// The push and the goodbye are sent back to back, and the client must deliver them in that order
// although the second one ends the connection.
TEST_F(GameClientTest, EventsBeforeAGoodbyeArriveBeforeTheLoss) {
    Connect();
    peer.PushExtensionResponse("notice", ParamObject().PutUtfString("message", "bảo trì"));
    peer.Kick("maintenance");
    ASSERT_TRUE(Pump(EventKind::ConnectionLost));
    const auto records = events->Records();
    // Connection, ExtensionResponse and ConnectionLost make three records. The check also keeps
    // the size() - 2 index below in range.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[records.size() - 2].event.Kind(), EventKind::ExtensionResponse);
    EXPECT_EQ(records.back().event.GetText("reason"), "maintenance");
}

// Pings every 50 ms, idle after 300 ms of silence.
ConnectionSettings QuickIdleSettings(int port) {
    auto settings = LoopbackSettings(port);
    settings.keepAliveInterval = 50ms;
    settings.keepAliveTimeout = 300ms;
    return settings;
}

// Pongs are switched off before connecting, so no ping gets an answer. The limit of 300 ms leaves
// room for several pings 50 ms apart, and at least two must have gone out before the client gives
// up.
TEST_F(GameClientTest, MissedKeepAliveIsLostAsIdle) {
    peer.SetAnswerPings(false);
    Connect(QuickIdleSettings(peer.Port()));
    ASSERT_TRUE(Pump(EventKind::ConnectionLost)) << "no connection-lost event";
    EXPECT_EQ(events->Last(EventKind::ConnectionLost)->GetText("reason"), "idle");
    EXPECT_GE(peer.Requests(MessageKind::Ping).size(), 2u);
}

// A peer that trickles a frame that never completes, a byte at a time well inside the
// idle limit, is still silent: only whole frames are signs of life.
TEST_F(GameClientTest, BytesOfAFrameThatNeverCompletesDoNotKeepTheConnection) {
    peer.SetAnswerPings(false);
    Connect(QuickIdleSettings(peer.Port()));
    // The header is a big-endian length: 00 00 10 00 is 0x1000, or 4096 bytes.
    peer.SendRaw({0, 0, 0x10, 0});  // a header announcing 4 KB
    auto nextByte = std::chrono::steady_clock::now();
    // The predicate also does the sending, since PumpUntil calls it again and again while it pumps
    // the client.
    const bool lost = GameEventRecorder::PumpUntil(*client, [&] {
        if (std::chrono::steady_clock::now() >= nextByte) {
            peer.SendRaw({0x5b});
            // Advancing from the planned time keeps the average pace at 40 ms. About eight bytes
            // fit into the 300 ms limit, far from the 4096 that would complete the frame.
            nextByte += 40ms;
        }
        return events->Count(EventKind::ConnectionLost) > 0;
    });
    ASSERT_TRUE(lost) << "the trickle kept the connection open";
    EXPECT_EQ(events->Last(EventKind::ConnectionLost)->GetText("reason"), "idle");
}

TEST_F(GameClientTest, AnsweredPingsKeepTheConnectionAndReportLag) {
    auto settings = LoopbackSettings(peer.Port());
    settings.keepAliveInterval = 30ms;
    settings.keepAliveTimeout = 200ms;
    // Turns pongs into PingPong events, which this test counts and reads the lag from.
    settings.lagMonitor = true;
    Connect(settings);
    // Ten pings span 300 ms, longer than the idle limit: only the pongs keep it open.
    ASSERT_TRUE(Pump(EventKind::PingPong, 10)) << "fewer than ten ping-pong events";
    EXPECT_EQ(events->Count(EventKind::ConnectionLost), 0u);
    EXPECT_TRUE(client->IsConnected());
    for (const auto& pong : events->Events(EventKind::PingPong)) {
        EXPECT_GE(pong.GetInt("lagValue"), 0);
        EXPECT_LT(pong.GetInt("lagValue"), 1000);
    }
}

// There is no event to pump for here, so the test waits on the peer's ping count and then uses an
// echo as a fence: a PingPong event for an earlier pong would have been seen by the time the echo
// is.
TEST_F(GameClientTest, WithoutTheLagMonitorPongsRaiseNoEvent) {
    auto settings = LoopbackSettings(peer.Port());
    settings.keepAliveInterval = 20ms;
    Connect(settings);
    ASSERT_TRUE(GamePeer::WaitFor([&] { return peer.Requests(MessageKind::Ping).size() >= 3; }));
    // A round trip after the third pong has certainly been read.
    peer.OnCommand("echo", [](const test::PeerRequest&) {
        return std::vector<test::PeerAnswer>{{"echo", ParamObject(), false}};
    });
    client->SendExtensionRequest("echo", ParamObject());
    ASSERT_TRUE(Pump(EventKind::ExtensionResponse));
    EXPECT_EQ(events->Count(EventKind::PingPong), 0u);
}

// Zero means off for both times, not "ping without pause" or "idle at once". Twenty echo round
// trips give a wrongly running timer the chance to ping or to drop the connection.
TEST_F(GameClientTest, ZeroKeepAliveTimesTurnPingsAndTheIdleCheckOff) {
    auto settings = LoopbackSettings(peer.Port());
    settings.keepAliveInterval = 0ms;
    settings.keepAliveTimeout = 0ms;
    peer.OnCommand("echo", [](const test::PeerRequest&) {
        return std::vector<test::PeerAnswer>{{"echo", ParamObject(), false}};
    });
    Connect(settings);
    for (int i = 1; i <= 20; ++i) {
        client->SendExtensionRequest("echo", ParamObject());
        ASSERT_TRUE(Pump(EventKind::ExtensionResponse, static_cast<std::size_t>(i)));
    }
    EXPECT_EQ(peer.Requests(MessageKind::Ping).size(), 0u);
    EXPECT_TRUE(client->IsConnected());
}

// Bad bytes from the server end the connection as lost; the client stays usable.
TEST(GameClient, BadDataFromTheServerIsALostConnection) {
    using Bytes = std::vector<std::uint8_t>;
    // Builds a raw frame: a 4-byte big-endian length, then the body. A body of 5 bytes gets the
    // header 00 00 00 05.
    auto frame = [](Bytes body) {
        const auto n = static_cast<std::uint32_t>(body.size());
        Bytes out;
        out.reserve(4 + body.size());
        // Shifts of 24, 16, 8 and 0 put the most significant byte first; the cast keeps the low 8
        // bits of each result.
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(n >> shift));
        }
        for (const std::uint8_t byte : body) out.push_back(byte);
        return out;
    };
    Bytes notAMessage;
    // A properly encoded frame whose object lacks the shape of a protocol message, so the
    // rejection has to come after decoding.
    platform::net::ParamCodec::EncodeFrame(ParamObject().PutInt("k", 6), notAMessage);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The two header-only cases announce 4294967295 and 16777217 bytes (one more than 16 MiB) and
    // send no body, so the client has to reject them on the length alone instead of waiting for
    // the rest.
    const Case cases[] = {
        {"garbage body", frame({0xDE, 0xAD, 0xBE, 0xEF, 0x00})},
        {"empty body", frame({})},
        {"oversized header", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"just over the limit", {0x01, 0x00, 0x00, 0x01}},
        {"object that is no message", notAMessage},
        {"unknown type tag", frame({0, 0, 0, 1, 0, 1, 'k', 0x7F, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GamePeer peer;
        GameClient client;
        GameEventRecorder events(client);
        ASSERT_TRUE(client.Connect(LoopbackSettings(peer.Port())));
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 1));
        ASSERT_TRUE(GamePeer::WaitFor([&] { return peer.OpenSessions() == 1; }));
        peer.SendRaw(c.bytes);
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::ConnectionLost, 1))
            << "no connection-lost event";
        EXPECT_EQ(events.Last(EventKind::ConnectionLost)->GetText("reason"), "badData");
        EXPECT_EQ(events.Count(EventKind::ConnectionLost), 1u);
        // A fresh connection works.
        ASSERT_TRUE(client.Connect(LoopbackSettings(peer.Port())));
        // The second Connection event, as the first one came from the connection that the bad
        // bytes ended.
        ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 2));
        EXPECT_TRUE(events.Last(EventKind::Connection)->GetBool("success"));
    }
}

TEST(GameClient, WrongProtocolVersionFailsTheConnection) {
    // A server of another version answers the handshake with its own number.
    platform::net::Socket listener;
    std::string error;
    // Port 0 lets the system choose; LocalPort tells the client where to connect. A bare socket
    // stands in for GamePeer because the test writes the handshake answer itself.
    listener = platform::net::Socket::Listen(0, error);
    ASSERT_TRUE(listener.IsOpen()) << error;
    GameClient client;
    GameEventRecorder events(client);
    ASSERT_TRUE(client.Connect(LoopbackSettings(listener.LocalPort())));
    platform::net::Socket accepted;
    // Accept is tried until it yields an open socket, which is kept in the outer variable so that
    // the connection outlives the wait.
    ASSERT_TRUE(GamePeer::WaitFor([&] {
        accepted = listener.Accept();
        return accepted.IsOpen();
    }));
    std::vector<std::uint8_t> answer;
    // The message is well formed and differs in its version alone, so the failure must name 99 and
    // not report bad data.
    platform::net::protocol::EncodeMessage(MessageKind::Handshake,
                                           ParamObject().PutInt("version", 99), answer);
    std::size_t sent = 0;
    accepted.Send(answer.data(), answer.size(), sent);
    ASSERT_TRUE(events.PumpUntilCount(client, EventKind::Connection, 1));
    EXPECT_FALSE(events.Last(EventKind::Connection)->GetBool("success"));
    EXPECT_EQ(events.Last(EventKind::Connection)->GetText("errorMessage"),
              "unsupported protocol version 99");
}

}  // namespace
}  // namespace nettest
