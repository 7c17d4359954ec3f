/*
 * Lists activation requests and sends the operator's decision on each. ButtonUserRequestActive
 * asks for the list, and Update polls for answers, which UpdateResponse dispatches through the
 * static table. The list answer rebuilds the rows, and a row's buttons send its object name back
 * as the device id. That name is the link between a row and its request, so it must stay unchanged
 * while the row exists.
 */
#include "lobby/AdminToolController.h"

#include <optional>

#include "core/Connector.h"
#include "core/ScreenController.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

GameObject* ChildAt(GameObject* parent, const char* path) {
    return ScreenBase::ChildOf(parent, path);
}

void SendToZone(const std::string& cmd, const ParamObject& data) {
    Connector::Instance().SendMessage(cmd, data, std::nullopt, false);
}

}  // namespace

void AdminToolController::Update() {
    Connector::PollResponse(
        Answers().Filter(),
        [this](const std::string& cmd, const ParamObject& p) { return UpdateResponse(cmd, p); });
}

void AdminToolController::TurnOnAdminTool(GameObject*) {
    gameObject()->SetActive(true);
}

void AdminToolController::CloseButton(GameObject*) {
    gameObject()->SetActive(false);
}

void AdminToolController::ButtonUserRequestActive(GameObject*) {
    SendToZone("lobby.get_user_request_active", ParamObject{});
}

void AdminToolController::SetActiveUserRequest(GameObject* go) {
    SendActive(go, 1);
}

void AdminToolController::RemoveUserRequest(GameObject* go) {
    SendActive(go, 0);
}

// Approval and removal share one command, told apart by is_active 1 or 0.
void AdminToolController::SendActive(GameObject* row, int isActive) {
    if (row == nullptr) return;
    ParamObject data;
    data.PutInt("is_active", isActive);
    data.PutUtfString("imei", row->name());
    SendToZone("lobby.set_user_active_card_controller", data);
}

const ResponseTable<AdminToolController>& AdminToolController::Answers() {
    // The names here carry no "lobby." prefix, although the requests are sent with it.
    static const ResponseTable<AdminToolController> table{{
        {"get_user_request_active", &AdminToolController::OnUserRequestActive},
        {"set_user_active_card_controller", &AdminToolController::OnSetUserActiveCardController},
    }};
    return table;
}

bool AdminToolController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

void AdminToolController::ClearGridChild(platform::ui::Grid* grid) {
    if (grid == nullptr) return;
    // The loop ends only if Destroy lowers childCount at once; with a deferred destroy it would
    // never finish.
    platform::Transform* t = grid->transform();
    while (t->childCount() > 0) platform::Destroy(t->GetChild(0)->gameObject());
}

void AdminToolController::OnUserRequestActive(const ParamObject& extParams) {
    platform::ui::Grid* grid = gridScrollUserRequestActive.Get();
    // Old rows go before the answer is checked, so an answer without list_request leaves the grid
    // empty. The template must not sit under the grid, or it would be destroyed here too.
    ClearGridChild(grid);
    GameObject* rowTemplate = itemBaseUserRequestActive.Get();
    const auto list = extParams.GetParamArray("list_request");
    if (grid == nullptr || rowTemplate == nullptr || !list) return;
    for (size_t i = 0; i < list->Size(); ++i) {
        const auto entry = list->GetParamObject(i);
        // A missing entry is skipped and the rest still appear, while a failed copy of the
        // template below ends the whole listing.
        if (!entry) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) return;
        row->SetName(entry->GetUtfString("imei"));
        ScreenBase::SetLabelOn(ChildAt(row, "0"), entry->GetUtfString("description"));
        UtilsFunction::Instance().LoadSpriteImageFromUrl(entry->GetUtfString("avatar"),
                                                         ChildAt(row, "1"));
        BindRowButton(row, kRowApprove, &AdminToolController::SetActiveUserRequest);
        BindRowButton(row, kRowRevoke, &AdminToolController::RemoveUserRequest);
        grid->AddChild(row->transform(), false);
        row->transform()->localScale = {1, 1, 1};
        // Activated last, once the texts, buttons and place in the grid are set.
        row->SetActive(true);
    }
}

void AdminToolController::BindRowButton(GameObject* row, const char* path,
                                        void (AdminToolController::*handler)(GameObject*)) {
    GameObject* button = ChildAt(row, path);
    if (button == nullptr) return;
    // The click may come after the panel or the row is gone, so both are held as Refs and tested
    // then. The handler receives the row instead of the clicked button, because the row carries
    // the device id.
    const platform::Ref<AdminToolController> self(this);
    const platform::Ref<GameObject> target(row);
    platform::ui::EventListener::Get(button)->onClick = [self, target, handler](GameObject*) {
        if (self && target) (self.Get()->*handler)(target.Get());
    };
}

void AdminToolController::OnSetUserActiveCardController(const ParamObject& extParams) {
    const bool success = extParams.GetBool("success");
    // A refusal shows the server's reason, a success its message. The rows are not touched here
    // and stay until the next list answer.
    SystemDialogController::Instance().ShowSysDialog(
        extParams.GetUtfString(success ? "message" : "reason"), 3);
}
