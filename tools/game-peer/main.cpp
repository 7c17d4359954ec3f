// game-peer SCENARIO.json: serves the game protocol on 127.0.0.1 as the scenario says
// until interrupted, printing one line per connection and request.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "tests/support/GamePeer.h"
#include "tests/support/GameScenario.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCENARIO.json\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "game-peer: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const auto scenario = test::GameScenario::Parse(text.str(), error);
    if (!scenario) {
        std::fprintf(stderr, "game-peer: %s: %s\n", argv[1], error.c_str());
        return 1;
    }

    // Signals are taken by sigwait below, so they are blocked before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    test::GamePeer::Options options;
    options.port = scenario->Port();
    test::GamePeer peer(options);
    if (!peer.IsListening()) {
        std::fprintf(stderr, "game-peer: cannot listen on port %d: %s\n", options.port,
                     peer.ListenError().c_str());
        return 1;
    }
    std::mutex output;
    peer.SetLog([&output](const std::string& line) {
        std::lock_guard lock(output);
        std::cout << line << std::endl;
    });
    scenario->ApplyTo(peer);
    {
        std::lock_guard lock(output);
        std::cout << "game-peer listening on 127.0.0.1:" << peer.Port() << std::endl;
    }
    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
