#pragma once

#include "core/CreateInstance.h"
#include "platform/http/Http.h"

// The client's one HTTP facility, polled once a frame by the hub; a routine waits for a
// request with co_await WaitUntil([&] { return request->IsDone(); }).
class WebRequests : public CreateInstance<WebRequests> {
  public:
    platform::http::Http& http() { return client; }
    void Update() { client.Poll(); }

  private:
    friend class CreateInstance<WebRequests>;
    WebRequests() = default;
    platform::http::Http client;
};
