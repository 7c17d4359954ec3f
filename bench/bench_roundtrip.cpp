// A request and its answer over loopback between GameClient and the test peer, from
// the call to the dispatched response event; the median is the "median_us" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/net/GameClient.h"
#include "tests/support/GamePeer.h"

namespace {

using platform::net::ConnectionSettings;
using platform::net::EventKind;
using platform::net::GameClient;
using platform::net::GameEvent;
using platform::net::ParamObject;

// Starts a peer that echoes one command, connects a GameClient to it, then sends one request at a
// time and pumps the client's events until the answer is counted. The listeners write local
// variables that the waiting loops read between calls to ProcessEvents. A steady clock times each
// request, and the percentiles come from the sorted samples once the loop ends.
void BM_RoundTrip(benchmark::State& state) {
    test::GamePeer peer;
    peer.OnCommand("bench.echo", [](const test::PeerRequest& request) {
        return std::vector<test::PeerAnswer>{{"echo", request.Params(), true}};
    });
    GameClient client;
    bool connected = false;
    std::size_t answers = 0;
    client.AddEventListener(EventKind::Connection,
                            [&](const GameEvent& event) { connected = event.GetBool("success"); });
    client.AddEventListener(EventKind::ExtensionResponse, [&](const GameEvent&) { ++answers; });
    ConnectionSettings settings;
    settings.host = "127.0.0.1";
    settings.port = peer.Port();
    client.Connect(settings);
    if (!test::GamePeer::WaitFor([&] {
            client.ProcessEvents();
            return connected;
        })) {
        state.SkipWithError("no connection to the peer");
        return;
    }

    ParamObject params;
    params.PutInt("seat", 2).PutIntArray("cards", {3, 16, 29});
    std::vector<double> micros;
    micros.reserve(100000);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Read before the send, so the answer to this request moves the counter past it however
        // soon it arrives.
        const std::size_t before = answers;
        const auto start = Clock::now();
        client.SendExtensionRequest("bench.echo", params);
        const auto until = start + std::chrono::seconds(5);
        // Polls without sleeping, so no sleep interval adds to the sample; the 5 s limit ends the
        // run when no answer comes.
        while (answers == before) {
            client.ProcessEvents();
            if (Clock::now() > until) {
                state.SkipWithError("no answer within 5 s");
                return;
            }
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // Integer arithmetic picks the index: 200 samples give 198, a single sample gives 0.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
