// The Poker cards: the deal of the hole cards, the backs of a hand joined midway and the
// turn of a card to its face.
#include "core/SceneMain.h"
#include "games/poker/PokerController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"

namespace {

constexpr platform::Vector3 kDealFrom{0, 160, 0};
constexpr float kFlightTime = 0.2f;
constexpr float kCardStagger = 0.1f;
constexpr float kSeatScale = 0.6f;
constexpr float kOwnScaleFrom = 0.7f;
constexpr float kOwnScale = 1.2f;

// The tilt a dealt card ends with: 8° for the first, −2° for the second.
void Tilt(CardController& card, int k) {
    platform::GameObject* object = card.m_CardObject.Get();
    if (object == nullptr) return;
    // A rotation left from an earlier deal would go on turning the card, so it is removed and the
    // angle set back to zero before the new tilt begins.
    platform::ui::RemoveTweens<platform::ui::TweenRotation>(object);
    object->transform()->localEulerAngles = {0, 0, 0};
    if (auto* tilt = platform::ui::TweenRotation::Begin(
            object, kFlightTime, {0, 0, 8.0f - 10.0f * static_cast<float>(k)}))
        tilt->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
}

}  // namespace

CardController* PokerController::HoleCard(int seat, int k) {
    if (!IsSeat(seat) || k < 0 || k >= kHoleCards) return nullptr;
    // Views lie in the pool seat by seat, kHoleCards to a seat. The size test below also gives
    // null while the pool has not been made yet.
    const size_t view = static_cast<size_t>(kHoleCards * seat + k);
    return view < mCardController.size() ? &mCardController[view] : nullptr;
}

CardController* PokerController::CommunityCard(int i) {
    if (i < 0 || static_cast<size_t>(i) >= mCommunityCardController.size()) return nullptr;
    return &mCommunityCardController[static_cast<size_t>(i)];
}

// The deal and OnSeatsTurned both take their targets from here, so a dealt card and a moved one
// end at the same spot. From the slot position the own cards stand at x + 110 and x + 140, y + 30;
// another seat's at x + 70 and x + 90, y - 58.
platform::Vector3 PokerController::HoleCardPlace(int seat, int k) const {
    const platform::Vector3 at = SlotPosition(DisplayPosition(seat));
    const auto step = static_cast<float>(k);
    if (IsSeated() && seat == mMySeat) return {at.x + 110 + 30 * step, at.y + 30, at.z};
    return {at.x + 70 + 20 * step, at.y - 58, at.z};
}

// No card id is set here: the views show backs because InitPositionConfig and ResetMatch leave
// them at 52.
void PokerController::DealBacks(int seat) {
    SceneMain* hub = SceneMain::Instance.Get();
    for (int k = 0; k < kHoleCards; ++k) {
        CardController* card = HoleCard(seat, k);
        if (card == nullptr) continue;
        card->SetPosition(kDealFrom);
        card->SetLocalScale({kSeatScale, kSeatScale, kSeatScale});
        card->SetVisible(true);
        card->SetEnableMask(false);
        card->setHightLight(true);
        // Tweens of an earlier deal would pull against the new flight and scale, so they go before
        // the flight starts.
        RemoveCardTweens<platform::ui::TweenPosition>(*card);
        RemoveCardTweens<platform::ui::TweenScale>(*card);
        if (hub)
            hub->MoveToPosDealCard(card->m_Transf.Get(), HoleCardPlace(seat, k),
                                   kCardStagger * static_cast<float>(k), kFlightTime);
        else
            card->SetPosition(HoleCardPlace(seat, k));
        Tilt(*card, k);
    }
}

// Every seat takes its first card at once and its second 0.1 s later; the own cards grow
// on their way and show their faces as they land. The own seat gets a card for each id it
// was dealt, none without them.
void PokerController::DealCard() {
    // The landing callbacks below are made through OnThisDeal and belong to the new deal, so
    // NewDeal has to come before them.
    NewDeal();
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < MAX_PLAYER; ++seat) {
        if (Seat(seat) == nullptr) continue;
        if (!IsSeated() || seat != mMySeat) {
            DealBacks(seat);
            continue;
        }
        for (int k = 0; k < kHoleCards && static_cast<size_t>(k) < mCardsOnHand.size(); ++k) {
            CardController* card = HoleCard(seat, k);
            if (card == nullptr) continue;
            const int id = mCardsOnHand[static_cast<size_t>(k)];
            const float delay = kCardStagger * static_cast<float>(k);
            RemoveCardTweens<platform::ui::TweenPosition>(*card);
            RemoveCardTweens<platform::ui::TweenScale>(*card);
            card->SetPosition(kDealFrom);
            card->SetVisible(true);
            card->SetEnableMask(false);
            card->setHightLight(true);
            card->SetDepth(NextCardDepth());
            card->SetLocalScale({kOwnScaleFrom, kOwnScaleFrom, kOwnScaleFrom});
            // The id is copied, so clearing mCardsOnHand during the flight does not change the
            // face. The card is held as a pointer into mCardController, which must not be rebuilt
            // while a flight can still land.
            auto land = OnThisDeal([card, id] { card->SetCardId(id); });
            if (hub) {
                hub->MoveToPosDealCard(card->m_Transf.Get(), HoleCardPlace(seat, k), delay,
                                       kFlightTime, std::move(land));
            } else {
                // With no SceneMain there is no flight to end, so the card is placed and its face
                // shown at once.
                card->SetPosition(HoleCardPlace(seat, k));
                land();
            }
            if (auto* grow = platform::ui::TweenScale::Begin(card->m_CardObject.Get(), kFlightTime,
                                                             {kOwnScale, kOwnScale, kOwnScale})) {
                // The growth waits as long as the flight does, so the second card starts both
                // together.
                grow->delay = delay;
                grow->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
            }
            Tilt(*card, k);
        }
    }
}

void PokerController::OpenCards(CardController* cardController, int card_id) {
    // HoleCard and CommunityCard answer null for what is outside their pools, so their result can
    // be passed on here untested.
    if (cardController == nullptr) return;
    TurnCard(*cardController, card_id);
}
