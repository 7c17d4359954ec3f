/*
 * Plays money arriving in a pot as a chain: SetMoneyPot empties the amount and sends the flying
 * chip to the stack, the end of that flight starts EffectChip, and EffectChip writes the amount as
 * its last step. currRoutine holds the stack routine so that the next call can stop it.
 */
#include "table/PotBetController.h"

#include <string>

#include "core/FormatMoney.h"
#include "core/ScreenController.h"
#include "platform/ui/Label.h"
#include "platform/ui/tween/TweenPosition.h"

using platform::GameObject;

void PotBetController::Start() {
    currRoutine = {};
    HidePot();
}

GameObject* PotBetController::Part(const char* path) const {
    if (IsDestroyed() || gameObject() == nullptr) return nullptr;
    return ScreenBase::ChildOf(gameObject(), path);
}

// Null for an absent stack or chip, which is why the loops over kChips test each one.
GameObject* PotBetController::Chip(int i) const {
    GameObject* stack = Part(kStack);
    platform::Transform* chip = stack ? stack->transform()->GetChild(i) : nullptr;
    return chip ? chip->gameObject() : nullptr;
}

void PotBetController::SetAmount(const std::string& text) const {
    if (GameObject* root = gameObject())
        if (auto* label = root->GetComponent<platform::ui::Label>()) label->SetText(text);
}

void PotBetController::StopStack() {
    if (currRoutine.IsValid()) StopRoutine(currRoutine);
    currRoutine = {};
}

void PotBetController::SetMoneyPot(int64_t money, platform::Transform* trf) {
    // An earlier stack still counting would write its own amount over this one's flight.
    StopStack();
    SetAmount("");
    GameObject* chip = Part(kFlyingChip);
    if (chip == nullptr) return;
    // Without a usable source the flight starts from wherever the chip was left.
    if (trf != nullptr && !trf->IsDestroyed()) chip->transform()->SetPosition(trf->position());
    chip->SetActive(true);
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(chip);
    GameObject* first = Chip(0);
    auto* flight = chip->AddComponent<platform::ui::TweenPosition>();
    flight->from = chip->transform()->localPosition;
    // The target is a local position under child 1, used for a chip under child 2. The two parents
    // need the same origin and scale for the chip to land on the stack.
    flight->to = first ? first->transform()->localPosition : platform::Vector3{};
    flight->duration = kFlightTime;
    flight->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    flight->AddOnFinished(
        [this, pot = platform::Ref<PotBetController>(this),
         landed = platform::Ref<GameObject>(chip), money] {
            if (!pot) return;
            if (landed) landed->SetActive(false);
            if (GameObject* icon = Part(kIcon)) icon->SetActive(true);
            for (int i = 0; i < kChips; ++i)
                if (GameObject* c = Chip(i)) c->SetActive(false);
            StopStack();
            currRoutine = StartRoutine(EffectChip(money));
        },
        true);
}

void PotBetController::HidePot() {
    SetAmount("");
    if (GameObject* icon = Part(kIcon)) icon->SetActive(false);
    for (int i = 0; i < kChips; ++i)
        if (GameObject* c = Chip(i)) c->SetActive(false);
}

// The amount appears about 0.5 s after landing: 0.1, six times 0.05, and 0.1 again. The second
// loop starts at 1, so chip 0 remains as the pot's chip.
platform::Routine PotBetController::EffectChip(int64_t money) {
    co_await platform::Wait(0.1f);
    for (int i = 0; i < kChips; ++i) {
        if (GameObject* c = Chip(i)) c->SetActive(true);
        co_await platform::Wait(0.05f);
    }
    co_await platform::Wait(0.1f);
    for (int i = 1; i < kChips; ++i)
        if (GameObject* c = Chip(i)) c->SetActive(false);
    SetAmount(FormatMoney::Instance().formatShorter(money));
}
