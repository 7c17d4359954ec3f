/*
 * Rebuilds the board from nothing on each call: the old rows go, the template is cloned once per
 * entry in the given order, and the grid is asked for a new layout at the end.
 */
#include "table/ResultBoard.h"

#include "core/ScreenController.h"
#include "core/UtilsFunction.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Grid.h"
#include "table/PlayerController.h"

using platform::GameObject;

void ResultBoard::Fill(GameObject* screen, const std::vector<Row>& rows) {
    GameObject* grid = ScreenBase::ChildOf(screen, kGrid);
    GameObject* rowTemplate = ScreenBase::ChildOf(screen, kRowTemplate);
    if (grid == nullptr || rowTemplate == nullptr) return;
    // The template is a sibling of the grid, not a child, so it survives this clearing.
    platform::DestroyChildren(grid->transform());
    for (const Row& entry : rows) {
        GameObject* row = platform::Instantiate(*rowTemplate, grid->transform());
        if (row == nullptr) break;
        UtilsFunction::Instance().LoadSpriteImageFromUrl(entry.avatar,
                                                         ScreenBase::ChildOf(row, "0.0"));
        ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "1"), std::to_string(entry.place));
        ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "2"),
                               PlayerController::ShownNick(entry.nick));
        ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "3"), entry.money);
        ScreenBase::SetLabelOn(ScreenBase::ChildOf(row, "4"), entry.result);
        row->transform()->localScale = {1, 1, 1};
        row->SetActive(true);
    }
    // Requested once, after the loop, so that it covers all new rows, also when a failed clone
    // ended the loop early.
    if (auto* layout = grid->GetComponent<platform::ui::Grid>()) layout->repositionNow = true;
}
