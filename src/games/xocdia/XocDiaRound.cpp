// The Xóc Đĩa round: the shake, betting, and the result's timeline from the closed bowl
// to the money changes.
#include <algorithm>
#include <iterator>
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
    if (const int ms = p.GetInt("time"); ms >= 1000) SetCountdown(static_cast<float>(ms / 1000));
    OpenBetting();
}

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
        const platform::Vector3 places[] = {
            {0, static_cast<float>(10 + Random::Range(0, 10)), 0},
            {static_cast<float>(12 + Random::Range(0, 8)), 0, 0},
            {static_cast<float>(Random::Range(0, 10) - 10), 0, 0},
            {0, static_cast<float>(-12 - Random::Range(0, 8)), 0},
        };
        for (size_t k = 0; k < std::size(places); ++k)
            if (GameObject* coin = ChildOf(group, std::to_string(k)))
                coin->transform()->localPosition = places[k];
        group->transform()->localEulerAngles = {0, 0, static_cast<float>(Random::Range(0, 360))};
    }
    PlayPlate("XocDiaMoBat");
    Sound("xocdia_open_disk");
}

void XocDiaController::ShowWinMarks(int bigResult, int smallResult) {
    const auto marks = xocdia_rules::WinMarks(bigResult, smallResult);
    for (const auto& door : xocdia_rules::kDoors)
        if (marks[static_cast<size_t>(door.door)])
            if (GameObject* button = DoorButton(door.door))
                if (GameObject* mark = ChildOf(button, "2")) mark->SetActive(true);
}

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
        MatchSteps().Delay(kMarksAfterOpen, [this, bigResult, smallResult] {
            ShowWinMarks(bigResult, smallResult);
        });
    });
    if (const auto results = p.GetParamArray("list_players_result"))
        for (size_t i = 0; i < results->Size(); ++i)
            if (const auto entry = results->GetParamObject(i)) StartResultEntry(*entry);
}

// The entry's refunds at 1 s, its seat's money 0.2 s later, and its money change at 7 s.
// A new round stops them with the seat's final money shown at once.
void XocDiaController::StartResultEntry(const ParamObject& entry) {
    const int seat = entry.GetInt("seat");
    const std::vector<int64_t> returns = entry.GetLongArray("list_money_return");
    const int64_t change = entry.GetLong("money_change");
    const int64_t money = entry.GetLong("money");
    const PlayerController* now = Seat(seat);
    const int64_t before = now ? now->GetMoney() : -1;

    MatchSteps().Delay(kRefundAt, [this, seat, returns, before] {
        const int64_t running = xocdia_rules::MoneyAfterReturns(before, returns);
        bool anyBack = false;
        for (int64_t amount : returns) anyBack = anyBack || amount > 0;
        if (PlayerController* player = Seat(seat)) {
            const size_t doors = std::min(returns.size(), xocdia_rules::kDoors.size());
            for (size_t i = 0; i < doors; ++i) {
                const XocDiaDoor door = xocdia_rules::kDoors[i].door;
                Total(door) = xocdia_rules::TotalAfterReturn(Total(door), returns[i]);
                ShowTotal(door);
                if (returns[i] > 0) FlyChip(DoorButton(door), player->gameObject(), {});
            }
            // The money step's final state covers this one's: it is pending as long as
            // this is.
            platform::Ref<PlayerController> target(player);
            MatchSteps().Delay(kRefundMoneyAfter, [target, running] {
                if (PlayerController* p = target.Get()) p->SetMoney(running);
            });
        }
        if (!anyBack) return;
        Sound("xocdia_money_back");
        if (IsSeated() && seat == mMySeat)
            SystemDialogController::Instance().ShowSysDialog("Cân cửa đặt!", 3);
    });

    MatchSteps().Delay(
        kMoneyAt,
        [this, seat, change, money] {
            PlayerController* player = Seat(seat);
            if (player == nullptr) return;
            if (change > 0)
                Sound(IsSeated() && seat == mMySeat ? "xocdia_win" : "xocdia_money_back");
            else if (change < 0)
                Sound("xocdia_lose");
            player->ShowMoneyChangeXocDia(money, change, kMoneyChangeTime);
        },
        [this, seat, money] {
            if (PlayerController* player = Seat(seat)) player->SetMoney(money);
        });
}
