// The Poker table: its pools of pots and cards, the seat places of the pots and the
// dealer button, the blinds, the per-hand reset and the frame's raise board.
#include "games/poker/PokerController.h"

#include "core/AudioManager.h"
#include "core/SceneMain.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"

using platform::GameObject;

namespace {

constexpr float kMoveTime = 0.2f;
constexpr float kSeatCardScale = 0.6f;
// Community card k stands at x = -220 + 110 × k, which puts card 2 at 0.
constexpr float kCommunityLeft = -220;
constexpr float kCommunityStep = 110;
constexpr float kCommunityY = 10;

void MoveTo(platform::Transform* t, platform::Vector3 to) {
    if (t == nullptr) return;
    if (SceneMain* hub = SceneMain::Instance.Get())
        hub->MoveToPos(t, to, kMoveTime);
    else
        t->localPosition = to;
}

// Null when the template, the parent, the copy or its PotBetController is missing; callers store
// the result as it is, and the pot methods test it before use.
PotBetController* CopyPot(GameObject* source, GameObject* parent) {
    if (source == nullptr || parent == nullptr) return nullptr;
    GameObject* copy = platform::Instantiate(*source, parent->transform());
    if (copy == nullptr) return nullptr;
    copy->transform()->localPosition = {0, 0, 0};
    return copy->GetComponent<PotBetController>();
}

}  // namespace

// Clears what belongs to one hand. dealerID is left alone, so the dealer button keeps its seat
// through ResetMatch; InitPositionConfig resets it separately for a new table. The blinds get -1
// because 0 is a real seat.
void PokerController::ClearHandFields() {
    smallBlindID = bigBlindID = -1;
    smallBlindBetMoney = 0;
    smallBlindTotalMoney = bigBlindBetMoney = bigBlindTotalMoney = 0;
    currentTotalBet = 0;
    betRound = 0;
    mRaiseMin = mRaiseMax = mMoneyRaise = mMoneyCall = 0;
    mCardsOnHand.clear();
}

void PokerController::InitPositionConfig() {
    TableController::InitPositionConfig();
    // Nothing of an earlier table's hands is left for this one.
    ClearHandFields();
    dealerID = -1;
    mTableFee = 0;
    idAutoButtonSelect = -1;
    iPlaying = false;

    GameObject* potTemplate = Child(kPotTemplate);
    GameObject* potParent = Child(kPotParent);
    // One entry for each seat number, whether or not a player sits there.
    mPotBetLabel.assign(MAX_PLAYER, {});
    for (auto& pot : mPotBetLabel) pot = CopyPot(potTemplate, potParent);

    GameObject* layer = Child(kCardLayer);
    platform::Transform* cards = layer ? layer->transform() : nullptr;
    ResetCardDepth();
    MakeCardPool(mCardController, kDeck, cards, CardLook::Plain, [](size_t) { return 52; });
    for (CardController& card : mCardController) {
        card.SetEnableTouch(false);
        card.SetDepth(NextCardDepth());
        card.SetLocalScale({kSeatCardScale, kSeatCardScale, kSeatCardScale});
        card.setHightLight(true);
        card.SetVisible(false);
    }
    // Kept apart from the seat pots, so loops over the seats do not reach it and ResetMatch hides
    // it on its own.
    mTotalPotBetLabel = CopyPot(potTemplate, potParent);
    // The id only names a community card; it shows its back until it turns.
    MakeCardPool(mCommunityCardController, kCommunityCards, cards, CardLook::Plain,
                 [](size_t k) { return static_cast<int>(k); });
    for (size_t k = 0; k < mCommunityCardController.size(); ++k) {
        CardController& card = mCommunityCardController[k];
        card.SetCard52();
        card.SetEnableTouch(false);
        // The depth is read without being advanced, so the community cards share one.
        card.SetDepth(mCtrlDepthCard);
        card.setHightLight(true);
        card.SetPosition({kCommunityLeft + kCommunityStep * static_cast<float>(k), kCommunityY, 0});
        card.SetVisible(false);
    }

    mRaiseBoard.Bind(Child(kRaiseBoard));
    BindClick(kBtRaise, [this](GameObject* go) { BtRaiseOnClick(go); });
    BindClick(kBtCall, [this](GameObject* go) { BtCallOnClick(go); });
    BindClick(kBtCheck, [this](GameObject* go) { BtCheckOnClick(go); });
    BindClick(kBtFold, [this](GameObject* go) { BtFoldOnClick(go); });
    BindClick(kBtRaiseMin, [this](GameObject* go) { BtRaiseMinOnClick(go); });
    BindClick(kBtCheckCallAny, [this](GameObject* go) { BtCheckCallAnyOnClick(go); });
    BindClick(kBtCheckCall, [this](GameObject* go) { BtCheckCallOnClick(go); });
    BindClick(kBtCheckCheck, [this](GameObject* go) { BtCheckCheckOnClick(go); });
    BindClick(kBtCheckFold, [this](GameObject* go) { BtCheckFoldOnClick(go); });
}

