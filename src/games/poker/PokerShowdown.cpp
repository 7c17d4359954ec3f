// How a Poker hand ends on screen: the own best hand's hint, the win by fold, the showdown
// with its winners in turn, and each award. Every step runs in the hand's steps: a new hand
// stops them, each leaving the money it would have shown.
#include <algorithm>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "core/SceneMain.h"
#include "games/poker/PokerController.h"
#include "platform/net/ParamArray.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenScale.h"
#include "platform/ui/tween/Tweener.h"
#include "table/SeatEntries.h"

using platform::net::ParamObject;

namespace {

void Sound(const char* name) {
    AudioManager::Instance().PlaySound(name);
}

// Shared by the pots' move, their fade and the step that hides them in SweepPotsToTotal, so the
// pots go just as they arrive.
constexpr float kSweepTime = 0.3f;
// Must stay later than kSweepTime: the sweep's step may show the total pot, and the award hides
// it.
constexpr float kFoldAwardAt = 1.8f;
constexpr float kTurnUpAt = 0.3f;
// Leaves time for the cards that start turning up at 0.3 s and fly for 0.2 s.
constexpr float kWinnersAt = 1.4f;
constexpr float kWinnerTime = 4;
constexpr float kMoneyShownAfter = 0.2f;
constexpr float kFlyOutTime = 0.2f;

// The first count ids of the list, never more than it holds.
std::vector<int> Marked(const std::vector<int32_t>& ids, int count) {
    // The sign is tested before the cast, since a negative count would become a huge size. With
    // five ids, a count of 2 keeps two, 9 keeps five and -1 keeps none.
    const size_t n = count > 0 ? std::min(ids.size(), static_cast<size_t>(count)) : 0;
    return {ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n)};
}

// A null card counts as not shown, so callers may pass a card place that has no object.
bool Shows(const CardController* card, const std::vector<int>& ids) {
    return card && std::find(ids.begin(), ids.end(), card->GetCardId()) != ids.end();
}

// The amount arrives already formatted: the win by fold passes it with separators, the showdown in
// short form.
std::string WinnerBanner(const std::string& nick, const std::string& amount) {
    return "[i][00FFFFFF]" + PlayerController::ShownNick(nick) + "[-][/i] thắng: [FFFF00FF]" +
           amount + "[-]";
}

}  // namespace

// Starts the pots' move and fade but does not hide them or touch currentTotalBet. SweepPotsToTotal
// adds that in a later step; the showdown uses the bare sweep.
void PokerController::SweepPots() {
    PotBetController* total = TotalPot();
    // Read once, before the loop, so the seat pots share one target even when there is no total
    // pot object.
    const platform::Vector3 to = total ? total->transform()->localPosition : kTotalPotAt;
    SceneMain* hub = SceneMain::Instance.Get();
    for (int seat = 0; seat < MAX_PLAYER; ++seat) {
        if (PlayerController* player = Seat(seat)) player->ShowPokerLabelTop("");
        PotBetController* pot = SeatPot(seat);
        if (pot == nullptr) continue;
        SetLabelOn(pot->gameObject(), "");
        // Without the scene hub nothing can animate the move, so the pot jumps to its target.
        if (hub)
            hub->MoveToPos(pot->transform(), to, kSweepTime);
        else
            pot->transform()->localPosition = to;
        FadeAlpha(pot->gameObject(), 0, kSweepTime);
    }
}

// The pots gather at the total pot's place; 0.3 s later they are gone and the total shows
// the new amount, unless it shows that already.
void PokerController::SweepPotsToTotal(int64_t total) {
    // Must come before SweepPots, which reads the total pot's current position as the target;
    // otherwise the bets would gather wherever the total was last left.
    if (PotBetController* pot = TotalPot()) pot->transform()->localPosition = kTotalPotAt;
    SweepPots();
    // Used by both the timed step and its stop handler, so the seat pots are hidden whichever one
    // runs.
    const auto hidePots = [this] {
        for (int seat = 0; seat < MAX_PLAYER; ++seat) HidePotObject(SeatPot(seat));
    };
    MatchSteps().Delay(
        kSweepTime,
        [this, total, hidePots] {
            hidePots();
            PotBetController* pot = TotalPot();
            const bool shown = pot && pot->gameObject()->activeSelf();
            // An unchanged amount stays silent only while the total is visible; a hidden total is
            // shown again even with the same amount.
            if (currentTotalBet == total && shown) return;
            Sound("to");
            currentTotalBet = total;
            ShowTotalPot(currentTotalBet);
        },
        [this, total, hidePots] {
            // When the step is stopped, the pots are hidden and the amount is recorded, without
            // sound or display.
            hidePots();
            currentTotalBet = total;
        });
}

