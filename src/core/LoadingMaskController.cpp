/*
 * Holds one mask object, which Init replaces and ShowWaitting switches on or off.
 */
#include "core/LoadingMaskController.h"

#include "core/ResourceManager.h"
#include "platform/scene/GameObject.h"

void LoadingMaskController::Init() {
    if (m_ScreenObject) platform::Destroy(m_ScreenObject.Get());
    m_ScreenObject = InstantiateOnUIPanel(TemplatePath("Loading", "LoadingMask"));
    // A failed build clears the transforms too, so none still refers to the old mask.
    m_Transform = m_ScreenObject ? m_ScreenObject->transform() : nullptr;
    m_Transf = m_Transform;
}

void LoadingMaskController::ShowWaitting(bool active) {
    if (platform::GameObject* mask = m_ScreenObject.Get()) mask->SetActive(active);
}
