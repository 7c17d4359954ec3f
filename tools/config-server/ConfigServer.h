#pragma once

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace tools {

// The configuration host of a local try-out: serves the remote configuration and the
// terms text on 127.0.0.1, each from a file read at start, at the two paths the client
// fetches. Nothing else is served, and no part of a request names a file.
class ConfigServer {
  public:
    static constexpr const char* kConfigPath = "/casino/vidavor_android_dt3.xml";
    static constexpr const char* kTermsPath = "/casino/dksd_vidavor_Vemo_dt.txt";

    struct Options {
        std::string configFile;
        std::string termsFile;
        // When set, the served configuration names this game-server socket port.
        std::optional<int> gamePort;
        int port = 0;  // 0: the system chooses
    };

    explicit ConfigServer(Options options);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    bool IsListening() const { return port != 0; }
    int Port() const { return port; }
    // Why it does not listen: a file that cannot be read, a configuration without its
    // element, a port that cannot be bound.
    const std::string& Error() const { return error; }

    // The configuration text as served: the bare "Config" element of the file, with
    // "port_server" set to gamePort when given. None, with the reason in error, when
    // the text holds no such element.
    static std::optional<std::string> MakeConfig(const std::string& text,
                                                 std::optional<int> gamePort, std::string& error);

  private:
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::string config;
    std::string terms;
    std::string error;
    int port = 0;
};

}  // namespace tools