platform::Vector3 PokerController::GetPositionPotBet(int seat) const {
    if (!IsSeat(seat)) return {};
    const int slot = DisplayPosition(seat);
    // The leading :: picks the free function, which works from the slot and its position; the
    // member's part is to turn the seat into its present slot.
    return ::GetPositionPotBet(SlotPosition(slot), slot);
}

platform::Vector3 PokerController::GetPositionDealerIcon(int seat) const {
    if (!IsSeat(seat)) return {};
    const int slot = DisplayPosition(seat);
    return ::GetPositionDealerIcon(SlotPosition(slot), slot);
}

PotBetController* PokerController::SeatPot(int seat) const {
    // The size test covers a call before InitPositionConfig has made the pots. A copy that failed
    // also comes back as null, so callers have one case to handle.
    if (!IsSeat(seat) || static_cast<size_t>(seat) >= mPotBetLabel.size()) return nullptr;
    return mPotBetLabel[static_cast<size_t>(seat)].Get();
}

void PokerController::HidePotObject(PotBetController* pot) {
    if (pot == nullptr) return;
    GameObject* object = pot->gameObject();
    // A pot may be hidden in the middle of a fade. The fade is ended and the alpha set back to 1,
    // or the pot would still be faint at its next showing.
    platform::ui::RemoveTweens<platform::ui::TweenAlpha>(object);
    if (auto* label = object->GetComponent<platform::ui::Label>()) label->SetAlpha(1);
    object->SetActive(false);
}

void PokerController::ShowSeatPot(int seat, int64_t money) {
    PlayerController* player = Seat(seat);
    PotBetController* pot = SeatPot(seat);
    if (player == nullptr || pot == nullptr) return;
    GameObject* object = pot->gameObject();
    // A move begun in OnSeatsTurned would otherwise carry on and overwrite the place set on the
    // next line.
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(object);
    object->transform()->localPosition = GetPositionPotBet(seat);
    platform::ui::RemoveTweens<platform::ui::TweenAlpha>(object);
    if (auto* label = object->GetComponent<platform::ui::Label>()) label->SetAlpha(1);
    object->SetActive(true);
    pot->SetMoneyPot(money, player->transform());
}

void PokerController::ShowTotalPot(int64_t money) {
    PotBetController* pot = TotalPot();
    if (pot == nullptr) return;
    GameObject* object = pot->gameObject();
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(object);
    object->transform()->localPosition = kTotalPotAt;
    object->SetActive(true);
    // The pot passes its own transform where ShowSeatPot passes the player's, so this money does
    // not start from a seat.
    pot->SetMoneyPot(money, object->transform());
}

// Moves the button but does not set dealerID. OnSeatsTurned goes by dealerID, so a caller has to
// store the seat there as well for the button to follow it.
void PokerController::SetIconDealer(int dealer_id) {
    GameObject* dealer = Child(kDealer);
    if (dealer == nullptr) return;
    // A dealer the table lacks gets no button.
    if (!IsSeat(dealer_id)) {
        dealer->SetActive(false);
        return;
    }
    platform::ui::RemoveTweens<platform::ui::TweenPosition>(dealer);
    dealer->SetActive(true);
    dealer->transform()->localPosition = GetPositionDealerIcon(dealer_id);
}

