// One Mini Poker spin: the lever, the request, the cards revealed one by one under their
// covers, the two balance steps, the hand's sound and image, the jackpot and the win
// counted up.
#include <memory>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/MoneyCountUp.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "minigames/MiniPokerController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

// Plays a spin from the pull of the lever to the counted win. SpinBtOnClick lowers the lever,
// LeverDown sends the bet, and OnBet puts the answer's cards under the covers and queues their
// uncovering and the result step. canSpin is the gate: it is cleared when a request goes and set
// again by a refusal or by the result step. The win and the final balance wait in members until
// that step, while the hand type and the jackpot travel in a SpinRecord.
constexpr int kCardCount = 5;
constexpr int kDeckSize = 52;
constexpr const char* kCardBack = "card_52";
constexpr float kLeverTime = 0.2f;
constexpr float kLeverDrop = 30;
constexpr float kFirstCover = 1.0f;
constexpr float kCoverGap = 0.2f;
// Must stay later than the last cover, which goes at 1.0 + 4 * 0.2 = 1.8 s, or the result would
// show before every card is open.
constexpr float kResultStep = 2.0f;
constexpr float kFadeTime = 0.2f;
constexpr float kCountTime = 0.5f;
constexpr float kToastSeconds = 3;

std::string Indexed(const char* parent, int index) {
    return std::string(parent) + "." + std::to_string(index);
}

// Child 0 of the result group is the win label, so type 0 must not be taken for an image.
bool IsHandImage(int card_type) {
    return card_type >= MiniPokerController::PAIR_J &&
           card_type <= MiniPokerController::ROYAL_FLUSH;
}

// The win sound of a hand; none for a royal flush and for a type the server does not
// define.
const char* WinSound(int card_type) {
    using C = MiniPokerController;
    if (card_type == C::PAIR_J) return "minipoker_win";
    // Type 0 shares the sound of types 2 to 4. The caller asks for a sound only when there is a
    // win.
    if (card_type == C::HIGH_CARD || (card_type >= C::TWO_PAIR && card_type <= C::STRAIGHT))
        return "minipoker_win_1";
    if (card_type >= C::FLUSH && card_type <= C::STRAIGHT_FLUSH) return "minipoker_win_2";
    return nullptr;
}

// What the result step needs of its own spin's answer.
struct SpinRecord {
    int cardType = 0;
    int64_t jackpot = 0;
};

}  // namespace

void MiniPokerController::ShowCovers(bool shown) const {
    for (int i = 0; i < kCardCount; ++i) SetActive(Indexed(kCovers, i), shown);
}

void MiniPokerController::ShowHighlights(bool shown) const {
    for (int i = 0; i < kCardCount; ++i) SetActive(Indexed(kCards, i) + ".0", shown);
}

// The lever moves on every press, even during a running spin; whether a bet goes out is decided in
// LeverDown, once the lever is down.
void MiniPokerController::SpinBtOnClick(GameObject*) {
    GameObject* lever = Child(kLever);
    if (lever == nullptr) return;
    AudioManager::Instance().PlaySound("minipoker_bet");
    SetActive(kLeverHint, false);
    // Both ends are measured from the rest position and not from where the lever is now, so quick
    // presses do not add up: from a rest y of 100 it goes to 70 each time.
    platform::Vector3 down = positionOldSpin;
    down.y -= kLeverDrop;
    auto* tween = platform::ui::TweenPosition::Begin(lever, kLeverTime, down);
    tween->from = positionOldSpin;
    // The downward tween goes once its step has run; each press has its own.
    tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    // The panel can close during the 0.2 s drop, so the lever is held by a Ref and checked again
    // before use.
    tween->AddOnFinished([this, lever = platform::Ref<GameObject>(lever)] {
        if (!lever || !IsPanelOpen()) return;
        LeverDown();
        auto* back = platform::ui::TweenPosition::Begin(lever.Get(), kLeverTime, positionOldSpin);
        back->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    });
}

void MiniPokerController::LeverDown() {
    if (canSpin) {
        // The covers go up before the request, so that the answer's faces are written out of
        // sight.
        ShowCovers(true);
        ShowHighlights(false);
        // Cleared before the send, so that a further pull cannot place a second bet while this one
        // is open.
        canSpin = false;
        ParamObject params;
        params.PutInt("bet_money", currentBet);
        params.PutInt("type", typeBet);
        SendToRoom("minipoker.minipoker_bet", params);
        AudioManager::Instance().PlaySound("minipoker_spin");
    }
    // Runs for a pull without a bet too. The range is 1 to 10: the nine hand images and, at
    // ROYAL_FLUSH + 1, the jackpot image.
    for (int i = PAIR_J; i <= ROYAL_FLUSH + 1; ++i) SetActive(Indexed(kResult, i), false);
    SetLabel(kResultLabel, "");
}

