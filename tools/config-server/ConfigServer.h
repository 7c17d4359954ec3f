#pragma once

#include <map>
#include <memory>
#include <mutex>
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
//
// With an upload port it also takes avatar uploads there, as the client sends them, and
// serves each picture under /UploadAvatar/ + its file name. The pictures live in memory
// only, keyed by a file name of the client's safe form; anything else is refused.
class ConfigServer {
  public:
    static constexpr const char* kConfigPath = "/casino/vidavor_android_dt3.xml";
    static constexpr const char* kTermsPath = "/casino/dksd_vidavor_Vemo_dt.txt";
    static constexpr const char* kUploadPath = "/upload_avatar.php";
    static constexpr const char* kAvatarPath = "/UploadAvatar/";
    static constexpr std::size_t kMaxAvatarBytes = 1024 * 1024;

    struct Options {
        std::string configFile;
        std::string termsFile;
        // When set, the served configuration names this game-server socket port.
        std::optional<int> gamePort;
        int port = 0;  // 0: the system chooses
        // Where the avatar uploads are taken (0: the system chooses); none: not taken.
        std::optional<int> uploadPort;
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
    // The upload port, 0 when uploads are not taken; why not, when asked for.
    int UploadPort() const { return uploadPort; }
    const std::string& UploadError() const { return uploadError; }

    // "VidaVor_" + letters, digits, "_" and "-" + ".jpg", as the client writes its names.
    static bool IsAvatarName(const std::string& name);

    // The configuration text as served: the bare "Config" element of the file, with
    // "port_server" set to gamePort when given. None, with the reason in error, when
    // the text holds no such element.
    static std::optional<std::string> MakeConfig(const std::string& text,
                                                 std::optional<int> gamePort, std::string& error);

  private:
    void StartUploads(int wantedPort);

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::unique_ptr<httplib::Server> uploads;
    std::thread uploadThread;
    int uploadPort = 0;
    std::string uploadError;
    std::mutex avatarsMutex;
    std::map<std::string, std::string> avatars;
    std::string config;
    std::string terms;
    std::string error;
    int port = 0;
};

}  // namespace tools
