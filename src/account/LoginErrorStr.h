#pragma once

#include <optional>
#include <string>
#include <string_view>

// The record the server embeds between "<<" and ">>" in the text of a refused login.
struct LoginErrorStr {
    std::string em;  // the message for the player
    std::string ec;  // an error code, not used by the client

    // None when the text is not a JSON object. Fields that are missing or not texts
    // read as empty.
    static std::optional<LoginErrorStr> CreateFromJSON(std::string_view jsonString);
    // The record inside an error text: from just after the first "<<" to the first ">>",
    // when that span is not empty. None when there is no such span or it does not read.
    static std::optional<LoginErrorStr> FromErrorMessage(std::string_view errorMessage);
};
