/*
 * Sets the country flag in the configuration from a stored country code or, when none is stored
 * and the network is reachable, from a web answer. The lookup is a routine that suspends until the
 * request is done, then stores the code in lower case for later runs.
 */
#include "core/IpManager.h"

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/WebRequests.h"
#include "platform/resources/Preferences.h"
#include "platform/services/Device.h"

namespace {

constexpr const char* kCountryCodeKey = "countryCode";
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

std::string ToLowerAscii(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool IpManager::IsNetworkAvailable() const {
    return platform::services::Device::Current().IsNetworkReachable();
}

platform::Routine IpManager::GetCountryCode() {
    std::string code = platform::Preferences::GetString(kCountryCodeKey);
    // With no stored code and no network the lookup is skipped, and the empty code sets the flag
    // to false at the end.
    if (code.empty() && IsNetworkAvailable()) {
        // The address comes from the remote configuration: its answer is a small object.
        platform::http::RequestOptions options;
        options.maxBodyBytes = kMaxAnswerBytes;
        std::unique_ptr<platform::http::Request> request =
            WebRequests::Instance().http().Get(Config::__URL_IP__, options);
        // The request and the lambda's captured references live in the coroutine frame, so they
        // stay valid while it is suspended.
        co_await platform::WaitUntil([&] { return request->IsDone(); });
        // The last argument turns parse exceptions off; bad text comes back as a discarded value
        // instead.
        const auto answer = nlohmann::json::parse(request->Text(), nullptr, false);
        // Not JSON: the flag stays as it was.
        if (answer.is_discarded()) co_return;
        const std::string* country = nullptr;
        if (answer.is_object()) {
            const auto it = answer.find("country");
            // A country that is absent or not a string leaves the pointer null, so nothing is
            // stored and a later run asks again.
            if (it != answer.end() && it->is_string()) country = it->get_ptr<const std::string*>();
        }
        if (country != nullptr) {
            code = ToLowerAscii(*country);
            platform::Preferences::SetString(kCountryCodeKey, code);
        } else {
            Config::__IS_IP_VN__ = false;
        }
    }
    Config::__IS_IP_VN__ = code == "VN" || code == "vn";
}
