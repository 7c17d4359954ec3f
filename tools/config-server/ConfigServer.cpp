/*
 * Serves a client configuration and a terms text on loopback, and on request takes avatar uploads
 * on a second port and hands them out on the first. The constructor reads both files and prepares
 * the answers before it listens, so requests get the contents as they were at the start. Each HTTP
 * server runs its accept loop on its own thread; the avatar map is written by one and read by the
 * other under avatarsMutex. A failed step records its reason in error or uploadError and returns
 * early. The destructor stops and joins both threads.
 */
#include "tools/config-server/ConfigServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace tools {

namespace {

// The longest wait for an accept loop to report that it runs.
constexpr auto kStartLimit = std::chrono::seconds(5);

// None means that the file could not be opened. An empty file gives an empty string, which
// MakeConfig refuses but which is accepted as terms.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Returns the Config element alone, so text around it is dropped: with port 7000, a port_server of
// "9933" becomes "7000" and the other attributes stay. Without a port the value is kept. On
// failure error holds the reason and nothing is returned.
std::optional<std::string> ConfigServer::MakeConfig(const std::string& text,
                                                    std::optional<int> gamePort,
                                                    std::string& error) {
    // The file is a bare element, as the client expects it; it is read the way the
    // client reads it, under a root of its own.
    const std::string document = "<version>" + text + "</version>";
    pugi::xml_document xml;
    if (!xml.load_buffer(document.data(), document.size(), pugi::parse_default,
                         pugi::encoding_utf8)) {
        error = "the configuration is not XML";
        return std::nullopt;
    }
    pugi::xml_node config = xml.document_element().child("Config");
    if (!config) {
        error = "the configuration has no \"Config\" element";
        return std::nullopt;
    }
    if (gamePort) {
        pugi::xml_attribute attribute = config.attribute("port_server");
        // A file without the attribute still gets the port, as a new last attribute.
        if (!attribute) attribute = config.append_attribute("port_server");
        attribute.set_value(std::to_string(*gamePort).c_str());
    }
    std::ostringstream out;
    // Raw format adds no indentation or line breaks, and printing a node instead of the document
    // writes no XML declaration.
    config.print(out, "", pugi::format_raw);
    return out.str();
}

ConfigServer::ConfigServer(Options options) {
    const std::optional<std::string> configText = ReadFile(options.configFile);
    if (!configText) {
        error = "cannot read " + options.configFile;
        return;
    }
    const std::optional<std::string> termsText = ReadFile(options.termsFile);
    if (!termsText) {
        error = "cannot read " + options.termsFile;
        return;
    }
    std::string reason;
    std::optional<std::string> made = MakeConfig(*configText, options.gamePort, reason);
    if (!made) {
        error = options.configFile + ": " + reason;
        return;
    }
    // Both texts are filled before the thread starts and not changed afterwards, so the handler
    // reads them without a lock.
    config = std::move(*made);
    terms = *termsText;

    server = std::make_unique<httplib::Server>();
    // One request per connection: an idle keep-alive connection would hold the stop
    // until its time-out.
    server->set_keep_alive_max_count(1);
    // The paths are compared as they stand (a route pattern would be a regex).
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == kConfigPath) {
            response.set_content(config, "text/xml; charset=utf-8");
        } else if (request.path == kTermsPath) {
            response.set_content(terms, "text/plain; charset=utf-8");
        } else if (request.path.starts_with(kAvatarPath)) {
            // What follows the prefix is the file name under which the upload was stored, compared
            // exactly.
            const std::string name = request.path.substr(std::string_view(kAvatarPath).size());
            // Held until the picture has been passed to the response, as an upload of the same
            // name may replace the stored string from the other thread.
            const std::lock_guard<std::mutex> lock(avatarsMutex);
            const auto found = avatars.find(name);
            if (found == avatars.end())
                response.status = 404;
            else
                response.set_content(found->second, "image/jpeg");
        } else {
            response.status = 404;
        }
    });
    // Port 0 lets the system choose and yields the chosen number; a fixed port yields itself, or
    // -1 when it cannot be bound. Binding here and not on the thread lets the constructor report a
    // port already in use.
    const int bound = options.port == 0 ? server->bind_to_any_port("127.0.0.1")
                      : server->bind_to_port("127.0.0.1", options.port) ? options.port
                                                                        : -1;
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
        // A null server tells the destructor that there is nothing to stop.
        server.reset();
        return;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so the destructor must not race it.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    if (!server->is_running()) {
        error = "the server did not start";
        return;
    }
    // Set only after the accept loop has been seen running.
    port = bound;
    // Comes last, so uploads exist only beside a running main server. If they fail, the main
    // server goes on and uploadError tells why.
    if (options.uploadPort) StartUploads(*options.uploadPort);
}

