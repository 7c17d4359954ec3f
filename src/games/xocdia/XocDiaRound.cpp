// The Xóc Đĩa round: the shake, betting, and the result's timeline from the closed bowl
// to the money changes.
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "core/SystemDialogController.h"
#include "games/xocdia/XocDiaController.h"
#include "platform/net/ParamArray.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

void Sound(const char* name) {
    AudioManager::Instance().PlaySound(name);
}

}  // namespace

void XocDiaController::NewMatchAnswer(const ParamObject&) {
    // Pending steps stop before the chips land: a refund step left running could launch last
    // round's chips, lower totals or open the bowl on the table being reset.
    StopMatchSteps();
    LandAllChips();
    ResetTable();
    ResetEffectWin();
    SetPlateBool(false);
    PlayPlate("XocDiaAnim");
    _game_state = __XD_NEW_MATCH__;
    Sound("xocdia_shuffle");
    ShowRegisterHost();
}

// Clears the table in the same order as a new match, but starts no shake and puts the state back
// to __XD_INIT__.
void XocDiaController::ResetMatchAnswer(const ParamObject&) {
    StopMatchSteps();
    LandAllChips();
    ResetTable();
    ResetEffectWin();
    SetPlateBool(true);
    _game_state = __XD_INIT__;
}

void XocDiaController::BeginBetAnswer(const ParamObject& p) {
    _game_state = __XD_BET__;
    // Whole seconds only: 15900 ms counts down from 15. Under 1000 ms the countdown is left as it
    // is, while betting still opens.
    if (const int ms = p.GetInt("time"); ms >= 1000) SetCountdown(static_cast<float>(ms / 1000));
    OpenBetting();
}

// Only the sprites change here; OpenBowl moves the coins later. Coin k is the group's child named
// k, and a missing child or sprite is skipped.
void XocDiaController::LayCoins(int smallResult) {
    const xocdia_rules::CoinSprites coins = xocdia_rules::PlateCoins(smallResult);
    GameObject* group = Child(kCoins);
    if (group == nullptr) return;
    for (size_t k = 0; k < coins.size(); ++k)
        if (GameObject* coin = ChildOf(group, std::to_string(k)))
            if (auto* sprite = coin->GetComponent<platform::ui::Sprite>())
                sprite->spriteName = coins[k];
}

// The coins land scattered and turned as the bowl lifts.
void XocDiaController::OpenBowl() {
    using platform::Random;
    if (GameObject* group = Child(kCoins)) {
        // Each coin gets its own direction from the centre, coins 0 and 3 along y and coins 1 and
        // 2 along x, with a random distance so that no two rounds need look alike.
        const platform::Vector3 places[] = {
            {0, static_cast<float>(10 + Random::Range(0, 10)), 0},
            {static_cast<float>(12 + Random::Range(0, 8)), 0, 0},
            {static_cast<float>(Random::Range(0, 10) - 10), 0, 0},
            {0, static_cast<float>(-12 - Random::Range(0, 8)), 0},
        };
        for (size_t k = 0; k < std::size(places); ++k)
            if (GameObject* coin = ChildOf(group, std::to_string(k)))
                coin->transform()->localPosition = places[k];
        // Turning the group swings all four places together, which hides the fixed cross they are
        // laid on.
        group->transform()->localEulerAngles = {0, 0, static_cast<float>(Random::Range(0, 360))};
    }
    PlayPlate("XocDiaMoBat");
    Sound("xocdia_open_disk");
}

// Marks are only switched on here, so ResetEffectWin has to run between rounds. A result of 1 and
// 3 lights DOOR_LE and DOOR_3.
void XocDiaController::ShowWinMarks(int bigResult, int smallResult) {
    const auto marks = xocdia_rules::WinMarks(bigResult, smallResult);
    for (const auto& door : xocdia_rules::kDoors)
        if (marks[static_cast<size_t>(door.door)])
            if (GameObject* button = DoorButton(door.door))
                if (GameObject* mark = ChildOf(button, "2")) mark->SetActive(true);
}

