/*
 * Drives one reel as a state machine stepped by Update. StartRoll leaves idle, Roll moves the
 * items down and wraps them to the top, and two easing phases then dip below rest and return to
 * it. Turns are counted by the wraps of item 0, and the last turn writes listItem into the
 * symbols, so the result has to be set before that turn begins.
 */
#include "minigames/slotmachine/LineSlotmachine.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/AudioManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/ui/Sprite.h"

namespace {

// Indexed by symbol id, so the order here must follow the ids that results carry.
constexpr std::array<const char*, slot_symbol::kCount> kSprites{
    "icon_bar",    "icon_seven", "icon_bell",  "icon_cherry", "icon_waterlemon", "icon_grape",
    "icon_orange", "icon_lemon", "icon_apple", "icon_wild",   "icon_scatter",    "icon_bonus"};

constexpr float kMinSpeed = 500;
constexpr float kMaxSpeed = 10000;
// The middle row, whose place decides when a stop has eased in.
constexpr int kMiddleItem = 2;

platform::ui::Sprite* SymbolOf(platform::Transform* item) {
    if (item == nullptr || item->childCount() < 1) return nullptr;
    return item->GetChild(0)->gameObject()->GetComponent<platform::ui::Sprite>();
}

}  // namespace

std::string LineSlotmachine::GetSpriteName(int id) {
    if (id == slot_symbol::kRandom) id = platform::Random::Range(0, slot_symbol::kCount);
    return slot_symbol::IsSymbol(id) ? kSprites[static_cast<size_t>(id)] : kSprites[0];
}

void LineSlotmachine::Start() {
    listTrf.clear();
    platform::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) listTrf.emplace_back(own->GetChild(i));
    MAX_ITEM_IN_LINE = static_cast<int>(listTrf.size());
    mRollSlotState = __IDLE__;
    countRoll = 0;
    const auto* sprite = listTrf.empty() ? nullptr : SymbolOf(listTrf[0].Get());
    // The first item's symbol sets the spacing of the whole reel. A height of 0 makes Roll go back
    // to idle at once.
    HEIGHT_ITEM = sprite ? sprite->height() : 0;
    for (int i = 0; i < MAX_ITEM_IN_LINE; ++i) SetItemSymbol(i, slot_symbol::kRandom);
    HEIGHT_DELTA = HEIGHT_ITEM / 3;
    TIME_HEIGHT_DELTA = 12;
    // A result set before Start runs is lost here, so SetLineItem has to come after it.
    listItem.clear();
}

void LineSlotmachine::StartRoll(int max_roll) {
    if (mRollSlotState != __IDLE__) return;
    // Doubled so that the flip of gravity in Roll falls exactly halfway: max_roll 3 gives 6 turns,
    // 3 speeding up and 3 slowing down.
    maxRoll = 2 * max_roll;
    gravity = 5000;
    // Below kMinSpeed, so the clamp in Roll makes even the first step run at 500 or more.
    velocity = 200;
    mRollSlotState = __ROLLING__;
    countRoll = 0;
}

void LineSlotmachine::SetItemSymbol(int item, int id) {
    if (item < 0 || item >= static_cast<int>(listTrf.size())) return;
    if (auto* sprite = SymbolOf(listTrf[static_cast<size_t>(item)].Get()))
        sprite->spriteName = GetSpriteName(id);
}

platform::Vector3 LineSlotmachine::RestPosition(int item) const {
    // With HEIGHT_ITEM 150, items 0 to 3 rest at 300, 150, 0 and -150.
    return {0, static_cast<float>((2 - item) * HEIGHT_ITEM), 0};
}

void LineSlotmachine::Update() {
    const float dt = platform::Time::deltaTime();
    switch (mRollSlotState) {
        case __ROLLING__:
            Roll(dt);
            break;
        case __ROLLING_1__:
            if (EaseTo(static_cast<float>(HEIGHT_DELTA), dt)) mRollSlotState = __ROLLING_2__;
            break;
        case __ROLLING_2__:
            if (EaseTo(0, dt)) {
                mRollSlotState = __IDLE__;
                AudioManager::Instance().PlaySound("slot_line_stop");
            }
            break;
        case __IDLE__:
            break;
    }
}

void LineSlotmachine::Roll(float dt) {
    // A reel without items (or items without height) has nothing to turn: it stands.
    if (listTrf.empty() || HEIGHT_ITEM <= 0) {
        mRollSlotState = __IDLE__;
        return;
    }
    // The lower bound keeps the reel moving down once gravity is negative; without it the speed
    // could drop below 0 and countRoll might never reach maxRoll.
    velocity = std::clamp(velocity + gravity * dt, kMinSpeed, kMaxSpeed);
    const float step = velocity * dt + gravity * dt * dt / 2;
    // At height 150 this is -350, so an item starting from the top at 300 travels 650 before it
    // wraps.
    const float wrapBelow = -static_cast<float>(2 * HEIGHT_ITEM + HEIGHT_DELTA);
    for (int i = 0; i < MAX_ITEM_IN_LINE; ++i) {
        platform::Transform* item = listTrf[static_cast<size_t>(i)].Get();
        if (item == nullptr) continue;
        item->localPosition.y -= step;
        if (item->localPosition.y >= wrapBelow) continue;
        item->localPosition = {0, static_cast<float>(2 * HEIGHT_ITEM), 0};
        if (countRoll < maxRoll - 1) {
            SetItemSymbol(i, slot_symbol::kRandom);
        } else if (countRoll == maxRoll - 1) {
            // The last turn lays the result; a result shorter than the reel keeps the
            // drawn symbol on the items it lacks.
            if (static_cast<size_t>(i) < listItem.size())
                SetItemSymbol(i, listItem[static_cast<size_t>(i)]);
        }
        // Item 0 stands for the whole reel: only its wrap ends a turn.
        if (i != 0) continue;
        ++countRoll;
        if (countRoll == maxRoll / 2) gravity = -gravity;
        if (countRoll >= maxRoll) {
            // The items stay where this frame left them; EaseTo pulls them in from there.
            mRollSlotState = __ROLLING_1__;
            return;
        }
        // Back to exact rest places after each turn, so that the overshoot of single frames does
        // not add up to uneven gaps.
        for (int k = 0; k < MAX_ITEM_IN_LINE; ++k)
            if (platform::Transform* t = listTrf[static_cast<size_t>(k)].Get())
                t->localPosition = RestPosition(k);
    }
}

bool LineSlotmachine::EaseTo(float below, float dt) {
    // The share of the remaining distance covered in this frame: 12 * 0.02 is 0.24. The cap at 1
    // makes a long frame land on the target instead of beyond it.
    const float f = std::min(1.0f, TIME_HEIGHT_DELTA * dt);
    for (int i = 0; i < MAX_ITEM_IN_LINE; ++i) {
        platform::Transform* item = listTrf[static_cast<size_t>(i)].Get();
        if (item == nullptr) continue;
        platform::Vector3 target = RestPosition(i);
        target.y -= below;
        item->localPosition = item->localPosition + (target - item->localPosition) * f;
    }
    const int middle = std::min(kMiddleItem, MAX_ITEM_IN_LINE - 1);
    const platform::Transform* mid =
        middle >= 0 ? listTrf[static_cast<size_t>(middle)].Get() : nullptr;
    // Item 2 rests at 0, so its lowered target is simply -below. With no item to measure, the ease
    // counts as finished and the reel still gets back to idle.
    return mid == nullptr || std::abs(mid->localPosition.y - (-below)) < 2;
}