// Demands at least one character between prefix and suffix: these are 8 and 4 long, so 12
// characters are refused and the 13 of "VidaVor_a.jpg" pass. The length is checked first, so
// prefix and suffix cannot overlap. The middle allows no dot or slash, so a name cannot spell a
// path.
bool ConfigServer::IsAvatarName(const std::string& name) {
    constexpr std::string_view prefix = "VidaVor_", suffix = ".jpg";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    for (size_t i = prefix.size(); i < name.size() - suffix.size(); ++i) {
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

void ConfigServer::StartUploads(int wantedPort) {
    uploads = std::make_unique<httplib::Server>();
    uploads->set_keep_alive_max_count(1);
    // The extra 64 KiB leave room for the multipart headers and boundaries around a picture of the
    // largest size; the picture's own size is checked in the handler.
    uploads->set_payload_max_length(kMaxAvatarBytes + 64 * 1024);
    uploads->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path != kUploadPath) {
            response.status = 404;
            return;
        }
        // The endpoint's way: a refusal is an answer text, not an HTTP error.
        if (!request.has_file("image")) {
            response.set_content("Không có ảnh", "text/plain; charset=utf-8");
            return;
        }
        const httplib::MultipartFormData image = request.get_file_value("image");
        // The length is tested before the bytes are read. Comparing with char literals matters:
        // where char is signed, the first byte is -1 and would not equal the number 0xFF.
        const bool jpeg =
            image.content.size() > 2 && image.content[0] == '\xFF' && image.content[1] == '\xD8';
        if (!IsAvatarName(image.filename) || !jpeg || image.content.size() > kMaxAvatarBytes) {
            response.set_content("Ảnh không hợp lệ", "text/plain; charset=utf-8");
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(avatarsMutex);
            // A second upload under the same name replaces the first. Pictures live in memory and
            // go with the object.
            avatars[image.filename] = image.content;
        }
        response.set_content("success", "text/plain; charset=utf-8");
    });
    const int bound = wantedPort == 0 ? uploads->bind_to_any_port("127.0.0.1")
                      : uploads->bind_to_port("127.0.0.1", wantedPort) ? wantedPort
                                                                       : -1;
    if (bound <= 0) {
        uploadError = "cannot take avatar uploads on 127.0.0.1:" + std::to_string(wantedPort);
        // Leaves the pointer null, so the destructor skips the upload side.
        uploads.reset();
        return;
    }
    uploadThread = std::thread([this] { uploads->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!uploads->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    if (!uploads->is_running()) {
        uploadError = "the upload server did not start";
        return;
    }
    uploadPort = bound;
}

ConfigServer::~ConfigServer() {
    if (uploads != nullptr) {
        // Stopping makes the accept loop return, which lets the join end. The joins come before
        // the members are destroyed, because the handlers use the map, the texts and the mutex.
        uploads->stop();
        if (uploadThread.joinable()) uploadThread.join();
    }
    // Uploads start only after the main server, so without one there is nothing left to stop.
    if (server == nullptr) return;
    server->stop();
    if (thread.joinable()) thread.join();
}

}  // namespace tools
