#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::http {

class Http;

// One HTTP request and, once it is done, its result. Made by Http; results
// change only inside Http::Poll on the thread that polls. Dropping a request
// that is still in flight cancels it.
//
// A request that got an answer with a status of 400 or more is done with that
// status, the answer's body and an error text ("HTTP 404"). One whose transfer
// broke off (refused, timed out, over the size cap, bad certificate) has the
// transport's error text and no body; its status is 0 unless an answer's head
// had already arrived.
class Request {
  public:
    // Only Http makes requests.
    class Key {
        Key() = default;
        friend class Http;
    };
    Request(Key, std::string url);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool IsDone() const { return done; }
    // Done with a 1xx-3xx answer and no transport error.
    bool Succeeded() const { return done && error.empty(); }
    // HTTP status of the answer, 0 while in flight or when none came.
    int Status() const { return status; }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const;
    // Empty while in flight and on success.
    const std::string& Error() const { return error; }
    const std::string& Url() const { return url; }

  private:
    friend class Http;
    void Finish(int statusCode, std::string answer, std::string errorText);

    std::string url;
    bool done = false;
    int status = 0;
    std::string body;
    std::string error;
    Http* owner = nullptr;  // set while in flight, so that dropping it cancels
};

}  // namespace platform::http
