/*
 * Keeps at most one loading background: Init destroys the previous one before it builds the next.
 */
#include "core/LoadingController.h"

#include "core/ProgressBarController.h"
#include "core/ResourceManager.h"

void LoadingController::Init() {
    Destroy();
    // If no background can be built, both references stay empty, yet the progress bar is still set
    // up.
    if (platform::GameObject* background =
            InstantiateOnUIPanel(TemplatePath("Login", "Background"))) {
        m_ScreenObject = background;
        m_Transf = background->transform();
    }
    ProgressBarController::Instance().Init();
}

void LoadingController::Destroy() {
    if (m_ScreenObject) platform::Destroy(m_ScreenObject.Get());
    m_ScreenObject.Reset();
    m_Transf.Reset();
}
