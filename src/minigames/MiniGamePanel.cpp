#include "minigames/MiniGamePanel.h"

#include "core/SceneMain.h"
#include "minigames/MinigamesPanelController.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/Panel.h"

using platform::GameObject;

namespace {

void SetPanelDepth(GameObject* object, int depth) {
    if (auto* panel = object ? object->GetComponent<platform::ui::Panel>() : nullptr)
        panel->depth = depth;
}

}  // namespace

void MiniGamePanelBase::SetDepthPanel(int depth) const {
    GameObject* root = ScreenObject();
    if (root == nullptr) return;
    SetPanelDepth(root, depth);
    int inner = depth;
    // A path without an object still uses up its depth: with depth 20 and the first of two inner
    // panels absent, the second still gets 22.
    for (const char* path : innerPanels) SetPanelDepth(Child(path), ++inner);
}

void MiniGamePanelBase::PushBalance(int64_t money) {
    if (SceneMain::Instance) SceneMain::Instance->UpdateMoneyCrossMultiGame(money);
}

void MiniGamePanelBase::SendToRoom(const std::string& cmd,
                                   const platform::net::ParamObject& params) const {
    Connector::Instance().SendMessage(cmd, params, mRoom, false);
}

GameObject* MiniGamePanelBase::OpenPanel(const std::string& templatePath,
                                         const platform::net::RoomHandle& room) {
    GameObject* panel = Build(templatePath);
    if (panel == nullptr) return nullptr;
    mRoom = room;
    // The frame's stacking and moving: the panel is named as the frame knows it.
    panel->SetName(MiniGameOf(game).panel);
    if (panel->GetComponent<platform::ui::Panel>() == nullptr)
        panel->AddComponent<platform::ui::Panel>();
    platform::ui::DragMove::Get(panel);
    if (panel->GetComponent<MinigamesPanelController>() == nullptr)
        panel->AddComponent<MinigamesPanelController>();
    return panel;
}

void MiniGamePanelBase::OnScreenClosing() {
    // Closed with or without a leave, the panel's answers have nobody to take them until
    // the room is joined again; what the hub or a screen takes from it still comes.
    Connector::Instance().ReleaseRoom(mRoom.id);
}

void MiniGamePanelBase::LeaveRoom(const std::string& leaveCmd) const {
    SendToRoom(leaveCmd);
    OpenFlag() = false;
}

bool& MiniGamePanelBase::OpenFlag() const {
    // The entry holds a pointer, so the reference reaches the shared Config flag itself and can be
    // written through this const method.
    return *MiniGameOf(game).openFlag;
}
