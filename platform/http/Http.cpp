/*
 * Runs web requests on one curl multi handle, all on the thread that calls in. Start checks the
 * address, builds a Transfer and files it in the active map under its Request, which the caller
 * owns. Poll lets curl work, takes ended transfers out of the map, then gives each Request its
 * result and runs its hook. Cancel and the destructor take transfers out early, without running
 * the hook.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/http/Transfer.h"
#include "platform/scene/Log.h"

namespace platform::http {
namespace {

// Only text is lowered, so the prefix must be given in lower case. The size check keeps std::equal
// from reading past a short text.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char p, char t) {
               return p == std::tolower(static_cast<unsigned char>(t));
           });
}

bool IsWebAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Addresses are logged without user info and query, which may carry secrets.
std::string ForLog(std::string_view url) {
    // npos is the largest size_t, so min picks whichever mark comes first, and with neither the
    // whole text stays.
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const std::size_t hostStart = url.find("://");
    if (hostStart == std::string_view::npos) return std::string(url);
    const std::size_t authority = hostStart + 3;
    const std::size_t pathStart = std::min(url.find('/', authority), url.size());
    // Searching back from the path start leaves an '@' in the path alone: "u:p@host/a@b" after the
    // scheme becomes "host/a@b".
    const std::size_t at = url.rfind('@', pathStart);
    if (at == std::string_view::npos || at < authority) return std::string(url);
    return std::string(url.substr(0, authority)) + std::string(url.substr(at + 1));
}

// The static runs curl's global set-up once per process, but its result is tested on every call,
// so each new client logs a failure.
void EnsureCurlInitialised() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) log::Error("http: curl could not be initialised");
}

}  // namespace

// The keys are borrowed pointers, so an entry has to go before its Request does.
struct Http::State {
    CURLM* multi = nullptr;
    std::unordered_map<Request*, std::unique_ptr<Transfer>> active;
};

Http::Http() : state(std::make_unique<State>()) {
    EnsureCurlInitialised();
    state->multi = curl_multi_init();
    if (state->multi == nullptr) log::Error("http: curl multi handle could not be created");
}

Http::~Http() {
    for (auto& [request, transfer] : state->active) {
        // Each easy handle leaves the multi handle before its Transfer is freed, and the multi
        // handle is cleaned up last.
        curl_multi_remove_handle(state->multi, transfer->Handle());
        request->Finish(0, {}, "cancelled: the HTTP client was closed");
    }
    state->active.clear();
    if (state->multi != nullptr) curl_multi_cleanup(state->multi);
}

std::unique_ptr<Request> Http::Get(std::string url, const RequestOptions& options) {
    return Start(std::move(url), options, nullptr, {});
}

std::unique_ptr<Request> Http::PostForm(std::string url, const MultipartForm& form,
                                        const RequestOptions& options) {
    return Start(std::move(url), options, &form, {});
}

// Never returns null: a request that cannot start comes back already finished, with status 0 and
// an error, and is not entered in the map.
std::unique_ptr<Request> Http::Start(std::string url, const RequestOptions& options,
                                     const MultipartForm* form, DoneHook onDone) {
    auto request = std::make_unique<Request>(Request::Key{}, std::move(url));
    if (!IsWebAddress(request->Url())) {
        request->Finish(0, {}, "only http:// and https:// addresses are supported");
        return request;
    }
    if (state->multi == nullptr) {
        request->Finish(0, {}, "the HTTP client is not available");
        return request;
    }
    std::string error;
    std::unique_ptr<Transfer> transfer = Transfer::Create(request->Url(), options, form, error);
    if (transfer == nullptr) {
        request->Finish(0, {}, std::move(error));
        return request;
    }
    if (curl_multi_add_handle(state->multi, transfer->Handle()) != CURLM_OK) {
        request->Finish(0, {}, "the request could not be started");
        return request;
    }
    transfer->request = request.get();
    transfer->onDone = std::move(onDone);
    request->owner = this;
    state->active.emplace(request.get(), std::move(transfer));
    return request;
}

// Does nothing for a request that is not in flight. Otherwise the transfer is dropped without
// Finish being called.
void Http::Cancel(Request& request) {
    const auto found = state->active.find(&request);
    if (found == state->active.end()) return;
    curl_multi_remove_handle(state->multi, found->second->Handle());
    state->active.erase(found);
    request.owner = nullptr;
}

void Http::Poll(std::chrono::milliseconds maxWait) {
    // Returns at once even when maxWait is given. Past this point the multi handle exists, since
    // Start files nothing without one.
    if (state->active.empty()) return;
    if (maxWait.count() > 0) {
        // The cap keeps the cast to int in range: 90,000 ms waits at most 60,000.
        const auto waitMs = std::min<std::chrono::milliseconds::rep>(maxWait.count(), 60'000);
        curl_multi_poll(state->multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
    }
    int running = 0;
    curl_multi_perform(state->multi, &running);

    // Collected first and finished after, so that nothing a finished request
    // sets off can disturb curl's list of messages.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state->multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Read before the handle is removed, because removal invalidates the message.
        const CURLcode code = message->data.result;
        Transfer* transfer = Transfer::FromHandle(message->easy_handle);
        curl_multi_remove_handle(state->multi, message->easy_handle);
        const auto found = state->active.find(transfer->request);
        if (found == state->active.end()) continue;
        finished.emplace_back(std::move(found->second), code);
        state->active.erase(found);
    }
    for (auto& [transfer, code] : finished) {
        Request& request = *transfer->request;
        std::string error = transfer->ErrorFor(code);
        const bool transportFailed = code != CURLE_OK;
        if (!error.empty()) {
            log::Info("http: " + ForLog(request.Url()) + ": " + error);
        }
        // A broken transfer's partial body is no answer; an error status's body is.
        request.Finish(transfer->Status(), transportFailed ? std::string() : transfer->TakeBody(),
                       std::move(error));
        // Runs after Finish, so the hook sees the final result. The entry has already left the
        // map, so ActiveCount no longer includes it.
        if (transfer->onDone) transfer->onDone(request);
    }
}

std::size_t Http::ActiveCount() const {
    return state->active.size();
}

}  // namespace platform::http
