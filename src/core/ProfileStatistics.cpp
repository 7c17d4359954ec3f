/*
 * Writes a user's statistics answer into a profile popup: first the single fields, then a freshly
 * built list of game rows. Entries and slot markers are paired by index, and a row is cloned from
 * the template, filled, placed and only then shown. The cells of a row are found by child name, so
 * the template's names must match those used here.
 */
#include "core/ProfileStatistics.h"

#include <algorithm>
#include <cstdint>

#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/GameID.h"
#include "core/ScreenController.h"
#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::Transform;

namespace {

// "wins / games (rate%)". The counts are summed in 64 bits so that no server value can
// overflow; a total of 0 or less (only possible with negative counts) reads as no games.
std::string ResultsText(int win, int lose, int draw) {
    const int64_t total = int64_t{win} + int64_t{lose} + int64_t{draw};
    if (win < 1 || total <= 0) return "0 / 0 (0%)";
    // The division cuts the fraction: 2 wins and 1 loss give 200 / 3 = 66, shown as "2 / 3 (66%)".
    const int64_t rate = int64_t{win} * 100 / total;
    return std::to_string(win) + " / " + std::to_string(total) + " (" + std::to_string(rate) + "%)";
}

void FillRow(GameObject* row, const platform::net::ParamObject& entry, const std::string& icon) {
    if (GameObject* iconObject = ScreenBase::ChildOf(row, "0"))
        if (auto* sprite = iconObject->GetComponent<platform::ui::Sprite>())
            sprite->spriteName = icon;
    ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "1"), std::to_string(entry.GetInt("level")));
    const int percent = entry.GetInt("level_percent");
    // The bar is filled by its x scale, so 45 percent becomes 0.45. A value outside 0 to 100
    // leaves the scale the template came with.
    if (GameObject* bar = ScreenBase::ChildOf(row, "1.0"); bar && percent >= 0 && percent <= 100)
        bar->transform()->localScale = {static_cast<float>(percent) / 100.0f, 1, 1};
    const int win = entry.GetInt("win");
    const int lose = entry.GetInt("lose");
    const int draw = entry.GetInt("draw");
    ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "2"), ResultsText(win, lose, draw));
    ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "3"), std::to_string(draw));
    ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "4"), std::to_string(lose));
}

}  // namespace

void FillProfile(const platform::net::ParamObject& answer, const ProfileParts& parts,
                 const std::string& avatarUrl) {
    UtilsFunction::Instance().LoadSpriteImageFromUrl(avatarUrl, parts.avatar);
    ScreenBase::SetLabelOn(parts.nick, answer.GetUtfString("nick_name"));
    ScreenBase::SetLabelOn(parts.money,
                           FormatMoney::Instance().formatAddChar(answer.GetLong("money"), " "));
    // For another user an empty text is written rather than nothing, so that an id from an earlier
    // answer does not stay in a reused popup.
    ScreenBase::SetLabelOn(parts.id, answer.GetUtfString("user_name") == Config::__USER_NAME__
                                         ? "(ID: " + std::to_string(answer.GetInt("user_id")) + ")"
                                         : std::string());

    GameObject* rows = parts.rows;
    // Done before the statistics are read, so an answer without them leaves the list empty instead
    // of showing the previous user's rows.
    if (rows) platform::DestroyChildren(rows->transform());
    const auto statistic = answer.GetParamArray("statistic");
    const size_t slotCount =
        parts.slots ? static_cast<size_t>(parts.slots->transform()->childCount()) : 0;
    // Entries beyond the last slot are dropped, which also keeps the GetChild index below within
    // range; missing slots or statistics give 0 and skip the loop.
    const size_t count = std::min(slotCount, statistic ? statistic->Size() : size_t{0});
    for (size_t i = 0; i < count && rows && parts.rowTemplate; ++i) {
        // Each entry keeps its own slot: one without a row (no icon, or not an object)
        // leaves that slot empty.
        const auto entry = statistic->GetParamObject(i);
        if (!entry) continue;
        const std::string icon = GameID::GetGameIConSpriteName(entry->GetInt("game_id"));
        if (icon.empty()) continue;
        GameObject* row = platform::Instantiate(*parts.rowTemplate, rows->transform());
        if (row == nullptr) break;
        FillRow(row, *entry, icon);
        Transform* t = row->transform();
        // The index is that of the entry, not of the rows made: if entry 1 has no icon, entries 0
        // and 2 still stand at slots 0 and 2. The position is local to the slots' parent but
        // applied under rows, so the two parents must line up.
        t->localPosition = parts.slots->transform()->GetChild(static_cast<int>(i))->localPosition;
        t->localScale = {1, 1, 1};
        row->SetActive(true);
    }
}
