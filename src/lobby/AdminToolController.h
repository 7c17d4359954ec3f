#pragma once

#include <string>

#include "core/ResponseTable.h"
#include "platform/net/ParamObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Grid.h"

// The operators' panel of devices that asked for the card payments: it lists them and
// approves or revokes one by its device id. The client checks nobody: the game server
// decides whether a request is allowed, and its refusal is shown as it comes. While the
// panel is active it takes its two answers from the response queue itself.
class AdminToolController : public platform::Component {
  public:
    const char* TypeName() const override { return "AdminToolController"; }

    // Row buttons by position in the row template: 0 description, 1 avatar, 2 approve,
    // 3 revoke.
    static constexpr const char* kRowApprove = "2";
    static constexpr const char* kRowRevoke = "3";

    platform::Ref<platform::ui::Grid> gridScrollUserRequestActive;
    platform::Ref<platform::GameObject> itemBaseUserRequestActive;

    void TurnOnAdminTool(platform::GameObject* go);
    void CloseButton(platform::GameObject* go);
    void ButtonUserRequestActive(platform::GameObject* go);
    // go is the row, named by the device id.
    void SetActiveUserRequest(platform::GameObject* go);
    void RemoveUserRequest(platform::GameObject* go);

    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // The answers UpdateResponse takes; the poll asks about no other item.
    static const ResponseTable<AdminToolController>& Answers();
    void ClearGridChild(platform::ui::Grid* grid);

  protected:
    void Update() override;

  private:
    void OnUserRequestActive(const platform::net::ParamObject& extParams);
    void OnSetUserActiveCardController(const platform::net::ParamObject& extParams);
    void SendActive(platform::GameObject* row, int isActive);
    void BindRowButton(platform::GameObject* row, const char* path,
                       void (AdminToolController::*handler)(platform::GameObject*));
};
