#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/MultipartForm.h"
#include "platform/http/Request.h"
#include "platform/http/RequestOptions.h"

namespace platform::http {

// HTTP and HTTPS requests over curl's multi interface, driven by the thread
// that owns this object (the main thread). Nothing moves between calls of
// Poll: the main loop calls it once a frame, and a request's result shows only
// after the Poll that finished it, so a routine waits with
//   co_await WaitUntil([&] { return request->IsDone(); });
//
// Only http:// and https:// addresses are taken; any other fails at once.
// HTTPS checks certificates and host names (see RequestOptions::caBundlePath).
// Redirects are followed, to http and https only.
class Http {
  public:
    Http();
    // Requests still in flight end with an error.
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    std::unique_ptr<Request> Get(std::string url, const RequestOptions& options = {});
    // POST of a multipart/form-data body.
    std::unique_ptr<Request> PostForm(std::string url, const MultipartForm& form,
                                      const RequestOptions& options = {});

    // Moves every transfer on and finishes those that ended. With maxWait it
    // first blocks up to that long for network activity (tests, idle loops); the
    // frame loop passes nothing and never blocks.
    void Poll(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));

    // Requests in flight.
    std::size_t ActiveCount() const;

  private:
    friend class Request;
    friend class CachedDownload;
    using DoneHook = std::function<void(Request&)>;

    // onDone runs inside Poll right after the request finished with an answer
    // or a transport error; never for requests that fail before starting.
    std::unique_ptr<Request> Start(std::string url, const RequestOptions& options,
                                   const MultipartForm* form, DoneHook onDone);
    void Cancel(Request& request);

    struct State;
    std::unique_ptr<State> state;
};

}  // namespace platform::http
