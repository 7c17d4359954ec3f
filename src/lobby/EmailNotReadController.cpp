#include "lobby/EmailNotReadController.h"

#include <cstdint>
#include <string>

#include "core/Config.h"
#include "platform/scene/GameObject.h"

void EmailNotReadController::Update() {
    platform::ui::Label* label = numberNotRead.Get();
    if (label == nullptr) return;
    platform::GameObject* badge = label->gameObject();
    const int64_t count = Config::__NUMBER_EMAIL_NOT_READ__;
    if (count < 1) {
        badge->SetActive(false);
        return;
    }
    // Written only on a change, so the label is not formatted and laid out every frame.
    if (count != shownCount) {
        label->SetText(std::to_string(count));
        shownCount = count;
    }
    badge->SetActive(true);
}
