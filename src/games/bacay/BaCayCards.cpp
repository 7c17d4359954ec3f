// The Ba Cây deal, the squeeze of the own cards, the shown hands and the settlement.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/SceneMain.h"
#include "games/bacay/BaCayController.h"
#include "games/bacay/BaCayRules.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenScale.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kFlightTime = 0.2f;
// Card k of a hand starts k times this late: 0, 0.1 and 0.2 seconds, so with a flight of 0.2 the
// last one lands at 0.4.
constexpr float kCardStagger = 0.1f;
constexpr float kOwnScale = 1.8f;
// The step along x between the opened own cards, which lie at -90, 0 and +90 from their slot.
constexpr float kSpread = 90;
constexpr float kMoneyTime = 5;

}  // namespace

// Null when the rules give no view for the pair or the view lies beyond the controllers there are,
// so callers test the result.
CardController* BaCayController::View(int seat, int k) {
    const int view = BaCayRules::CardView(seat, k);
    if (view < 0 || static_cast<size_t>(view) >= mCardController.size()) return nullptr;
    return &mCardController[static_cast<size_t>(view)];
}

// The open-card time starts and the stake time ends at once: a short open-card time leaves
// no stake bar behind.
void BaCayController::DealAnswer(const ParamObject& p) {
    AudioManager::Instance().PlaySound("ChiaBai1");
    ResetCardDepth();
    mBetBar.Stop();
    StopStartCountdown();
    SetActive(kStartButton, false);
    const int seconds = BaCayRules::BarSeconds(p.GetInt("time_show_card"));
    if (seconds > 0)
        mOpenCardBar.Start(static_cast<float>(seconds), MatchSteps());
    else
        mOpenCardBar.Stop();
    if (IsSeated()) {
        // Set before DealCard, which skips the own seat when the hand is empty and whose landings
        // read the card ids from here.
        mCardsOnHand = BaCayRules::Hand(p.GetIntArray("cards"));
        // -1 says that no own cards were dealt, which makes HoldsOwnCards false for every seat.
        mDealtSeat = mCardsOnHand.empty() ? -1 : mMySeat;
        EnableRaiseBoard(false);
        SetActive(kBtBet, false);
        SetActive(kBtMoBai, true);
    } else {
        mDealtSeat = -1;
    }
    // The squeeze starts over: CardPlace puts all three own cards on one spot while this is 0.
    countEndDrag = 0;
    DealCard();
    mListUserShowCard.clear();
}

// The end of an own card's flight: only here does the card get its face, and it becomes draggable
// only if the player still holds the dealt seat. Code that removes a flight early calls this
// itself.
void BaCayController::LandOwnCard(int seat, int k) {
    CardController* card = View(seat, k);
    if (card == nullptr || static_cast<size_t>(k) >= mCardsOnHand.size()) return;
    card->SetEnableDrag(HoldsOwnCards(seat));
    card->SetCardId(mCardsOnHand[static_cast<size_t>(k)]);
}

// Both seats must match: a player dealt in at seat 1 who now sits at seat 3 holds no own cards,
// and the cards of either seat are treated like anybody's.
bool BaCayController::HoldsOwnCards(int seat) const {
    return IsSeated() && seat == mMySeat && seat == mDealtSeat;
}

// Where a card belongs at this moment. With the own slot at x = 0 the three cards are at 0, 0, 0
// before the first drag end, at 0, 0, 90 after it and at -90, 0, 90 from the second on. For other
// seats the middle card is on the slot and its neighbours are one kCardSpacing to each side.
platform::Vector3 BaCayController::CardPlace(int seat, int k) const {
    if (HoldsOwnCards(seat)) {
        platform::Vector3 at = SlotPosition(0);
        if (countEndDrag >= 2)
            at.x += kSpread * static_cast<float>(k - 1);
        else if (countEndDrag == 1 && k == 2)
            at.x += kSpread;
        return at;
    }
    platform::Vector3 at = SlotPosition(DisplayPosition(seat));
    at.x += -BaCayRules::kCardSpacing + BaCayRules::kCardSpacing * static_cast<float>(k);
    return at;
}

// A seat taken mid-match turns the slots: every card on the table moves with its seat, a
// flight still running lands where the seat now is.
void BaCayController::MoveCardsWithSeats() {
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat)
        for (int k = 0; k < BaCayRules::kHandSize; ++k) {
            CardController* card = View(seat, k);
            if (card == nullptr || !card->IsActivite()) continue;
            const bool own = HoldsOwnCards(seat);
            // The old flight aims at the old slot, so it goes before the new move starts. Its
            // landing is done here for an own card, which would otherwise stay without its face.
            if (RemoveCardTweens<platform::ui::TweenPosition>(*card) > 0 && own)
                LandOwnCard(seat, k);
            if (!own) {
                // A card may have stopped being an own one while growing; its scale tween goes
                // first, or it would overwrite the table scale set below.
                RemoveCardTweens<platform::ui::TweenScale>(*card);
                card->SetEnableDrag(false);
                card->SetLocalScale(
                    {BaCayRules::kCardScale, BaCayRules::kCardScale, BaCayRules::kCardScale});
            }
            if (hub)
                hub->MoveToPos(card->m_Transf.Get(), CardPlace(seat, k), kFlightTime);
            else
                card->SetPosition(CardPlace(seat, k));
        }
}

