#pragma once

#include <string>

#include "platform/net/ParamObject.h"
#include "platform/scene/GameObject.h"

// The table's statistics popup (4.2), filled from "get_user_statistic": the avatar, nick,
// money, the id for the own user only, and a row a game at the popup's row places.
class ProfilePopup {
  public:
    static constexpr const char* kBoard = "4.2";

    // Fills the popup on the table screen; avatar is the address shown (the seated
    // widget's for a seated user, else the answer's).
    static void Fill(platform::GameObject* screen, const platform::net::ParamObject& answer,
                     const std::string& avatar);
};
