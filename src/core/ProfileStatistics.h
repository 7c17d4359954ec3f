#pragma once

#include <string>

#include "platform/net/ParamObject.h"
#include "platform/scene/GameObject.h"

// The parts of a profile popup that the answer "get_user_statistic" fills, the same in
// the lobby and at a table.
struct ProfileParts {
    platform::GameObject* avatar = nullptr;
    platform::GameObject* nick = nullptr;
    platform::GameObject* money = nullptr;
    platform::GameObject* id = nullptr;
    platform::GameObject* rows = nullptr;         // the parent of the game rows
    platform::GameObject* slots = nullptr;        // one marker per row place
    platform::GameObject* rowTemplate = nullptr;  // cloned per row
};

// Loads avatarUrl, writes nick, money and (for the own user only) the id, and puts one
// row per "statistic" entry at its slot, as many as there are slots; an entry without a
// game icon leaves its slot empty. The rows of an earlier answer are removed.
void FillProfile(const platform::net::ParamObject& answer, const ProfileParts& parts,
                 const std::string& avatarUrl);