void MiniPokerController::OnBet(const ParamObject& extParams) {
    if (extParams.GetInt("can_bet") != 1) {
        // A refused bet frees the lever at once and uncovers the former cards; the balance is not
        // touched.
        canSpin = true;
        ShowCovers(false);
        ShowHighlights(false);
        SystemDialogController::Instance().ShowSysDialog(extParams.GetUtfString("message"),
                                                         kToastSeconds);
        return;
    }
    const std::vector<int> cards = extParams.GetIntArray("cards");
    for (int i = 0; i < kCardCount; ++i) {
        GameObject* card = Child(Indexed(kCards, i));
        auto* sprite = card ? card->GetComponent<platform::ui::Sprite>() : nullptr;
        if (sprite == nullptr) continue;
        // A card the server left out or gave outside the deck shows its back.
        const int id = static_cast<size_t>(i) < cards.size() ? cards[static_cast<size_t>(i)] : -1;
        sprite->spriteName = id >= 0 && id < kDeckSize ? "card_" + std::to_string(id) : kCardBack;
    }
    cardResultSelectd = extParams.GetIntArray("cards_selected");
    mMoneyWin = extParams.GetInt("money_win");
    // Shared with the step that runs 2 s later, so it outlives this handler.
    const auto record = std::make_shared<SpinRecord>();
    record->cardType = extParams.GetInt("card_type");
    const int64_t money = extParams.GetLong("money");
    // "money" already includes the win, so the lobby first gets the balance without it and the
    // result is not given away under the covers: 15000 with a win of 5000 pushes 10000 now and
    // 15000 in the result step. The win is widened before the minus because the lowest int has no
    // negative counterpart in int.
    PushBalance(AddSaturated(money, -static_cast<int64_t>(mMoneyWin)));
    // Set now and not in the result step, so that closing the panel in between still pushes the
    // full balance.
    mMoneyCurrentFinal = money;
    for (int i = 0; i < kCardCount; ++i) {
        Delay(kFirstCover + kCoverGap * static_cast<float>(i), [this, i] {
            if (IsPanelOpen()) SetActive(Indexed(kCovers, i), false);
        });
    }
    // The field is optional; 0 means no jackpot.
    record->jackpot =
        extParams.ContainsKey("money_win_jackpot") ? extParams.GetLong("money_win_jackpot") : 0;
    Delay(kResultStep, [this, record] {
        // The gate, the balance and the sound come before the check for an open panel, because
        // they must be settled even when the panel was removed without Destroy.
        canSpin = true;
        PushBalance(mMoneyCurrentFinal);
        if (mMoneyWin > 0)
            if (const char* sound = WinSound(record->cardType))
                AudioManager::Instance().PlaySound(sound);
        if (!IsPanelOpen()) return;
        if (record->jackpot > 0) ShowResultJackpot(record->jackpot);
        ShowResultImg(record->cardType);
        SetActive(kLeverHint, true);
        // Positions outside the five cards highlight nothing.
        for (const int p : cardResultSelectd)
            if (p >= 0 && p < kCardCount) SetActive(Indexed(kCards, p) + ".0", true);
    });
}

void MiniPokerController::FadeInResult(int64_t amount) {
    GameObject* group = Child(kResult);
    if (group == nullptr) return;
    // The fade starts from the alpha the group has now, so a group still visible from an earlier
    // spin does not blink out first.
    const float from = UtilsFunction::Instance().GetAlphaByTranfrom(group->transform());
    auto* fade = platform::ui::TweenAlpha::Begin(group, kFadeTime, 1);
    fade->from = from;
    fade->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    // The count waits for the end of the fade and checks the panel again, as it may have closed
    // meanwhile. An amount of 0 leaves the label empty.
    fade->AddOnFinished([this, amount] {
        GameObject* label = IsPanelOpen() ? Child(kResultLabel) : nullptr;
        if (amount > 0 && label != nullptr)
            CountMoneyUpIn(Steps(), label->GetComponent<platform::ui::Label>(), 0, amount,
                           kCountTime, ".", true);
    });
}

void MiniPokerController::ShowResultImg(int card_type) {
    if (!IsPanelOpen()) return;
    // Only the nine paying hands have an image: a type past them must not reach the
    // jackpot image that follows them.
    if (IsHandImage(card_type)) SetActive(Indexed(kResult, card_type), true);
    SetLabel(kResultLabel, "");
    // A losing hand of type 0 shows no image and, with a win of 0, an empty label; a win of 5000
    // counts from 0 to 5000 in 0.5 s.
    FadeInResult(mMoneyWin);
}

void MiniPokerController::ShowResultJackpot(int64_t money_win_jackpot) {
    if (!IsPanelOpen()) return;
    AudioManager::Instance().PlaySound("minipoker_jackpot");
    // Stays on until the next pull, when LeverDown hides it with the hand images.
    SetActive(kJackpotImage, true);
    SetLabel(kResultLabel, "");
    FadeInResult(money_win_jackpot);
}
