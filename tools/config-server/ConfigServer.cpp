#include "tools/config-server/ConfigServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace tools {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(5);

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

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
        if (!attribute) attribute = config.append_attribute("port_server");
        attribute.set_value(std::to_string(*gamePort).c_str());
    }
    std::ostringstream out;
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
        } else {
            response.status = 404;
        }
    });
    const int bound = options.port == 0 ? server->bind_to_any_port("127.0.0.1")
                      : server->bind_to_port("127.0.0.1", options.port) ? options.port
                                                                        : -1;
    if (bound <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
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
    port = bound;
}

ConfigServer::~ConfigServer() {
    if (server == nullptr) return;
    server->stop();
    if (thread.joinable()) thread.join();
}

}  // namespace tools
