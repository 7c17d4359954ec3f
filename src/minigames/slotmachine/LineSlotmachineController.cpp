/*
 * Runs a spin across the reels and draws the paylines. Spin stores the callback, gives each reel
 * its part of the result and starts two routines side by side: one sets the reels rolling in turn,
 * the other polls until none is rolling and then calls RollDone. Line display goes from a payline
 * through m_LineWin to a row on each reel, and through Cell to that item's symbol and frame. There
 * is one callback slot, so a Spin during another replaces the callback still waiting.
 */
#include "minigames/slotmachine/LineSlotmachineController.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/TweenSequence.h"

using platform::Transform;

namespace {

// Has to stay shorter than a reel's roll: WatchStop ends at the first poll that finds no reel
// rolling, even if later reels have yet to start.
constexpr float kReelStartGap = 0.2f;
constexpr float kStopPoll = 0.1f;

platform::GameObject* ChildAt(Transform* t, int i) {
    return t != nullptr && i >= 0 && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}

}  // namespace

void LineSlotmachineController::Spin(const Result& result, Callback spinDoneCallback) {
    for (const auto& indicator : mLineFilledController)
        if (indicator) indicator->EnableLineForce(false);
    OnSpinDoneCallback = std::move(spinDoneCallback);
    // Reels beyond the result still roll in StartReels, with the listItem they already hold.
    const size_t reels = std::min(mLineSlotmachine.size(), result.size());
    for (size_t r = 0; r < reels; ++r)
        if (auto* reel = mLineSlotmachine[r].Get())
            reel->SetLineItem(std::vector<int>(result[r].begin(), result[r].end()));
    // On this component, so that both end with the panel.
    StartRoutine(StartReels());
    StartRoutine(WatchStop());
}

platform::Routine LineSlotmachineController::StartReels() {
    for (size_t r = 0; r < mLineSlotmachine.size(); ++r) {
        if (auto* reel = mLineSlotmachine[r].Get()) reel->StartRoll(platform::Random::Range(3, 5));
        co_await platform::Wait(kReelStartGap);
    }
}

platform::Routine LineSlotmachineController::WatchStop() {
    while (true) {
        // Waiting before the first check gives StartReels time to set a reel rolling; otherwise
        // all reels could look idle and the spin would be reported as done before it began.
        co_await platform::Wait(kStopPoll);
        const bool rolling = std::ranges::any_of(
            mLineSlotmachine, [](const auto& reel) { return reel && !reel->CanRoll(); });
        if (!rolling) break;
    }
    co_await platform::Wait(kStopPoll);
    RollDone();
}

void LineSlotmachineController::RollDone() {
    // Cleared before the call: the callback may start the next spin.
    Callback done = std::move(OnSpinDoneCallback);
    // A moved-from std::function has unspecified content, so the slot is emptied explicitly. A
    // further RollDone then finds nothing to call.
    OnSpinDoneCallback = nullptr;
    if (done) done();
}

LineFilledController* LineSlotmachineController::Indicator(int idLine) const {
    if (!IsLine(idLine) || static_cast<size_t>(idLine) >= mLineFilledController.size())
        return nullptr;
    return mLineFilledController[static_cast<size_t>(idLine)].Get();
}

Transform* LineSlotmachineController::Cell(int reel, int row) const {
    if (reel < 0 || static_cast<size_t>(reel) >= mLineSlotmachine.size()) return nullptr;
    const auto* line = mLineSlotmachine[static_cast<size_t>(reel)].Get();
    if (line == nullptr || row < 0 || row >= kRowCount) return nullptr;
    // Child 0 is the hidden item, so row 0 is child 1 and row 2 is child 3.
    platform::GameObject* item = ChildAt(line->transform(), row + 1);
    return item ? item->transform() : nullptr;
}

void LineSlotmachineController::ShowLines(int idLine, bool enable) {
    if (!IsLine(idLine)) return;
    if (auto* indicator = Indicator(idLine)) indicator->EnableLine(enable);
    // The line's symbols are switched on whatever enable is; only the indicator follows it.
    for (int r = 0; r < kReelCount; ++r)
        if (platform::GameObject* symbol = ChildAt(Cell(r, m_LineWin[idLine][r]), 0))
            symbol->SetActive(true);
}

void LineSlotmachineController::ShowLineAndItem(int idLine, bool enable, int numberItem) {
    if (!IsLine(idLine)) return;
    ShowLines(idLine, enable);
    // Above 5 is cut to the reel count; 0 or less skips the loop, leaving just what ShowLines did.
    const int count = std::min(numberItem, kReelCount);
    for (int r = 0; r < count; ++r) {
        Transform* cell = Cell(r, m_LineWin[idLine][r]);
        platform::GameObject* symbol = ChildAt(cell, 0);
        platform::GameObject* frame = ChildAt(cell, 1);
        if (frame) frame->SetActive(true);
        auto* wobble = platform::ui::TweenSequence::Create(symbol);
        if (wobble == nullptr) continue;
        // The step callback runs later, when the frame may already be gone; a Ref can be tested
        // then, a raw pointer could not.
        platform::Ref<platform::GameObject> frameRef = frame;
        // The steps last 1.7 seconds in all and end on rotation 0 and scale 1, so no tilt or
        // growth is left on the symbol.
        wobble->AppendTo("localScale", 1.05f, 0.1f)
            .AppendTo("rotation", platform::Vector3{0, 0, 12}, 0.1f)
            .AppendBy("rotation", platform::Vector3{0, 0, -12}, 0.2f)
            .AppendTo("rotation", platform::Vector3{0, 0, 12}, 0.2f)
            .AppendTo("rotation", platform::Vector3{0, 0, -12}, 0.2f)
            .AppendTo("rotation", platform::Vector3{0, 0, 0}, 0.1f)
            .AppendTo("localScale", 1.0f, 0.8f)
            .OnStepComplete([frameRef] {
                if (frameRef) frameRef->SetActive(false);
            });
    }
}

void LineSlotmachineController::EnableLines(int numberLine) {
    for (int k = 0; k < kLineCount; ++k)
        if (auto* indicator = Indicator(k)) indicator->EnableLineForce(k < numberLine);
}
