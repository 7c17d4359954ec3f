/*
 * Shows a Ba Cây match from the server's answers and sends the player's stake back. StartBetAnswer
 * stores the stake bounds and puts the minimum on the pots, the stake board turns its slider into
 * mMoneyBet, BtBetOnClick sends that amount, and BetMasterAnswer shows an accepted stake. Pots and
 * card views are kept by seat number while their places come from the display slot, so a turn of
 * the table moves them without renumbering. InitPositionConfig has to build both before a match
 * can be drawn; ResetMatch hides them for reuse.
 */
#include "games/bacay/BaCayController.h"

#include "core/AudioManager.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "games/bacay/BaCayRules.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kMoveTime = 0.2f;
constexpr float kToastTime = 3;

}  // namespace

// Ba Cây's own answers, in the order its protocol checks them; the room's answers take
// every other command.
const ResponseTable<BaCayController>& BaCayController::Answers() {
    static const ResponseTable<BaCayController> table{{
        {"update_master", &BaCayController::UpdateMasterAnswer},
        {"deal_card", &BaCayController::DealAnswer},
        {"start_bet_money", &BaCayController::StartBetAnswer},
        {"bet_master", &BaCayController::BetMasterAnswer},
        {"bet_info", &BaCayController::OnNothing},
        {"show_cards", &BaCayController::ShowCardsAnswer},
        {"finish_match", &BaCayController::FinishMatchAnswer},
    }};
    return table;
}

void BaCayController::InitPositionConfig() {
    TableController::InitPositionConfig();
    // The index is the seat number. An entry stays empty when the template, its parent or the copy
    // is missing, so whoever reads a pot has to test Get() for null.
    mPotBetLabel.assign(BaCayRules::kSeats, {});
    GameObject* potTemplate = Child(kPotTemplate);
    GameObject* potParent = Child(kPotParent);
    for (auto& pot : mPotBetLabel) {
        if (!potTemplate || !potParent) break;
        GameObject* copy = platform::Instantiate(*potTemplate, potParent->transform());
        if (!copy) continue;
        copy->transform()->localPosition = {0, 0, 0};
        pot = copy->GetComponent<PotBetController>();
    }
    GameObject* layer = Child(kCardLayer);
    ResetCardDepth();
    MakeCardPool(mCardController, kDeck, layer ? layer->transform() : nullptr, CardLook::BaCay,
                 [](size_t) { return BaCayRules::kBack; });
    for (CardController& card : mCardController) {
        card.SetEnableDrag(false);
        card.SetDepth(NextCardDepth());
        card.SetLocalScale(
            {BaCayRules::kCardScale, BaCayRules::kCardScale, BaCayRules::kCardScale});
        card.setHightLight(true);
    }
    mStakeBoard.Bind(Child(kStakeBoard));
    BindClick(kBtBet, [this](GameObject* go) { BtBetOnClick(go); });
    BindClick(kBtMoBai, [this](GameObject* go) { BtMoBaiOnClick(go); });
    for (CardController& card : mCardController)
        BindDragEnd(card, [this](GameObject* go) { OnDragEndCallback(go); });
    mCardsOnHand.clear();
    mListUserShowCard.clear();
    countEndDrag = 0;
    mDealtSeat = -1;
    mOpenCardBar.mCountdownTime = mBetBar.mCountdownTime = 0;
    mOpenCardBar.mTimeWait = mBetBar.mTimeWait = 10;
}

platform::Vector3 BaCayController::GetPositionPotBet(int seat) const {
    const int slot = BaCayRules::DisplaySlot(seat, mCalculateSeat);
    const auto offset = BaCayRules::PotOffset(slot);
    // DisplaySlot answers -1 for a seat or reference outside the table and PotOffset has no entry
    // for -1, so this one test covers both. Seat 4 seen from reference 2 is slot (4 - 2 + 6) % 6 =
    // 2, and its pot stands at that slot's position with x - 150 and y - 30.
    if (!offset) return {0, 0, 0};
    platform::Vector3 at = SlotPosition(slot);
    at.x += (*offset)[0];
    at.y += (*offset)[1];
    return at;
}

