/*
 * Shows the lost-connection dialog and sends the player back to login through the Hub. Init builds
 * the dialog and wires its button, whose click reaches gotoLogin; with no live Hub the click does
 * nothing.
 */
#include "core/DisconnectDialogController.h"

#include "core/HubRoutines.h"
#include "core/ResourceManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventListener.h"

void DisconnectDialogController::Init() {
    platform::GameObject* dialog = InstantiateOnUIPanel(TemplatePath("Dialog", "DisconnectDialog"));
    if (dialog == nullptr) return;
    m_Object = dialog;
    platform::Transform* button = dialog->transform()->GetChild(0);
    if (button == nullptr) return;
    auto handler = [](platform::GameObject* go) { Instance().gotoLogin(go); };
    // A Button component takes the handler itself; a plain object gets an EventListener instead.
    if (auto* clickable = button->gameObject()->GetComponent<platform::ui::Button>())
        clickable->onClick = handler;
    else
        platform::ui::EventListener::Get(button->gameObject())->onClick = handler;
}

void DisconnectDialogController::gotoLogin(platform::GameObject*) {
    if (Hub* hub = HubRoutines::hub.Get()) hub->BackToLogin();
}

// Removes only the dialog built last, since Init overwrites m_Object each time.
void DisconnectDialogController::Destroy() {
    if (m_Object) platform::Destroy(m_Object.Get());
}
