#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/ParamObject.h"

namespace test {

class GamePeer;

// A scenario for the game peer, read from JSON (format in docs/protocol.md): the port,
// accounts, login answers, rooms and canned answers per command.
class GameScenario {
  public:
    // None, with the reason in error, when the text is no valid scenario.
    static std::optional<GameScenario> Parse(const std::string& text, std::string& error);

    int Port() const { return port; }
    void ApplyTo(GamePeer& peer) const;

    // JSON to parameters: true/false -> bool, an integer -> int (long past the int
    // range), another number -> double, a string -> text, an object -> object, an
    // array of one such scalar kind -> that kind's array, any other array -> a
    // ParamArray. {"$long": 5} and the like ("$bool", "$byte", "$short", "$int",
    // "$long", "$float", "$double", "$text", and "$intArray" etc. for arrays) name the
    // type. False, with the reason in error, for a value that fits no type.
    static bool ParamsFromJson(const nlohmann::json& json, platform::net::ParamObject& out,
                               std::string& error);

  private:
    nlohmann::json document;
    int port = 0;
};

}  // namespace test