void BaCayController::ShowPot(int seat, int64_t money) {
    PlayerController* player = Seat(seat);
    if (player == nullptr) return;
    PotBetController* pot = mPotBetLabel[static_cast<size_t>(seat)].Get();
    if (pot == nullptr) return;
    // Worked out again at each showing, because a seat's slot changes when the table turns.
    pot->transform()->localPosition = GetPositionPotBet(seat);
    pot->gameObject()->SetActive(true);
    pot->SetMoneyPot(money, player->transform());
}

void BaCayController::HideStakeControls() {
    SetActive(kBtBet, false);
    SetActive(kBtMoBai, false);
    EnableRaiseBoard(false);
}

void BaCayController::ResetMatch() {
    NewDeal();
    ResetCardDepth();
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat)
        if (PlayerController* player = Seat(seat)) player->ShowLabelCenter(false, "");
    for (CardController& card : mCardController) {
        card.SetEnableDrag(false);
        card.setHightLight(true);
        card.SetVisible(false);
        // RestoreMatch shows views without giving them an id, so it counts on the back being set
        // here; a face left from the last match would show instead.
        card.SetCardId(BaCayRules::kBack);
    }
    for (auto& pot : mPotBetLabel)
        if (PotBetController* p = pot.Get()) {
            p->HidePot();
            p->gameObject()->SetActive(false);
        }
    HideStakeControls();
    mCardsOnHand.clear();
    mListUserShowCard.clear();
    countEndDrag = 0;
    mDealtSeat = -1;
    // Both bars draw on the same countdown, so stopping just one could leave the other running on
    // it.
    mOpenCardBar.Stop();
    mBetBar.Stop();
}

// A table entered mid-match: the stakes of the match, and backs for the seats dealt in.
void BaCayController::RestoreMatch(const ParamObject& match) {
    if (const auto stakes = match.GetParamArray("bet_money_info"))
        for (size_t i = 0; i < stakes->Size(); ++i) {
            const auto entry = stakes->GetParamObject(i);
            // An unreadable entry, or one whose seat has no player, is passed over and the entries
            // after it still count.
            if (!entry) continue;
            const int seat = entry->GetInt("seat");
            PlayerController* player = Seat(seat);
            if (player == nullptr) continue;
            ShowPot(seat, entry->GetLong("money_bet"));
            player->SetMoney(entry->GetLong("money"));
        }
    // Before the deal the stakes are all there is to restore.
    if (!match.GetBool("is_deal_card")) return;
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat) {
        PlayerController* player = Seat(seat);
        if (player == nullptr || player->GetState() != 1) continue;
        const platform::Vector3 at = SlotPosition(DisplayPosition(seat));
        for (int k = 0; k < BaCayRules::kHandSize; ++k) {
            CardController& card =
                mCardController[static_cast<size_t>(BaCayRules::CardView(seat, k))];
            // The middle card stands on the slot itself: with a spacing of 40 the three x values
            // are at.x - 40, at.x and at.x + 40.
            card.SetPosition(
                {at.x - BaCayRules::kCardSpacing + BaCayRules::kCardSpacing * static_cast<float>(k),
                 at.y, at.z});
            card.SetDepth(NextCardDepth());
            card.setHightLight(true);
            card.SetVisible(true);
        }
    }
}

// The pots follow their seats to the turned slots.
void BaCayController::OnSeatsTurned() {
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat) {
        // A turn may come before InitPositionConfig has made the pots, and an empty list must not
        // be indexed.
        PotBetController* pot =
            mPotBetLabel.empty() ? nullptr : mPotBetLabel[static_cast<size_t>(seat)].Get();
        if (!pot || !Seat(seat)) continue;
        // Just a pot on screen glides to its new place; a hidden one, or any pot while there is no
        // SceneMain, is put there at once.
        if (hub && pot->gameObject()->activeInHierarchy())
            hub->MoveToPos(pot->transform(), GetPositionPotBet(seat), kMoveTime);
        else
            pot->transform()->localPosition = GetPositionPotBet(seat);
    }
    MoveCardsWithSeats();
}

