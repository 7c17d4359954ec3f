#include "core/RemoteConfig.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "core/Config.h"
#include "core/HubRoutines.h"
#include "core/IpManager.h"
#include "core/ProgressBarController.h"
#include "core/WebRequests.h"

namespace {

constexpr std::string_view kConfigPath = "/casino/vidavor_android_dt3.xml";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal int as the configuration writes it: optional blanks around, an optional sign,
// digits only, within the range of int.
std::optional<int> ParseDecimalInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Stores the attributes in their order, each as soon as it is read. False at the first
// one that is missing or not a number; what came before it stays stored.
bool Apply(const pugi::xml_node& config) {
    auto text = [&](const char* name, std::string& field) {
        const pugi::xml_attribute attribute = config.attribute(name);
        if (!attribute) return false;
        field = attribute.value();
        return true;
    };
    auto number = [&](const char* name, int& field) {
        const pugi::xml_attribute attribute = config.attribute(name);
        if (!attribute) return false;
        const std::optional<int> value = ParseDecimalInt(attribute.value());
        if (!value) return false;
        field = *value;
        return true;
    };

    if (!text("url_ip", Config::__URL_IP__)) return false;
    if (Config::__URL_IP__.size() > 2) {
        HubRoutines::Start(IpManager::Instance().GetCountryCode());
    } else {
        Config::__IS_IP_VN__ = true;
    }
    if (!text("link_fanpage", Config::__LINK_FANPAGE__)) return false;
    if (!text("link_share_ios", Config::__LINK_SHARE_IOS__)) return false;
    if (!text("link_share_android", Config::__LINK_SHARE_ANDROID__)) return false;
    if (!text("host_server", Config::__HOST_SERVER__)) return false;
    if (!number("port_server", Config::__PORT_SERVER__)) return false;
    if (!number("http_port_server", Config::__HTTP_PORT_SERVER__)) return false;
    if (!number("pass_update", Config::__PASS_UPDATE__)) return false;
    Config::__LOAD_CONFIG_DONE__ = true;
    return true;
}

}  // namespace

std::string RemoteConfig::ConfigUrl() {
    if (Config::configHost.empty()) return {};
    return "http://" + Config::configHost + std::string(kConfigPath);
}

platform::Routine RemoteConfig::LoadConfigFromUrl(std::string url) {
    ProgressBarController& bar = ProgressBarController::Instance();
    bar.ShowStatus({});
    if (url.empty()) {
        bar.ShowStatus(kNoServerText);
        co_return;
    }

    std::unique_ptr<platform::http::Request> request = WebRequests::Instance().http().Get(url);
    co_await platform::WaitUntil([&] { return request->IsDone(); });

    // The file is a bare element: it becomes a document under a root of its own. The
    // body is taken whatever the download's outcome; one that broke off has none.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><version>" + request->Text() + "</version>";
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = parsed ? xml.document_element() : pugi::xml_node();
    const pugi::xml_node config = root.child("Config");
    // Nothing came back at all: the server could not be reached.
    const char* failure = request->Status() == 0 ? kNoConnectionText : kBadConfigText;
    if (!config) {
        bar.ShowStatus(failure);
        co_await platform::NextFrame();
        co_return;
    }
    if (!Apply(config)) bar.ShowStatus(failure);
}
