#pragma once

// Internal to platform/http: one curl easy handle with what it writes into.

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/MultipartForm.h"
#include "platform/http/RequestOptions.h"

namespace platform::http {

class Request;

class Transfer {
  public:
    // Null with error set when curl refuses the settings.
    static std::unique_ptr<Transfer> Create(const std::string& url, const RequestOptions& options,
                                            const MultipartForm* form, std::string& error);
    Transfer() = default;
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* Handle() const { return easy; }
    static Transfer* FromHandle(CURL* handle);

    // The outcome once curl reported the end with code: status, body and error
    // text, in the form Request::Finish takes.
    int Status() const;
    std::string ErrorFor(CURLcode code) const;
    std::string TakeBody() { return std::move(body); }

    Request* request = nullptr;
    std::function<void(Request&)> onDone;

  private:
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user);
    bool Configure(const std::string& url, const RequestOptions& options,
                   const MultipartForm* form);

    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string body;
    std::size_t maxBody = 0;
    bool overCap = false;
};

}  // namespace platform::http