// The own best hand, marked a second after the hint; only for a player holding cards.
void PokerController::CardHintAnswer(const ParamObject& p) {
    std::vector<int32_t> highest = p.GetIntArray("highest_card");
    const int significant = p.GetInt("number_signicant_cards");
    // Marked takes ids from the front, so with one significant card out of two the higher must
    // come first. Ids 12 and 0, a king and an ace, become 0 and 12, and the ace is marked.
    if (significant == 1 && highest.size() == 2) {
        const std::vector<int> sorted = SortDescListCard({highest.begin(), highest.end()});
        highest.assign(sorted.begin(), sorted.end());
    }
    if (!IsSeated() || mCardsOnHand.empty()) return;
    const std::vector<int> ids = Marked(highest, significant);
    const std::string name = GetStringHandTypePoker(p.GetInt("hand_type"));
    // The step runs after this method has returned, so it holds its own copies of the ids and the
    // name instead of referring to the message.
    MatchSteps().Delay(1, [this, ids, name] {
        std::vector<CardController*> views;
        for (int k = 0; k < kHoleCards; ++k) views.push_back(HoleCard(mMySeat, k));
        for (int i = 0; i < kCommunityCards; ++i) views.push_back(CommunityCard(i));
        // Each card is set on or off, so marks left from an earlier hint go away together with the
        // new ones appearing.
        for (CardController* card : views)
            if (card) card->SetEnableMask(Shows(card, ids));
        SetLabel(kHandNameLabel, name);
        SetActive(kHandName, true);
    });
}

// Everybody else folded: the bets go to the total pot, which then flies to the winner.
void PokerController::FinishByFoldAnswer(const ParamObject& p) {
    // The turn, the buttons and the remembered row are cleared before any animation starts, so the
    // player is not offered a bet in a finished hand.
    SetFightTurn(-1, mTimeWait);
    ControllCheckButtons(-1);
    HideAllPlayButton();
    ShowCheckButtonControll(-1);
    mOwnTurnRow = PokerButtonRow::None;
    const int seat = p.GetInt("seat");
    const int64_t updateMoney = p.GetLong("update_money");
    const int64_t updateTotal = p.GetLong("update_total_money");
    // The own balance is stored at once rather than with the award, so the stop handler below only
    // has to settle the seat's stack.
    if (IsSeated() && seat == mMySeat) Config::__MONEY__ = updateTotal;
    SweepPotsToTotal(p.GetLong("money_finish"));
    // The amount won is a 32-bit field, widened.
    const int64_t won = p.GetInt("total_bet");
    // Held as a reference that is looked up again later, because the player may leave during the
    // 1.8 s before the award.
    platform::Ref<PlayerController> winner = Seat(seat);
    MatchSteps().Delay(
        kFoldAwardAt,
        [this, seat, won, updateMoney, updateTotal, winner] {
            PlayerController* player = winner.Get();
            // If the winner has gone, or someone else now has the seat, no award is drawn. The
            // null test comes first because an empty seat would compare equal to a lost winner.
            if (player == nullptr || player != Seat(seat)) return;
            // The total is only deactivated, so AddMoneyWinPotToUser can still use its transform
            // as the chip's starting point.
            if (PotBetController* total = TotalPot()) total->gameObject()->SetActive(false);
            AddMoneyWinPotToUser(seat, won, updateMoney, updateTotal);
            SetLabel(kWinnerBanner, WinnerBanner(player->GetNickName(),
                                                 FormatMoney::Instance().formatAddChar(won, ".")));
            SetActive(kWinnerBanner, true);
        },
        [winner, updateMoney] {
            if (PlayerController* player = winner.Get()) player->SetMoney(updateMoney);
        });
}

