#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/Tweener.h"
#include "table/CardController.h"

// What a card table keeps of its cards: pools of card views made once per screen under
// the card layer and reused for every deal, the drawing depth of the next card, and a
// guard that drops the landing of a flight that an earlier deal started. A card table
// derives from it beside its table base.
class CardLayer {
  public:
    static constexpr int kDeck = 52;
    static constexpr int kFirstCardDepth = 13;

    // The card template a pool is made of: "card", or Ba Cây's "card_bacay" with its drag
    // handler.
    enum class CardLook { Plain, BaCay };

    // The table's 52 card views.
    std::vector<CardController> mCardController;
    // The drawing depth the next card takes.
    int mCtrlDepthCard = kFirstCardDepth;

    CardLayer(const CardLayer&) = delete;
    CardLayer& operator=(const CardLayer&) = delete;

    int NextCardDepth() { return mCtrlDepthCard++; }
    void ResetCardDepth() { mCtrlDepthCard = kFirstCardDepth; }

    // Makes the pool anew: count views under parent, view k named by and showing idOf(k).
    void MakeCardPool(std::vector<CardController>& pool, size_t count, platform::Transform* parent,
                      CardLook look, const std::function<int(size_t)>& idOf);

    // A new deal (or a reset): the landing steps of every earlier deal's flights are dropped.
    void NewDeal() { ++dealSerial; }
    // The step for a flight of the current deal: it runs only while no newer deal began.
    std::function<void()> OnThisDeal(std::function<void()> step);

    // Turns a card of the pools from its back to the face of cardId: the back is shown, a quarter
    // turn about the vertical axis takes 0.1 s, the face comes at the edge-on moment and the same
    // tween turns it back in 0.1 s, staying on the card until its next turn replaces it. A tilt or
    // turn left on the card goes; a missing card is ignored.
    void TurnCard(CardController& card, int cardId);
    static constexpr float kTurnHalf = 0.1f;

    // The end of each drag of the card goes to onDragEnd with the card object. False for a
    // card without a drag handler (the plain template), which gets none.
    static bool BindDragEnd(CardController& card,
                            std::function<void(platform::GameObject*)> onDragEnd);

    // Removes the card's running tweens of one kind at once, without their end steps.
    template <class Tween>
    static int RemoveCardTweens(const CardController& card) {
        return platform::ui::RemoveTweens<Tween>(card.m_CardObject.Get());
    }

  protected:
    CardLayer() = default;
    ~CardLayer() = default;

  private:
    // The pooled view that owns the card object, or null.
    CardController* ViewOf(const platform::GameObject* card);

    std::vector<std::vector<CardController>*> pools;
    unsigned dealSerial = 0;
};
