// The lobby's settings board and the player's profile with its statistics.
#include "lobby/LobbyController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "account/LoginType.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/GameID.h"
#include "core/ProfileStatistics.h"
#include "core/UtilsFunction.h"
#include "lobby/LobbyShared.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::Transform;
using platform::net::ParamObject;
using namespace lobby;

// ---- Profile and settings ----

void LobbyController::AvatarOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // The tap opens nothing by itself: it asks the zone for the statistics, and OnUserStatistic
    // fills and opens the profile when they arrive.
    ParamObject data;
    data.PutUtfString("user_name", Config::__USER_NAME__);
    SendToZone("lobby.get_user_statistic", data);
}

void LobbyController::SettingOnClick(GameObject*) {
    Fade(kSettingBoard, 1);
}

void LobbyController::OnUserStatistic(const ParamObject& extParams) {
    FillProfile(
        extParams,
        {Child(kProfileAvatar), Child(kProfileNick), Child(kProfileMoney), Child(kProfileId),
         Child(kProfileRows), Child(kProfileSlots), Child(kProfileRowTemplate)},
        extParams.GetUtfString("avatar"));

    AudioManager::Instance().PlaySound("Button_Click");
    // Set either way on each answer, so the button also goes away if the login type is no longer
    // __LOGIN_NORMAL__, the one type that gets it.
    if (GameObject* changePassword = Child(kChangePasswordButton))
        changePassword->SetActive(Config::__LOGIN_TYPE__ == __LOGIN_NORMAL__);
    // Comes last, so the board is enabled with this answer's figures and the password button's
    // state already in place.
    EnableBoard(kProfileClose, true);
}
