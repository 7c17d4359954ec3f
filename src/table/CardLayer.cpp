/*
 * Keeps the card views of a table in pools and protects delayed steps from cards or deals that
 * have since been replaced. MakeCardPool records where each pool lives, and ViewOf searches those
 * pools to get from a card object back to its view. TurnCard relies on that search halfway through
 * its turn, while OnThisDeal relies on the serial number that NewDeal raises.
 */
#include "table/CardLayer.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/tween/TweenRotation.h"

using platform::GameObject;

void CardLayer::MakeCardPool(std::vector<CardController>& pool, size_t count,
                             platform::Transform* parent, CardLook look,
                             const std::function<int(size_t)>& idOf) {
    // The pool is kept by address, so the vector must stay in place as long as this layer searches
    // it. Making it again does not list it twice.
    if (std::find(pools.begin(), pools.end(), &pool) == pools.end()) pools.push_back(&pool);
    pool.assign(count, {});
    for (size_t k = 0; k < count; ++k) {
        if (look == CardLook::BaCay)
            pool[k].InitCardBaCay(idOf(k), parent);
        else
            pool[k].Init(idOf(k), parent);
    }
}

std::function<void()> CardLayer::OnThisDeal(std::function<void()> step) {
    // The serial is copied when the step is made: one made at 3 does nothing once NewDeal has
    // raised it to 4.
    return [this, serial = dealSerial, step = std::move(step)] {
        if (serial == dealSerial && step) step();
    };
}

// The pointer is good only until its pool is made again, so callers look it up afresh and do not
// keep it.
CardController* CardLayer::ViewOf(const GameObject* card) {
    if (card == nullptr) return nullptr;
    for (std::vector<CardController>* pool : pools)
        for (CardController& view : *pool)
            if (view.m_CardObject.Get() == card) return &view;
    return nullptr;
}

void CardLayer::TurnCard(CardController& card, int cardId) {
    GameObject* object = card.m_CardObject.Get();
    if (object == nullptr) return;
    card.SetCard52();
    card.SetVisible(true);
    // An earlier turn must go first, or both tweens would set the rotation and the old one could
    // still put its own face on the card.
    platform::ui::RemoveTweens<platform::ui::TweenRotation>(object);
    auto* turn = object->AddComponent<platform::ui::TweenRotation>();
    turn->from = {0, 0, 0};
    turn->to = {0, 90, 0};
    turn->duration = kTurnHalf;
    // The view is looked up again when the card stands edge-on: the pool may have been
    // made anew in between, and then no view owns the card any more.
    turn->AddOnFinished(
        [this, object = platform::Ref<GameObject>(object),
         tween = platform::Ref<platform::ui::TweenRotation>(turn), cardId] {
            if (CardController* view = ViewOf(object.Get())) view->SetCardId(cardId);
            if (tween) tween->PlayReverse();
        },
        true);
}

bool CardLayer::BindDragEnd(CardController& card, std::function<void(GameObject*)> onDragEnd) {
    GameObject* object = card.m_CardObject.Get();
    auto* drag = object ? object->GetComponent<platform::ui::DragMove>() : nullptr;
    if (drag == nullptr) return false;
    // Replaces the handler set before, so a card reports to one receiver at a time.
    drag->onDragEnd = std::move(onDragEnd);
    return true;
}
