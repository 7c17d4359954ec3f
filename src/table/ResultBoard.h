#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

// The table's end-of-match board (4.0): a row a seat, with the seat's avatar, its place in
// the result list, its nick, the amount and the result text. When it opens and closes is
// the table's to say.
class ResultBoard {
  public:
    static constexpr const char* kBoard = "4.0";
    static constexpr const char* kBehaviour = "4.0.0";
    static constexpr const char* kGrid = "4.0.1.0";
    static constexpr const char* kRowTemplate = "4.0.1.1";

    struct Row {
        std::size_t place = 0;
        std::string avatar;
        std::string nick;
        std::string money;
        std::string result;
    };

    // Replaces the rows of the board on the table screen.
    static void Fill(platform::GameObject* screen, const std::vector<Row>& rows);
};