// The showdown: the bets go to the total, the shown hands turn up, then the winners in turn.
void PokerController::FinishMatchAnswer(const ParamObject& p) {
    SetFightTurn(-1, mTimeWait);
    mOwnTurnRow = PokerButtonRow::None;
    SweepPots();
    // One entry a seat, the last; an entry of no seat is dropped.
    std::vector<ParamObject> results;
    // A message without results leaves the list empty; the steps below still run but find nothing
    // to show.
    if (const auto rows = p.GetParamArray("game_result"))
        for (size_t i : LastEntryOfEachSeat(*rows, MAX_PLAYER))
            results.push_back(*rows->GetParamObject(i));
    // The results are copied into each step, since the message belongs to the caller.
    MatchSteps().Delay(kTurnUpAt, [this, results] {
        SceneMain* hub = SceneMain::Instance.Get();
        for (const ParamObject& row : results) {
            const int seat = row.GetInt("seat");
            // Only seats the server marks as shown are opened, and the own seat is left out. The
            // range test keeps a bad seat number from reaching the position lookup.
            if (row.GetInt("show_card") != 1 || !IsSeat(seat) || seat == mMySeat) continue;
            const std::vector<int32_t> cards = row.GetIntArray("cards");
            const platform::Vector3 at = SlotPosition(DisplayPosition(seat));
            for (int k = 0; k < kHoleCards; ++k) {
                CardController* card = HoleCard(seat, k);
                // The message may carry fewer ids than there are hole cards; a card without an id
                // stays as it is.
                if (card == nullptr || static_cast<size_t>(k) >= cards.size()) continue;
                // The first card lies 90 to the right of the seat's anchor and the second 40
                // further, at x + 90 and x + 130.
                const platform::Vector3 to{at.x + 90 + 40 * static_cast<float>(k), at.y, at.z};
                if (hub)
                    hub->MoveToPosDealCard(card->m_Transf.Get(), to, 0, kFlyOutTime);
                else
                    card->SetPosition(to);
                // Older scale tweens go first, so that the one begun next is alone in driving the
                // card's size.
                RemoveCardTweens<platform::ui::TweenScale>(*card);
                if (auto* scale = platform::ui::TweenScale::Begin(card->m_CardObject.Get(),
                                                                  kFlyOutTime, {1, 1, 1}))
                    scale->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
                OpenCards(card, cards[static_cast<size_t>(k)]);
            }
        }
    });
    MatchSteps().Delay(kWinnersAt, [this, results] {
        // Stopped early, every winner not yet shown still gets the money the hand gave.
        MatchSteps().Start(DisplayWinner(results), [this, results] {
            // Winners already shown are written again with the same amounts, so the loop needs no
            // record of how far the display got.
            for (const ParamObject& row : results) {
                if (row.GetLong("money_win") < 1) continue;
                const int seat = row.GetInt("seat");
                if (PlayerController* player = Seat(seat))
                    player->SetMoney(row.GetLong("update_money"));
                // Kept apart from the seat's view: the own balance is stored even if Seat returns
                // null.
                if (IsSeated() && seat == mMySeat)
                    Config::__MONEY__ = row.GetLong("update_total_money");
            }
        });
    });
}

