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
    std::string digits = std::to_string(count);
    // Set only on a change, so the label is not laid out again every frame.
    if (label->text != digits) label->SetText(std::move(digits));
    badge->SetActive(true);
}