// Needs the blind ids and amounts filled in beforehand. The player's money is set to the total as
// given; the blind is not subtracted here.
void PokerController::CreateSmallAndBigBlindCoin() {
    AudioManager::Instance().PlaySound("to");
    if (PlayerController* small = Seat(smallBlindID)) {
        ShowSeatPot(smallBlindID, smallBlindBetMoney);
        small->SetMoney(smallBlindTotalMoney);
    }
    if (PlayerController* big = Seat(bigBlindID)) {
        ShowSeatPot(bigBlindID, bigBlindBetMoney);
        big->SetMoney(bigBlindTotalMoney);
    }
}

void PokerController::ResetMatch() {
    // Without a screen nothing is reset, the hand's fields included.
    if (ScreenObject() == nullptr) return;
    NewDeal();
    ClearHandFields();
    iPlaying = false;
    SetActive(kRing, false);
    ResetCardDepth();
    SetFightTurn(-1, mTimeWait);
    ControllCheckButtons(-1);
    HideAllPlayButton();
    // Any value but 1 hides the pre-select row.
    ShowCheckButtonControll(-1);
    for (int seat = 0; seat < MAX_PLAYER; ++seat) {
        if (PlayerController* player = Seat(seat)) {
            player->SetHightLight(true);
            player->ShowPokerLabelTop("");
        }
        // Pots and cards are cleared for empty seats too, since a player may have left during the
        // hand; just the label and highlight above need a player.
        HidePotObject(SeatPot(seat));
        for (int k = 0; k < kHoleCards; ++k)
            if (CardController* card = HoleCard(seat, k)) {
                RemoveCardTweens<platform::ui::TweenPosition>(*card);
                card->setHightLight(true);
                card->SetEnableMask(false);
                card->SetVisible(false);
                // DealBacks shows the views without setting an id and relies on this back.
                card->SetCardId(52);
            }
    }
    if (PotBetController* total = TotalPot()) total->gameObject()->SetActive(false);
    for (CardController& card : mCommunityCardController) {
        card.SetEnableMask(false);
        card.setHightLight(true);
        card.SetVisible(false);
    }
    SetActive(kHandName, false);
    SetActive(kWinnerBanner, false);
}

// The pots, the dealer button and the dealt cards follow their seats to the turned slots.
void PokerController::OnSeatsTurned() {
    if (ScreenObject() == nullptr) return;
    for (int seat = 0; seat < MAX_PLAYER; ++seat) {
        // An empty seat's pot stays where it is; ShowSeatPot places it afresh when it is next
        // shown.
        if (Seat(seat) == nullptr) continue;
        if (PotBetController* pot = SeatPot(seat)) {
            platform::ui::RemoveTweens<platform::ui::TweenPosition>(pot->gameObject());
            MoveTo(pot->transform(), GetPositionPotBet(seat));
        }
        if (seat == dealerID)
            if (GameObject* dealer = Child(kDealer)) {
                platform::ui::RemoveTweens<platform::ui::TweenPosition>(dealer);
                MoveTo(dealer->transform(), GetPositionDealerIcon(seat));
            }
        const bool own = IsSeated() && seat == mMySeat;
        // DealCard gives the own seat no cards without ids, so there is nothing to move.
        if (own && mCardsOnHand.empty()) continue;
        for (int k = 0; k < kHoleCards; ++k) {
            CardController* card = HoleCard(seat, k);
            if (card == nullptr) continue;
            // A flight still under way lands where the seat now is, with its face.
            if (RemoveCardTweens<platform::ui::TweenPosition>(*card) > 0 && own &&
                static_cast<size_t>(k) < mCardsOnHand.size())
                card->SetCardId(mCardsOnHand[static_cast<size_t>(k)]);
            MoveTo(card->m_Transf.Get(), HoleCardPlace(seat, k));
        }
    }
}

void PokerController::UpdateGame(float) {
    // Keeps the amount that the second press of the raise button sends in step with the slider.
    // Once the board is closed the last amount stays until it opens again or the hand is cleared.
    if (mRaiseBoard.IsOpen()) mMoneyRaise = mRaiseBoard.Update(mRaiseMin, mRaiseMax);
}