// Sets the whole timeline at once: refunds at 1 s, their money at 1.2 s, the bowl at 3 s, the
// marks at 3.5 s and the money changes at 7 s. The coins are laid now, so they are in place before
// the bowl lifts.
void XocDiaController::FinishMatchAnswer(const ParamObject& p) {
    _game_state = __XD_FINISH_MATCH__;
    _id_button_bet_select = -1;
    ShowChipPanel(false);
    SetCountdown(0);
    const int bigResult = p.GetInt("big_result");
    const int smallResult = p.GetInt("small_result");
    LayCoins(smallResult);
    MatchSteps().Delay(kOpenAt, [this, bigResult, smallResult] {
        OpenBowl();
        // Queued from inside the opening step, so the marks can't come before the bowl opens, and
        // stopping the steps earlier drops both.
        MatchSteps().Delay(kMarksAfterOpen, [this, bigResult, smallResult] {
            ShowWinMarks(bigResult, smallResult);
        });
    });
    // Shared because the refund step, the money step and its final state all read the list after
    // this answer has returned.
    auto entries = std::make_shared<std::vector<ResultEntry>>();
    if (const auto results = p.GetParamArray("list_players_result"))
        for (size_t i = 0; i < results->Size(); ++i)
            if (const auto entry = results->GetParamObject(i)) {
                const int seat = entry->GetInt("seat");
                // The seat's money is read now, before any step changes it: PayBack adds the
                // refunds to this amount.
                const PlayerController* now = Seat(seat);
                entries->push_back({seat, entry->GetLongArray("list_money_return"),
                                    entry->GetLong("money_change"), entry->GetLong("money"),
                                    now ? now->GetMoney() : -1});
            }
    // Without entries there is nothing to pay, but the bowl and marks queued above still run.
    if (entries->empty()) return;
    // One step for every entry's refunds and one for the money changes: a long list never
    // fills the hub with steps. A new round stops them with the final money shown at once.
    MatchSteps().Delay(kRefundAt, [this, entries] { PayBack(*entries); });
    MatchSteps().Delay(
        kMoneyAt,
        [this, entries] {
            for (const ResultEntry& e : *entries) ShowMoneyChange(e);
        },
        [this, entries] {
            // Seats are looked up again when the step runs, so an entry whose seat has no player
            // by then is skipped.
            for (const ResultEntry& e : *entries)
                if (PlayerController* player = Seat(e.seat)) player->SetMoney(e.money);
        });
}

// Each entry's refunds, in list order: the chips back to the seat, the totals lowered, and
// 0.2 s later the seat's money before the round plus every refund.
void XocDiaController::PayBack(const std::vector<ResultEntry>& entries) {
    // Holds references, not plain pointers: a player may be gone when the money step runs 0.2 s
    // later, and Get is checked there.
    std::vector<std::pair<platform::Ref<PlayerController>, int64_t>> moneys;
    for (const ResultEntry& e : entries) {
        bool anyBack = false;
        // Looks at the whole list, so an amount beyond the sixth door also counts as a refund for
        // the sound and the toast.
        for (int64_t amount : e.returns) anyBack = anyBack || amount > 0;
        if (PlayerController* player = Seat(e.seat)) {
            // The list's position is the door index. A list of three touches DOOR_CHAN, DOOR_LE
            // and DOOR_0 only, and a longer one never reads past kDoors.
            const size_t doors = std::min(e.returns.size(), xocdia_rules::kDoors.size());
            for (size_t i = 0; i < doors; ++i) {
                const XocDiaDoor door = xocdia_rules::kDoors[i].door;
                Total(door) = xocdia_rules::TotalAfterReturn(Total(door), e.returns[i]);
                ShowTotal(door);
                // The chip needs no landing step, since the total is already lowered and the money
                // follows on its own step.
                if (e.returns[i] > 0) FlyChip(DoorButton(door), player->gameObject(), {});
            }
            // Added even when nothing came back; the seat then shows its earlier money again.
            moneys.emplace_back(player, xocdia_rules::MoneyAfterReturns(e.before, e.returns));
        }
        if (!anyBack) continue;
        Sound("xocdia_money_back");
        if (IsSeated() && e.seat == mMySeat)
            SystemDialogController::Instance().ShowSysDialog("Cân cửa đặt!", 3);
    }
    if (moneys.empty()) return;
    // The money step's final state covers this one's: it is pending as long as this is.
    MatchSteps().Delay(kRefundMoneyAfter, [moneys = std::move(moneys)] {
        for (const auto& [player, money] : moneys)
            if (PlayerController* p = player.Get()) p->SetMoney(money);
    });
}

void XocDiaController::ShowMoneyChange(const ResultEntry& e) {
    PlayerController* player = Seat(e.seat);
    if (player == nullptr) return;
    // The own seat's win has its own sound, other winners share the refund sound, and a change of
    // 0 is silent though still shown.
    if (e.change > 0)
        Sound(IsSeated() && e.seat == mMySeat ? "xocdia_win" : "xocdia_money_back");
    else if (e.change < 0)
        Sound("xocdia_lose");
    player->ShowMoneyChangeXocDia(e.money, e.change, kMoneyChangeTime);
}
