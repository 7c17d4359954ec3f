#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace test {

// A real HTTP server on 127.0.0.1 at a port the system picks, run on its own
// thread for tests of HTTP clients. Routes answer GET and POST alike; every
// request is recorded, with its multipart parts. All methods may be called
// from the test thread while the server runs.
//
// With Scheme::Https it speaks TLS with a self-signed certificate made for
// this server alone, valid for the address 127.0.0.1 only; CertificateFile()
// is that certificate as PEM, for a client that is to trust it.
class HttpServer {
  public:
    enum class Scheme { Http, Https };

    struct Route {
        explicit Route(std::string answer = {}, int statusCode = 200)
            : status(statusCode), body(std::move(answer)) {}
        Route& WithType(std::string type) {
            contentType = std::move(type);
            return *this;
        }
        Route& WithDelay(std::chrono::milliseconds wait) {
            delay = wait;
            return *this;
        }
        // Not answered until ReleaseHeld (or the server stops).
        Route& Held() {
            held = true;
            return *this;
        }
        Route& WithHeader(std::string key, std::string value) {
            headers.emplace_back(std::move(key), std::move(value));
            return *this;
        }
        Route& SentChunked() {
            chunked = true;
            return *this;
        }

        int status;
        std::string body;
        std::string contentType = "text/plain";
        // Held this long before answering (cut short when the server stops).
        std::chrono::milliseconds delay{0};
        bool held = false;
        // Sent chunked, without a Content-Length.
        bool chunked = false;
        // Extra answer headers, e.g. Location for a redirect.
        std::vector<std::pair<std::string, std::string>> headers;
    };
    struct Part {
        std::string name;
        std::string fileName;  // empty for a plain text field
        std::string contentType;
        std::string content;
    };
    struct Recorded {
        std::string method;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::vector<Part> parts;
        // First header of that name (any case), empty when absent.
        std::string Header(std::string_view name) const;
        const Part* FindPart(std::string_view partName) const;
    };

    explicit HttpServer(Scheme scheme = Scheme::Http);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; false when no port could be bound.
    bool Start();
    // Stops serving and waits for the server thread; a later Start gets a new port.
    void Stop();
    int Port() const;
    // "http://127.0.0.1:<port>" + path (https:// with TLS).
    std::string Url(std::string_view path) const;
    // Empty without TLS.
    const std::filesystem::path& CertificateFile() const;

    // Unknown paths answer 404.
    void SetRoute(std::string path, Route route);
    // Lets the answers of held routes go, those waiting and those to come.
    void ReleaseHeld();

    std::vector<Recorded> Requests() const;
    std::size_t RequestCount() const;
    // Waits until at least count requests have arrived; false when limit passed.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const;

    // A loopback port that nobody listens on: bound, read and released.
    static int UnusedPort();

  private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    struct Tls;
    std::unique_ptr<Tls> tls;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, Route> routes;
    std::vector<Recorded> requests;
    bool stopping = false;
    bool released = false;
};

}  // namespace test
