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

namespace {

// "wins / games (rate%)". The counts are summed in 64 bits so that no server value can
// overflow; a total of 0 or less (only possible with negative counts) reads as no games.
std::string ResultsText(int win, int lose, int draw) {
    const int64_t total = int64_t{win} + int64_t{lose} + int64_t{draw};
    if (win < 1 || total <= 0) return "0 / 0 (0%)";
    const int64_t rate = int64_t{win} * 100 / total;
    return std::to_string(win) + " / " + std::to_string(total) + " (" + std::to_string(rate) + "%)";
}

}  // namespace

// ---- Profile and settings ----

void LobbyController::AvatarOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    ParamObject data;
    data.PutUtfString("user_name", Config::__USER_NAME__);
    SendToZone("lobby.get_user_statistic", data);
}

void LobbyController::SettingOnClick(GameObject*) {
    Fade(kSettingBoard, 1);
}

void LobbyController::OnUserStatistic(const ParamObject& extParams) {
    UtilsFunction::Instance().LoadSpriteImageFromUrl(extParams.GetUtfString("avatar"),
                                                     Child(kProfileAvatar));
    SetLabel(kProfileNick, extParams.GetUtfString("nick_name"));
    SetLabel(kProfileMoney, Money(extParams.GetLong("money"), " "));
    SetLabel(kProfileId, extParams.GetUtfString("user_name") == Config::__USER_NAME__
                             ? "(ID: " + std::to_string(extParams.GetInt("user_id")) + ")"
                             : std::string());

    GameObject* rows = Child(kProfileRows);
    GameObject* slots = Child(kProfileSlots);
    GameObject* rowTemplate = Child(kProfileRowTemplate);
    if (rows) ClearChild(rows->transform());
    const auto statistic = extParams.GetParamArray("statistic");
    const size_t slotCount = slots ? static_cast<size_t>(slots->transform()->childCount()) : 0;
    const size_t count = std::min(slotCount, statistic ? statistic->Size() : size_t{0});
    for (size_t i = 0; i < count && rows && rowTemplate; ++i) {
        // Each entry keeps its own slot: one without a row (no icon, or not an object)
        // leaves that slot empty.
        const auto entry = statistic->GetParamObject(i);
        if (!entry) continue;
        const std::string icon = GameID::GetGameIConSpriteName(entry->GetInt("game_id"));
        if (icon.empty()) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rows->transform());
        if (row == nullptr) break;
        if (GameObject* iconObject = ChildOf(row, "0"))
            if (auto* sprite = iconObject->GetComponent<platform::ui::Sprite>())
                sprite->spriteName = icon;
        SetLabelOn(ChildOf(row, "1"), std::to_string(entry->GetInt("level")));
        const int percent = entry->GetInt("level_percent");
        if (GameObject* bar = ChildOf(row, "1.0"); bar && percent >= 0 && percent <= 100)
            bar->transform()->localScale = {static_cast<float>(percent) / 100.0f, 1, 1};
        const int win = entry->GetInt("win");
        const int lose = entry->GetInt("lose");
        const int draw = entry->GetInt("draw");
        SetLabelOn(ChildOf(row, "2"), ResultsText(win, lose, draw));
        SetLabelOn(ChildOf(row, "3"), std::to_string(draw));
        SetLabelOn(ChildOf(row, "4"), std::to_string(lose));
        Transform* t = row->transform();
        t->localPosition = slots->transform()->GetChild(static_cast<int>(i))->localPosition;
        t->localScale = {1, 1, 1};
        row->SetActive(true);
    }

    AudioManager::Instance().PlaySound("Button_Click");
    if (GameObject* changePassword = Child(kChangePasswordButton))
        changePassword->SetActive(Config::__LOGIN_TYPE__ == __LOGIN_NORMAL__);
    EnableBoard(kProfileClose, true);
}