// Off the seat nothing of the squeeze acts: the own cards can no longer be dragged, and a
// flight still landing leaves them so; the open button, which would send nothing, goes.
void BaCayController::OnOwnSeatLeft() {
    // A later landing cannot turn dragging on again, because LandOwnCard asks HoldsOwnCards, which
    // needs IsSeated.
    for (int k = 0; k < BaCayRules::kHandSize; ++k)
        if (CardController* card = View(mCalculateSeat, k)) card->SetEnableDrag(false);
    SetActive(kBtMoBai, false);
}

void BaCayController::DealCard() {
    NewDeal();
    SceneMain* hub = SceneMain::Instance.Get();
    if (hub == nullptr) return;
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat) {
        if (!Seat(seat)) continue;
        const bool own = IsSeated() && seat == mMySeat;
        // A seated player whose answer held no usable hand gets no cards, while the other seats
        // are still dealt.
        if (own && mCardsOnHand.empty()) continue;
        const platform::Vector3 at = SlotPosition(DisplayPosition(seat));
        for (int k = 0; k < BaCayRules::kHandSize; ++k) {
            CardController* card = View(seat, k);
            if (card == nullptr) continue;
            const float delay = kCardStagger * static_cast<float>(k);
            card->SetPosition({0, 0, 0});
            card->SetVisible(true);
            if (!own) {
                card->SetLocalScale(
                    {BaCayRules::kCardScale, BaCayRules::kCardScale, BaCayRules::kCardScale});
                // The cards of other seats fly to the same places that CardPlace gives, and no
                // face is set on them here.
                hub->MoveToPosDealCard(card->m_Transf.Get(),
                                       {at.x - BaCayRules::kCardSpacing +
                                            BaCayRules::kCardSpacing * static_cast<float>(k),
                                        at.y, at.z},
                                       delay, kFlightTime);
                continue;
            }
            card->SetDepth(NextCardDepth());
            // All three own cards land on the slot itself, as a pile, matching CardPlace at
            // countEndDrag 0.
            hub->MoveToPosDealCard(card->m_Transf.Get(), at, delay, kFlightTime,
                                   OnThisDeal([this, seat, k] { LandOwnCard(seat, k); }));
            card->SetLocalScale(
                {BaCayRules::kCardScale, BaCayRules::kCardScale, BaCayRules::kCardScale});
            if (auto* scale = platform::ui::TweenScale::Begin(card->m_CardObject.Get(), kFlightTime,
                                                              {kOwnScale, kOwnScale, kOwnScale})) {
                // The same delay and duration as the flight, so the card reaches its full size as
                // it lands.
                scale->delay = delay;
                scale->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
            }
        }
    }
}

// Only asks the room and moves no card; the own cards are spread when ShowCards runs for the own
// seat.
void BaCayController::BtMoBaiOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (!IsSeated()) return;
    ParamObject data;
    data.PutInt("seat", mMySeat);
    SendToRoom("game.show_cards", data);
}

// A flight stopped here still lands: the card takes its face before it is laid out.
void BaCayController::SpreadOwnCards() {
    SceneMain* hub = SceneMain::Instance.Get();
    const platform::Vector3 at = SlotPosition(0);
    for (int k = 0; k < BaCayRules::kHandSize; ++k) {
        CardController* card = View(mMySeat, k);
        if (card == nullptr) continue;
        if (RemoveCardTweens<platform::ui::TweenPosition>(*card) > 0) LandOwnCard(mMySeat, k);
        // After LandOwnCard, which may have turned dragging on.
        card->SetEnableDrag(false);
        if (hub)
            hub->MoveToPos(card->m_Transf.Get(),
                           {at.x + kSpread * static_cast<float>(k - 1), at.y, at.z}, kFlightTime);
    }
}

