/*
 * Cuts the JSON record out of a refused login's text and reads two fields from it, giving none
 * instead of an exception when the text does not parse.
 */
#include "account/LoginErrorStr.h"

#include <nlohmann/json.hpp>

namespace {
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return it->get<std::string>();
}
}  // namespace

std::optional<LoginErrorStr> LoginErrorStr::CreateFromJSON(std::string_view jsonString) {
    // The false turns parse exceptions off, so bad text comes back as a discarded value, tested
    // below.
    const nlohmann::json parsed = nlohmann::json::parse(jsonString, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return LoginErrorStr{TextField(parsed, "em"), TextField(parsed, "ec")};
}

std::optional<LoginErrorStr> LoginErrorStr::FromErrorMessage(std::string_view errorMessage) {
    const size_t open = errorMessage.find("<<");
    const size_t close = errorMessage.find(">>");
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    const size_t start = open + 2;
    // "x<<{}>>" has open 1, start 3 and close 5, which leaves "{}"; "<<>>" has start and close
    // both 2 and gives none, as does a ">>" ahead of the "<<".
    if (close <= start) return std::nullopt;
    return CreateFromJSON(errorMessage.substr(start, close - start));
}
