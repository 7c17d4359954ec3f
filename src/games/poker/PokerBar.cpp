// The Poker action bar: the five action buttons with their request, the pre-select row
// and the raise board.
#include <iterator>

#include "core/AudioManager.h"
#include "games/poker/PokerController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr const char* kSelected = "bt_select";
constexpr const char* kUnselected = "bt_unselect";
// The pre-select button's mark.
constexpr const char* kMark = "1";

void Click() {
    AudioManager::Instance().PlaySound("Button_Click");
}

const char* ButtonPath(PokerPlayButton button) {
    switch (button) {
        case PokerPlayButton::Raise:
            return PokerController::kBtRaise;
        case PokerPlayButton::RaiseMin:
            return PokerController::kBtRaiseMin;
        case PokerPlayButton::Call:
            return PokerController::kBtCall;
        case PokerPlayButton::Check:
            return PokerController::kBtCheck;
        case PokerPlayButton::Fold:
            return PokerController::kBtFold;
    }
    // Reached just by a value that is none of the cases above. The switch has no default, which
    // lets a compiler warn when a new button is left out.
    return PokerController::kBtFold;
}

platform::ui::Sprite* MarkOf(GameObject* button) {
    GameObject* mark = PokerController::ChildOf(button, kMark);
    return mark ? mark->GetComponent<platform::ui::Sprite>() : nullptr;
}

}  // namespace

// All the actions go out through this one request; call, check and fold pass 0 as the amount.
// Nothing on the table changes here, so the click handlers follow it with AfterAction.
void PokerController::PlayerBetMoney(int betChoice, int64_t betMoney) {
    ParamObject data;
    data.PutInt("bet_choice", betChoice);
    data.PutInt("bet_money", BetMoneyField(betMoney));
    SendToRoom("game.player_bet", data);
}

void PokerController::HideAllPlayButton() {
    if (ScreenObject() == nullptr) return;
    for (const char* button : {kBtRaise, kBtCall, kBtCheck, kBtFold, kBtRaiseMin})
        SetActive(button, false);
}

// The id works as a switch for the whole row: 1 shows the four buttons and any other value hides
// them. Callers pass both 0 and -1 to hide.
void PokerController::ShowCheckButtonControll(int id) {
    for (const char* button : {kBtCheckCallAny, kBtCheckCall, kBtCheckCheck, kBtCheckFold})
        SetActive(button, id == 1);
}

GameObject* PokerController::PreselectButton(int id) const {
    // The place in this array is the button's id. PreselectClick gets its id from a
    // PokerAutoAction value, so the enum's numbers and this order have to agree.
    static constexpr const char* kButtons[] = {kBtCheckCallAny, kBtCheckCall, kBtCheckCheck,
                                               kBtCheckFold};
    if (id < 0 || id >= static_cast<int>(std::size(kButtons))) return nullptr;
    return Child(kButtons[id]);
}

void PokerController::ControllCheckButtons(int id) {
    // Rewriting all four marks leaves at most one selected. An id of -1 matches none of them,
    // which clears the row and is stored below as no selection.
    for (int k = 0; k < 4; ++k)
        if (platform::ui::Sprite* mark = MarkOf(PreselectButton(k)))
            mark->spriteName = k == id ? kSelected : kUnselected;
    idAutoButtonSelect = id;
}

void PokerController::EnableRaiseBoard(bool enable) {
    if (enable)
        mMoneyRaise = mRaiseBoard.Open(mRaiseMin, mRaiseMax);
    else
        mRaiseBoard.Close();
}

PokerTurnAmounts PokerController::TurnAmounts() const {
    // A viewer without a seat counts as having no money.
    const PlayerController* own = IsSeated() ? Seat(mMySeat) : nullptr;
    return {mRaiseMin, mRaiseMax, mMoneyCall, own ? own->GetMoney() : 0};
}

void PokerController::ShowPlayRow(PokerButtonRow row) {
    HideAllPlayButton();
    // The free function of the same name chooses the buttons, their places and labels; the member
    // applies them. The member just switches buttons on, so the earlier row has to be hidden
    // first.
    SortPlayButton(::SortPlayButton(row, TurnAmounts()));
}

void PokerController::SortPlayButton(const std::vector<PokerButtonPlace>& listButton) {
    for (const PokerButtonPlace& place : listButton) {
        GameObject* button = Child(ButtonPath(place.button));
        if (button == nullptr) continue;
        button->transform()->localPosition = place.position;
        // A place without a label leaves the button's present text as it is.
        if (place.label) SetLabelOn(ChildOf(button, "0"), *place.label);
        button->SetActive(true);
    }
}

// Drops the pre-selected action so that it does not outlive this turn, and takes the action
// buttons away so that the same turn is not answered twice. The pre-select row returns after every
// action but a fold, which leaves the player nothing more to choose in the hand.
void PokerController::AfterAction(bool rowBack) {
    ControllCheckButtons(-1);
    HideAllPlayButton();
    ShowCheckButtonControll(rowBack ? 1 : 0);
}

void PokerController::BtCallOnClick(GameObject*) {
    Click();
    PlayerBetMoney(POKER_CALL, 0);
    AfterAction(true);
}

void PokerController::BtCheckOnClick(GameObject*) {
    Click();
    PlayerBetMoney(POKER_CHECK, 0);
    AfterAction(true);
}

void PokerController::BtFoldOnClick(GameObject*) {
    Click();
    PlayerBetMoney(POKER_FOLD, 0);
    AfterAction(false);
}

void PokerController::BtRaiseMinOnClick(GameObject*) {
    Click();
    PlayerBetMoney(POKER_RAISE, mRaiseMin);
    AfterAction(true);
}

// The first press opens the board; the second sends the amount shown and closes it.
void PokerController::BtRaiseOnClick(GameObject*) {
    Click();
    if (!mRaiseBoard.IsOpen()) {
        EnableRaiseBoard(true);
        return;
    }
    // mMoneyRaise was set when the board opened and has followed the slider in UpdateGame since. A
    // viewer without a seat sends nothing, and the press just closes the board.
    if (IsSeated()) {
        PlayerBetMoney(POKER_RAISE, mMoneyRaise);
        AfterAction(true);
    }
    EnableRaiseBoard(false);
}

// A click always selects its own action: every mark is cleared first.
void PokerController::PreselectClick(int id) {
    Click();
    ControllCheckButtons(-1);
    const platform::ui::Sprite* mark = MarkOf(PreselectButton(id));
    if (mark == nullptr || mark->spriteName == kUnselected) ControllCheckButtons(id);
}

void PokerController::BtCheckCallAnyOnClick(GameObject*) {
    PreselectClick(static_cast<int>(PokerAutoAction::CallAny));
}

void PokerController::BtCheckCallOnClick(GameObject*) {
    PreselectClick(static_cast<int>(PokerAutoAction::Call));
}

void PokerController::BtCheckCheckOnClick(GameObject*) {
    PreselectClick(static_cast<int>(PokerAutoAction::Check));
}

void PokerController::BtCheckFoldOnClick(GameObject*) {
    PreselectClick(static_cast<int>(PokerAutoAction::Fold));
}
