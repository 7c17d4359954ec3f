#include "platform/http/Request.h"

#include <utility>

#include "platform/http/Http.h"

namespace platform::http {

Request::Request(Key, std::string address) : url(std::move(address)) {}

Request::~Request() {
    if (owner != nullptr) owner->Cancel(*this);
}

std::span<const std::uint8_t> Request::Bytes() const {
    // unsigned char may alias any object, so the text's storage reads as bytes.
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

void Request::Finish(int statusCode, std::string answer, std::string errorText) {
    owner = nullptr;
    done = true;
    status = statusCode;
    body = std::move(answer);
    error = std::move(errorText);
}

}  // namespace platform::http