// The seat at the top of the table floats its money changes below the title, not over it.
void BaCayController::OnSeatCreated(int, PlayerController& widget, SeatEntry, const ParamObject&) {
    widget.floatBelow = Child(kGameName);
}

void BaCayController::UpdateGame(float delta) {
    mOpenCardBar.Update(delta);
    mBetBar.Update(delta);
    // The stake follows the slider while the board is open and keeps its last value once it
    // closes. The bounds are handed over at every update, so new ones reach an open board.
    if (mStakeBoard.IsOpen()) mMoneyBet = mStakeBoard.Update(mBetMin, mBetMax);
}

void BaCayController::EnableRaiseBoard(bool enable) {
    if (enable)
        mMoneyBet = mStakeBoard.Open(mBetMin, mBetMax);
    else
        mStakeBoard.Close();
}

// The first press opens the board, the second sends the stake shown and closes it.
void BaCayController::BtBetOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (!mStakeBoard.IsOpen()) {
        EnableRaiseBoard(true);
        return;
    }
    mMoneyBet = mStakeBoard.Amount();
    EnableRaiseBoard(false);
    // Without a seat the press ends here, with the board closed and nothing sent.
    if (!IsSeated()) return;
    ParamObject data;
    data.PutInt("seat", mMySeat);
    data.PutInt("bet_money", ToInt32Field(mMoneyBet));
    SendToRoom("game.bet_master", data);
}

// The bank passes: the new banker stakes against no one, so its stake controls go.
void BaCayController::UpdateMasterAnswer(const ParamObject& p) {
    AudioManager::Instance().PlaySound("update_host");
    // The label and the own-seat test below read mHostID, so the new banker has to be in place
    // first.
    UpdateHostID(p.GetInt("host_id"));
    if (PlayerController* host = Seat(mHostID)) host->ShowLabelCenter(true, "Cướp chương");
    if (IsSeated() && mMySeat == mHostID) {
        SetActive(kBtBet, false);
        EnableRaiseBoard(false);
    }
}

void BaCayController::StartBetAnswer(const ParamObject& p) {
    mListUserShowCard.clear();
    StopStartCountdown();
    // Stored before the loop below, which shows mBetMin, and before the bet button appears, since
    // the board opens with both bounds.
    mBetMin = p.GetLong("bet_min");
    mBetMax = p.GetLong("bet_max");
    // "bet_time" comes in milliseconds: 15500 gives the bar 15 seconds.
    mBetBar.Start(static_cast<float>(BaCayRules::BarSeconds(p.GetInt("bet_time"))), MatchSteps());
    // Every player but the banker starts at the minimum stake, which stays on the pot until
    // BetMasterAnswer brings another. ShowPot itself passes over seats without a player.
    for (int seat = 0; seat < BaCayRules::kSeats; ++seat)
        if (seat != mHostID) ShowPot(seat, mBetMin);
    AudioManager::Instance().PlaySound("to");
    if (IsSeated() && mMySeat != mHostID) SetActive(kBtBet, true);
}

// A stake the server took shows on the seat's pot (the stake, not a sum); a refused one
// leaves the pot as it was, with the server's word, if any, as a toast.
void BaCayController::BetMasterAnswer(const ParamObject& p) {
    if (p.GetInt("can_bet") != 1) {
        const std::string message = p.GetUtfString("message");
        if (!message.empty()) SystemDialogController::Instance().ShowSysDialog(message, kToastTime);
        return;
    }
    const int seat = p.GetInt("seat");
    if (!Seat(seat)) return;
    AudioManager::Instance().PlaySound("to");
    ShowPot(seat, p.GetLong("bet_money"));
}