// A coroutine that suspends between winners. The list is taken by value so that it lives in the
// coroutine's frame; a reference could dangle after the first wait.
platform::Routine PokerController::DisplayWinner(std::vector<ParamObject> game_result) {
    for (const ParamObject& row : game_result) {
        const int64_t won = row.GetLong("money_win");
        // Rows that won nothing are skipped without a wait, so losers do not delay the next
        // winner.
        if (won < 1) continue;
        // Clears the hole cards of each seat, which removes the previous winner's marks before the
        // next are set.
        for (int seat = 0; seat < MAX_PLAYER; ++seat)
            for (int k = 0; k < kHoleCards; ++k)
                if (CardController* card = HoleCard(seat, k)) {
                    card->SetEnableMask(false);
                    card->setHightLight(false);
                }
        const int seat = row.GetInt("seat");
        if (PlayerController* player = Seat(seat)) {
            // The award runs as its own step alongside this routine, so the banner and card marks
            // below appear without waiting for it.
            AddMoneyWinPotToUser(seat, won, row.GetLong("update_money"),
                                 row.GetLong("update_total_money"));
            SetLabel(
                kWinnerBanner,
                WinnerBanner(player->GetNickName(), FormatMoney::Instance().formatShorter(won)) +
                    "  (bộ [17FF19FF]" + GetStringHandTypePoker(row.GetInt("hand_type")) + "[-])");
            SetActive(kWinnerBanner, true);
            const std::vector<int> ids =
                Marked(row.GetIntArray("highest_card"), row.GetInt("number_significant_cards"));
            // The loop over the seats does not reach the community cards, and a card that counted
            // for the previous winner may not count for this one.
            for (int i = 0; i < kCommunityCards; ++i)
                if (CardController* card = CommunityCard(i)) {
                    card->SetEnableMask(false);
                    card->setHightLight(false);
                }
            std::vector<CardController*> views;
            for (int k = 0; k < kHoleCards; ++k) views.push_back(HoleCard(seat, k));
            for (int i = 0; i < kCommunityCards; ++i) views.push_back(CommunityCard(i));
            for (CardController* card : views)
                if (Shows(card, ids)) {
                    card->SetEnableMask(true);
                    card->setHightLight(true);
                }
        }
        // Each winner holds the screen for 4 s: with the routine starting at 1.4 s, a second
        // winner appears at 5.4 s. The wait is also taken when the winner's seat is empty.
        co_await platform::Wait(kWinnerTime);
    }
}

// One award: a chip flies from the total pot into the winner's pot, and 0.2 s later the
// seat's money shows the new stake with the gain floating over it.
void PokerController::AddMoneyWinPotToUser(int seat, int64_t totalMoneyWin, int64_t update_money,
                                           int64_t update_total_money) {
    if (PlayerController* player = Seat(seat)) {
        Sound("to");
        PotBetController* pot = SeatPot(seat);
        if (pot) {
            // The seat's pot was moved to the total by the sweep, so it is brought to the player
            // before the chip flies.
            pot->transform()->localPosition = player->transform()->localPosition;
            // The sweep faded this pot to 0. Its tween is removed before the alpha is restored, or
            // a running fade could pull the pot back out of sight.
            platform::ui::RemoveTweens<platform::ui::TweenAlpha>(pot->gameObject());
            if (auto* label = pot->gameObject()->GetComponent<platform::ui::Label>())
                label->SetAlpha(1);
            pot->gameObject()->SetActive(true);
            PotBetController* total = TotalPot();
            // Without a total pot the winner's own pot serves as the starting point.
            pot->SetMoneyPot(totalMoneyWin, total ? total->transform() : pot->transform());
        }
        // The callbacks run later and check these references again, so a player or pot destroyed
        // meanwhile is skipped.
        platform::Ref<PlayerController> winner = player;
        platform::Ref<PotBetController> potRef = pot;
        // Both handlers hide the pot and end at the same stack; only the one that runs in time
        // plays the sound and floats the gain.
        MatchSteps().Delay(
            kMoneyShownAfter,
            [winner, potRef, totalMoneyWin, update_money] {
                Sound("AnBaiRac");
                if (PotBetController* p = potRef.Get()) p->gameObject()->SetActive(false);
                if (PlayerController* w = winner.Get())
                    w->ShowMoneyChange(update_money, totalMoneyWin, kMoneyChangeTime);
            },
            [winner, potRef, update_money] {
                if (PotBetController* p = potRef.Get()) p->gameObject()->SetActive(false);
                if (PlayerController* w = winner.Get()) w->SetMoney(update_money);
            });
    }
    // Outside the seat test and not delayed, so the own balance is right even if there is no view
    // to animate or the step is stopped.
    if (IsSeated() && seat == mMySeat) Config::__MONEY__ = update_total_money;
}
