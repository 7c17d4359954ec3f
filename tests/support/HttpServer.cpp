/*
 * Answers HTTP clients under test from a table of routes and keeps a record of what they sent.
 * Start binds a port and runs the accept loop on one thread. Each GET or POST then reaches Handle,
 * which records the request, copies its route and answers after any delay or hold. One mutex
 * guards the routes, the records and the flags, and one condition variable wakes both tests
 * waiting for requests and handlers waiting for release or shutdown. Routes, records and the
 * release flag outlive a Stop, so a restarted server goes on with them.
 */
#include "tests/support/HttpServer.h"

// cpp-httplib must be compiled with the flags its pkg-config file gives
// (tests/support/http.cmake). Until a build includes that file, this server is
// left out, so only the programs that use it fail (to link), not every test.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace test {
namespace {

// The sizes are compared first because std::equal takes its length from a alone. The casts matter
// since std::tolower is undefined for a negative char.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr auto kStartLimit = std::chrono::seconds(5);

// The certificate is both issuer and subject in the context, as it signs itself. X509_add_ext
// stores a copy, so the extension is freed whether or not it was added.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

}  // namespace

// A throwaway key and self-signed certificate for 127.0.0.1, with its PEM file.
struct HttpServer::Tls {
    Tls() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test programs apart, the counter the servers within one
        // program.
        pemFile = std::filesystem::temp_directory_path() /
                  ("casino-test-cert-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++) + ".pem");
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        if (key == nullptr || cert == nullptr) throw std::runtime_error("no TLS key");
        // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now; a client checking dates refuses it after
        // that.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        // The extensions go in before the signature, which covers them; a later change would
        // invalidate it.
        if (!AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") ||
            !AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") ||
            X509_sign(cert, key, EVP_sha256()) == 0) {
            throw std::runtime_error("no TLS certificate");
        }
        std::FILE* file = std::fopen(pemFile.c_str(), "w");
        if (file == nullptr) throw std::runtime_error("no certificate file");
        // Only the certificate is written; the private key stays in memory.
        const bool written = PEM_write_X509(file, cert) == 1;
        std::fclose(file);
        if (!written) throw std::runtime_error("certificate not written");
    }
    ~Tls() {
        X509_free(cert);
        EVP_PKEY_free(key);
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(pemFile, ignored);
    }
    Tls(const Tls&) = delete;
    Tls& operator=(const Tls&) = delete;

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::filesystem::path pemFile;
};

std::string HttpServer::Recorded::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameNoCase(key, name)) return value;
    }
    return {};
}

// The pointer leads into this record's own parts and is good only while they are unchanged. Unlike
// header names, part names must match in case.
const HttpServer::Part* HttpServer::Recorded::FindPart(std::string_view partName) const {
    for (const Part& part : parts) {
        if (part.name == partName) return &part;
    }
    return nullptr;
}

HttpServer::HttpServer(Scheme scheme) {
    // Made once here, so the certificate stays the same over restarts.
    if (scheme == Scheme::Https) tls = std::make_unique<Tls>();
}

HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Start() {
    Stop();
    if (tls != nullptr) {
        // The server takes its own references to the key and certificate.
        server = std::make_unique<httplib::SSLServer>(tls->cert, tls->key);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid()) {
        server.reset();
        return false;
    }
    // One request per connection: an idle keep-alive connection would hold
    // Stop until its time-out.
    server->set_keep_alive_max_count(1);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    server->Get(".*", handler);
    server->Post(".*", handler);
    // Binding apart from listening makes the port known before the thread starts.
    const int bound = server->bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        server.reset();
        return false;
    }
    {
        std::lock_guard lock(mutex);
        stopping = false;
        port = bound;
    }
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so Stop must not race it.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // False also when the accept loop has not come up within kStartLimit.
    return server->is_running();
}

void HttpServer::Stop() {
    if (server == nullptr) return;
    {
        std::lock_guard lock(mutex);
        // The flag is set and announced before the join, otherwise a handler waiting on a held
        // route would keep the server thread from ending.
        stopping = true;
    }
    changed.notify_all();
    server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
}

void HttpServer::ReleaseHeld() {
    {
        std::lock_guard lock(mutex);
        // Nothing sets this back, so held routes answer at once from here on, even after a
        // restart.
        released = true;
    }
    changed.notify_all();
}

int HttpServer::Port() const {
    std::lock_guard lock(mutex);
    return port;
}

std::string HttpServer::Url(std::string_view path) const {
    return (tls != nullptr ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port()) +
           std::string(path);
}

const std::filesystem::path& HttpServer::CertificateFile() const {
    // A static empty path gives the returned reference something lasting to refer to.
    static const std::filesystem::path none;
    return tls != nullptr ? tls->pemFile : none;
}

void HttpServer::SetRoute(std::string path, Route route) {
    std::lock_guard lock(mutex);
    routes[std::move(path)] = std::move(route);
}

std::vector<HttpServer::Recorded> HttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

std::size_t HttpServer::RequestCount() const {
    std::lock_guard lock(mutex);
    return requests.size();
}

bool HttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex);
    // The count covers every request since construction, not since this call.
    return changed.wait_for(lock, limit, [&] { return requests.size() >= count; });
}

int HttpServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back. The result is 0 when
    // a call fails.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int found = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        found = ntohs(address.sin_port);
    }
    ::close(fd);
    return found;
}

void HttpServer::Handle(const httplib::Request& request, httplib::Response& response) {
    Recorded record;
    record.method = request.method;
    record.path = request.path;
    for (const auto& [key, value] : request.headers) record.headers.emplace_back(key, value);
    record.body = request.body;
    for (const auto& [name, part] : request.files) {
        record.parts.push_back({part.name, part.filename, part.content_type, part.content});
    }

    Route route;
    bool known = false;
    {
        std::lock_guard lock(mutex);
        // Recorded before the answer and before the route lookup, so a client that has its answer
        // finds its request in the record, a 404 included.
        requests.push_back(std::move(record));
        const auto found = routes.find(request.path);
        if (found != routes.end()) {
            // A copy, so the waits below don't hold the lock against other requests, and a later
            // SetRoute leaves this answer alone.
            route = found->second;
            known = true;
        }
    }
    changed.notify_all();

    if (!known) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
    }
    if (route.delay.count() > 0) {
        std::unique_lock lock(mutex);
        // Other requests notify the same variable; the predicate sends those wake-ups back to
        // waiting for the rest of the delay.
        changed.wait_for(lock, route.delay, [&] { return stopping; });
    }
    if (route.held) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stopping || released; });
    }
    response.status = route.status;
    for (const auto& [key, value] : route.headers) response.set_header(key, value);
    if (!route.chunked) {
        response.set_content(route.body, route.contentType);
        return;
    }
    // The provider runs after Handle has returned and its route is gone, so it shares ownership of
    // the body.
    auto body = std::make_shared<std::string>(std::move(route.body));
    response.set_chunked_content_provider(
        route.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
            // A body of 10000 bytes goes out as 4096, 4096 and 1808, and the call at offset 10000
            // ends it. An empty body ends at the first call.
            if (offset >= body->size()) {
                sink.done();
                return true;
            }
            const std::size_t length = std::min<std::size_t>(4096, body->size() - offset);
            return sink.write(body->data() + offset, length);
        });
}

}  // namespace test

#else
#pragma message("tests/support/http.cmake is not included: test::HttpServer is left out")
#endif