// The squeeze: the first drag end moves the top card aside, every later one spreads the
// three and shows them to the table.
void BaCayController::OnDragEndCallback(GameObject*) {
    if (mMySeat < 0) return;
    const int n = countEndDrag;
    // The top card is index 2, the last one dealt. The other two stay on the slot and can still be
    // dragged, which is what brings the second drag end.
    if (n == 0) {
        if (CardController* top = View(mMySeat, 2)) {
            if (RemoveCardTweens<platform::ui::TweenPosition>(*top) > 0) LandOwnCard(mMySeat, 2);
            top->SetEnableDrag(false);
            const platform::Vector3 at = SlotPosition(0);
            if (SceneMain* hub = SceneMain::Instance.Get())
                hub->MoveToPos(top->m_Transf.Get(), {at.x + kSpread, at.y, at.z}, kFlightTime);
        }
    } else {
        SpreadOwnCards();
        if (IsSeated()) {
            ParamObject data;
            data.PutInt("seat", mMySeat);
            SendToRoom("game.show_cards", data);
        }
    }
    // Raised after the move so that CardPlace agrees with the new layout if the seats turn: 1
    // keeps the top card aside, 2 or more keeps all three spread.
    ++countEndDrag;
}

void BaCayController::ShowAllCard() {
    if (!IsSeated() || !ScreenObject()) return;
    SpreadOwnCards();
    // CardPlace now gives the spread places, and a drag end that still arrives no longer takes the
    // first-drag branch.
    countEndDrag = 2;
}

void BaCayController::ShowCards(int seat, int total_points, const std::vector<int>& cards) {
    if (!BaCayRules::IsSeat(seat)) return;
    AudioManager::Instance().PlaySound("open_card");
    const std::vector<int> hand = BaCayRules::Hand(cards);
    if (IsSeated() && seat == mMySeat) {
        // The own cards take their faces from mCardsOnHand when they land, so the ids passed in
        // serve only the centre text here.
        ShowAllCard();
    } else {
        const platform::Vector3 at = SlotPosition(DisplayPosition(seat));
        for (size_t i = 0; i < hand.size(); ++i) {
            CardController* card = View(seat, static_cast<int>(i));
            if (card == nullptr) continue;
            // A deal flight still running would pull the card away from the position set next.
            RemoveCardTweens<platform::ui::TweenPosition>(*card);
            card->SetPosition(
                {at.x - BaCayRules::kCardSpacing + BaCayRules::kCardSpacing * static_cast<float>(i),
                 at.y, at.z});
            card->SetLocalScale(
                {BaCayRules::kCardScale, BaCayRules::kCardScale, BaCayRules::kCardScale});
            card->SetVisible(true);
            TurnCard(*card, hand[i]);
        }
    }
    const std::string text = BaCayRules::CenterText(hand, total_points);
    // The seat may have no player, and an empty text leaves the label as it is.
    if (PlayerController* player = Seat(seat); player && !text.empty())
        player->ShowLabelCenter(true, text);
}

void BaCayController::ShowCardsAnswer(const ParamObject& p) {
    const int seat = p.GetInt("seat");
    if (!BaCayRules::IsSeat(seat)) return;
    // Remembered so that FinishMatchAnswer does not open this hand again; DealAnswer empties the
    // list for the next deal.
    mListUserShowCard.push_back(seat);
    // The own hand is open: nothing is left for the open button to do.
    if (IsSeated() && seat == mMySeat) SetActive(kBtMoBai, false);
    ShowCards(seat, p.GetInt("total_points"), p.GetIntArray("cards"));
}

// The settlement: hands not shown yet turn up, each seat's change floats over it, and the
// own row (or its absence) decides the sounds.
void BaCayController::FinishMatchAnswer(const ParamObject& p) {
    HideStakeControls();
    AudioManager& audio = AudioManager::Instance();
    bool ownRow = false;
    // Without a result list the loop is skipped and ownRow stays false, just as when no row is for
    // the own seat.
    if (const auto rows = p.GetParamArray("game_result"))
        for (size_t i = 0; i < rows->Size(); ++i) {
            const auto row = rows->GetParamObject(i);
            if (!row) continue;
            const int seat = row->GetInt("seat");
            if (!BaCayRules::IsSeat(seat)) continue;
            const int64_t change = row->GetLong("money_change");
            if (PlayerController* player = Seat(seat)) {
                if (std::find(mListUserShowCard.begin(), mListUserShowCard.end(), seat) ==
                    mListUserShowCard.end())
                    ShowCards(seat, row->GetInt("total_point"), row->GetIntArray("cards"));
                // ShowCards ran since the pointer was taken, so the seat is read again and the
                // change is shown only if the same player is still there.
                if (Seat(seat) == player)
                    player->ShowMoneyChange(row->GetLong("total_money"), change, kMoneyTime);
            }
            if (seat != mMySeat) continue;
            ownRow = true;
            if (change >= 0)
                audio.PlaySound(row->GetBool("is_three_of_kind") ? "ToiTrang" : "Thang");
            audio.PlaySound("Mom");
        }
    // Also reached by a watcher, whose seat matches no row.
    if (!ownRow) audio.PlaySound("Thang");
}
