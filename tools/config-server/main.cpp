// config-server [--port N] [--game-port P] [--upload-port U] CONFIG.xml TERMS.txt: serves
// the remote configuration and the terms text on 127.0.0.1 until interrupted, printing the
// port it listens on and one line per request; with --upload-port it also takes the avatar
// uploads there and serves the pictures.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/config-server/ConfigServer.h"

namespace {

std::optional<int> ParsePort(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 65535)
        return std::nullopt;
    return value;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--port N] [--game-port P] [--upload-port U] CONFIG.xml TERMS.txt\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ConfigServer::Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" || arg == "--game-port" || arg == "--upload-port") {
            if (i + 1 >= argc) return Usage(argv[0]);
            const std::optional<int> value = ParsePort(argv[++i]);
            if (!value) {
                std::fprintf(stderr, "config-server: %s needs a port from 0 to 65535\n",
                             argv[i - 1]);
                return 2;
            }
            if (arg == "--port")
                options.port = *value;
            else if (arg == "--game-port")
                options.gamePort = *value;
            else
                options.uploadPort = *value;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) return Usage(argv[0]);
    options.configFile = files[0];
    options.termsFile = files[1];

    // Signals are taken by sigwait below, so they are blocked before any thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::ConfigServer server(options);
    if (!server.IsListening()) {
        std::fprintf(stderr, "config-server: %s\n", server.Error().c_str());
        return 1;
    }
    if (!server.UploadError().empty())
        std::fprintf(stderr, "config-server: %s; avatar uploads are not taken\n",
                     server.UploadError().c_str());
    std::cout << "config-server listening on 127.0.0.1:" << server.Port() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    return 0;
}
