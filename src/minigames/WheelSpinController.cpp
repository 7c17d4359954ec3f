/*
 * Keeps at most one wheel panel open and forwards spin and label calls to its behaviour. Init has
 * to run first: without a panel, SpinPlay and SetLbLuotQuay do nothing.
 */
#include "minigames/WheelSpinController.h"

#include "core/ResourceManager.h"
#include "platform/scene/GameObject.h"

void WheelSpinController::Init() {
    // Two panels would stack their spins and their popups.
    Destroy();
    platform::GameObject* panel =
        InstantiateOnUIPanel(AreaResourcePath("PrizeWheel", "WheelPanel"));
    if (panel == nullptr) return;
    m_ScreenObject = panel;
    m_Transf = panel->transform();
    wheelBehaviour = panel->GetComponent<WheelBehaviour>();
    if (wheelBehaviour) wheelBehaviour->SetInfoWheel();
}

void WheelSpinController::SpinPlay(int id, int64_t money) {
    if (m_ScreenObject && wheelBehaviour) wheelBehaviour->SpinPlay(id, money);
}

void WheelSpinController::SetLbLuotQuay(const std::string& value) {
    if (m_ScreenObject && wheelBehaviour) wheelBehaviour->SetLbLuotQuay(value);
}

void WheelSpinController::Destroy() {
    if (m_ScreenObject) platform::Destroy(m_ScreenObject.Get());
    // The three references are cleared together, so the forwarding calls find no panel from here
    // on and a second Destroy does nothing.
    m_ScreenObject = nullptr;
    m_Transf = nullptr;
    wheelBehaviour = nullptr;
}
