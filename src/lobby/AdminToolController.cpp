#include "lobby/AdminToolController.h"

#include <optional>

#include "core/Connector.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

GameObject* ChildAt(GameObject* parent, const char* path) {
    if (parent == nullptr) return nullptr;
    platform::Transform* found = platform::FindChildByPath(parent->transform(), path);
    return found ? found->gameObject() : nullptr;
}

const ResponseFilter& AdminAnswers() {
    static const ResponseFilter filter{"get_user_request_active",
                                       "set_user_active_card_controller"};
    return filter;
}

void SendToZone(const std::string& cmd, const ParamObject& data) {
    Connector::Instance().SendMessage(cmd, data, std::nullopt, false);
}

}  // namespace

void AdminToolController::Update() {
    Connector::PollResponse(AdminAnswers(), [this](const std::string& cmd, const ParamObject& p) {
        return UpdateResponse(cmd, p);
    });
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

void AdminToolController::SendActive(GameObject* row, int isActive) {
    if (row == nullptr) return;
    ParamObject data;
    data.PutInt("is_active", isActive);
    data.PutUtfString("imei", row->name());
    SendToZone("lobby.set_user_active_card_controller", data);
}

bool AdminToolController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    if (extCmd == "get_user_request_active") {
        OnUserRequestActive(extParams);
        return true;
    }
    if (extCmd == "set_user_active_card_controller") {
        OnSetUserActiveCardController(extParams);
        return true;
    }
    return false;
}

void AdminToolController::ClearGridChild(platform::ui::Grid* grid) {
    if (grid == nullptr) return;
    platform::Transform* t = grid->transform();
    while (t->childCount() > 0) platform::Destroy(t->GetChild(0)->gameObject());
}

void AdminToolController::OnUserRequestActive(const ParamObject& extParams) {
    platform::ui::Grid* grid = gridScrollUserRequestActive.Get();
    ClearGridChild(grid);
    GameObject* rowTemplate = itemBaseUserRequestActive.Get();
    const auto list = extParams.GetParamArray("list_request");
    if (grid == nullptr || rowTemplate == nullptr || !list) return;
    for (size_t i = 0; i < list->Size(); ++i) {
        const auto entry = list->GetParamObject(i);
        if (!entry) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) return;
        row->SetName(entry->GetUtfString("imei"));
        if (GameObject* text = ChildAt(row, "0"))
            if (auto* label = text->GetComponent<platform::ui::Label>())
                label->SetText(entry->GetUtfString("description"));
        UtilsFunction::Instance().LoadSpriteImageFromUrl(entry->GetUtfString("avatar"),
                                                         ChildAt(row, "1"));
        BindRowButton(row, kRowApprove, &AdminToolController::SetActiveUserRequest);
        BindRowButton(row, kRowRevoke, &AdminToolController::RemoveUserRequest);
        grid->AddChild(row->transform(), false);
        row->transform()->localScale = {1, 1, 1};
        row->SetActive(true);
    }
}

void AdminToolController::BindRowButton(GameObject* row, const char* path,
                                        void (AdminToolController::*handler)(GameObject*)) {
    GameObject* button = ChildAt(row, path);
    if (button == nullptr) return;
    const platform::Ref<AdminToolController> self(this);
    const platform::Ref<GameObject> target(row);
    platform::ui::EventListener::Get(button)->onClick = [self, target, handler](GameObject*) {
        if (self && target) (self.Get()->*handler)(target.Get());
    };
}

void AdminToolController::OnSetUserActiveCardController(const ParamObject& extParams) {
    const bool success = extParams.GetBool("success");
    SystemDialogController::Instance().ShowSysDialog(
        extParams.GetUtfString(success ? "message" : "reason"), 3);
}
