// The Xóc Đĩa chips: the chip panel, the pool of chips every flight takes its chip from,
// the door clicks, and the bets and returned bets the server reports.
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/SystemDialogController.h"
#include "games/xocdia/XocDiaController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/tween/TweenPosition.h"

using platform::GameObject;
using platform::net::ParamObject;

namespace {

constexpr float kToastTime = 3;

// A chip button's name read as its index; none for a name that is no chip.
std::optional<int> ChipOfName(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // The whole name must be a number: "2x" stops at the x and is refused. A name such as "-1"
    // parses and is refused by the range check below.
    if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < 0 || value >= xocdia_rules::kChipCount) return std::nullopt;
    return value;
}

}  // namespace

// A null object selects chip 0, which is how OpenBetting makes its default choice. A name that is
// no chip leaves the current selection alone. The loop then shows the mark of the chosen chip and
// hides the others.
void XocDiaController::BtSelectBetOnClick(GameObject* go) {
    int chip = 0;
    if (go != nullptr) {
        const auto named = ChipOfName(go->name());
        if (!named) return;
        chip = *named;
    }
    _id_button_bet_select = chip;
    for (int k = 0; k < xocdia_rules::kChipCount; ++k)
        SetActive(std::string(kButtonBetPanel) + "." + std::to_string(k) + ".1", k == chip);
}

// Hands out the pool's chips in turn and leaves the taken one's number in indexChipBet, where
// FlyChip reads it. Returns null for an empty pool or an empty slot.
GameObject* XocDiaController::GetChipBet() {
    if (mChipBet.empty()) return nullptr;
    indexChipBet = xocdia_rules::NextChipIndex(indexChipBet, static_cast<int>(mChipBet.size()));
    const auto chip = static_cast<size_t>(indexChipBet);
    // Taken again while still flying: its earlier flight ends where it was going.
    LandChip(chip);
    GameObject* object = mChipBet[chip].Get();
    // LandChip returns early when no landing is pending, so a leftover tween is removed here.
    if (object != nullptr) platform::ui::RemoveTweens<platform::ui::TweenPosition>(object);
    return object;
}

// Ends one chip's flight: stops the tween, hides the chip and runs its landing. Both the tween's
// end and an early reuse of the chip come through here, and a slot with no landing is left as it
// is.
void XocDiaController::LandChip(size_t chip) {
    if (chip >= chipLandings.size()) return;
    // The landing is taken out and its slot emptied before it runs, so a second call for the same
    // flight finds nothing and money or totals are not applied twice.
    std::function<void()> land = std::move(chipLandings[chip]);
    chipLandings[chip] = nullptr;
    if (!land) return;
    if (chip < mChipBet.size())
        if (GameObject* object = mChipBet[chip].Get()) {
            platform::ui::RemoveTweens<platform::ui::TweenPosition>(object);
            object->SetActive(false);
        }
    land();
}

// Finishes every pending flight at once, so the labels and money that waited for a chip are
// written now.
void XocDiaController::LandAllChips() {
    for (size_t chip = 0; chip < chipLandings.size(); ++chip) LandChip(chip);
}

// The chip flies between the objects' places on the screen; the two may have different
// parents.
void XocDiaController::FlyChip(GameObject* from, GameObject* to, std::function<void()> land) {
    GameObject* chip = GetChipBet();
    platform::Transform* parent = chip ? chip->transform()->parent() : nullptr;
    // Without a chip or an end point there is nothing to animate, but the landing still runs,
    // because it carries the label and money updates.
    if (chip == nullptr || parent == nullptr || from == nullptr || to == nullptr) {
        if (land) land();
        return;
    }
    // Copied for the callback below, since indexChipBet moves on with the next flight.
    const auto index = static_cast<size_t>(indexChipBet);
    // Goes through world coordinates, because localPosition is relative to the chip's own parent
    // and not to that of the start object.
    chip->transform()->localPosition = parent->InverseTransformPoint(from->transform()->position());
    chip->SetActive(true);
    // An empty landing becomes a function that does nothing; left empty, LandChip would return
    // early and the chip would stay visible.
    chipLandings[index] = land ? std::move(land) : [] {};
    auto* flight = chip->AddComponent<platform::ui::TweenPosition>();
    flight->from = chip->transform()->localPosition;
    flight->to = parent->InverseTransformPoint(to->transform()->position());
    flight->duration = xocdia_rules::TIME_FLY_CHIP;
    flight->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    flight->AddOnFinished([this, index] { LandChip(index); }, true);
}

// Sends a door click as a sale or a bet, depending on the game state; in other states only the
// click sound is heard. Nothing is booked locally: totals and money change when the server
// answers.
void XocDiaController::DatOrBanCua(int type, int cua, const std::string& message) {
    AudioManager::Instance().PlaySound("Button_Click");
    // The selection is -1 until a chip is chosen, and this check also guards the array index
    // below.
    if (_id_button_bet_select < 0 || _id_button_bet_select >= xocdia_rules::kChipCount) return;
    ParamObject data;
    data.PutInt("type", type);
    data.PutInt("cua", cua);
    data.PutLong("money", _coin_buttons_units[static_cast<size_t>(_id_button_bet_select)]);
    if (_game_state == __XD_CHOICE_BAN_CUA__) {
        // Only the seated host may sell a door.
        if (!IsSeated() || mMySeat != mHostID) return;
        // The door's toast waits for the server's word that the sale was made.
        pendingSale = message;
        SendToRoom("game.player_ban_cua", data);
    } else if (_game_state == __XD_BET__) {
        if (!IsSeated()) return;
        SendToRoom("game.bet", data);
    }
}

void XocDiaController::BetOnDoor(XocDiaDoor door) {
    // The door's enum value is the row number, so the rows of kDoors must keep the enum's order.
    const auto& d = xocdia_rules::kDoors[static_cast<size_t>(door)];
    DatOrBanCua(d.type, d.cua, d.saleToast);
}

void XocDiaController::BtBetChanOnClick(GameObject*) {
    BetOnDoor(DOOR_CHAN);
}
void XocDiaController::BtBetLeOnClick(GameObject*) {
    BetOnDoor(DOOR_LE);
}
void XocDiaController::BtBet0OnClick(GameObject*) {
    BetOnDoor(DOOR_0);
}
void XocDiaController::BtBet1OnClick(GameObject*) {
    BetOnDoor(DOOR_1);
}
void XocDiaController::BtBet3OnClick(GameObject*) {
    BetOnDoor(DOOR_3);
}
void XocDiaController::BtBet4OnClick(GameObject*) {
    BetOnDoor(DOOR_4);
}

void XocDiaController::PlayerBetAnswer(const ParamObject& p) {
    if (!p.GetBool("is_success")) {
        SystemDialogController::Instance().ShowSysDialog(p.GetUtfString("reason"), kToastTime);
        return;
    }
    AudioManager::Instance().PlaySound("to");
    // Stored before the seat is looked up, so the totals stay current even when the seat has no
    // view. The door's label waits for the chip.
    StoreTotals(p);
    const int seat = p.GetInt("seat");
    PlayerController* player = Seat(seat);
    if (player == nullptr) return;
    const int64_t remain = p.GetLong("money_remain");
    player->SetMoney(remain);
    if (IsSeated() && seat == mMySeat) Config::__MONEY__ = remain;
    const auto door = xocdia_rules::DoorOf(p.GetInt("type"), p.GetInt("cua"));
    // An unknown type and cua pair still updates the money above, but no chip flies.
    if (!door) return;
    // Copied now, so each chip shows the total of its own answer. If two answers report 100 and
    // then 600, the first landing shows 100 although 600 is already stored.
    const int64_t total = Total(*door);
    FlyChip(player->gameObject(), DoorButton(*door), [this, d = *door, total] {
        if (GameObject* button = DoorButton(d))
            SetLabelOn(ChildOf(button, "0"), FormatMoney::Instance().formatShorter(total));
    });
}

// A player's bets come back from the doors: one chip a door, the seat's money on each
// arrival.
void XocDiaController::DatLaiAnswer(const ParamObject& p) {
    StoreTotals(p);
    const int seat = p.GetInt("seat");
    const int64_t money = p.GetLong("money");
    // The own balance is updated at once, while the amount shown at the seat waits for a chip to
    // arrive.
    if (IsSeated() && seat == mMySeat) Config::__MONEY__ = money;
    PlayerController* player = Seat(seat);
    if (player == nullptr) return;
    const xocdia_rules::DoorAmounts returned =
        xocdia_rules::DoorReturns(p.GetLongArray("list_money_return"));
    for (const auto& door : xocdia_rules::kDoors) {
        // A door that returns nothing sends no chip.
        if (returned[static_cast<size_t>(door.door)] == 0) continue;
        const XocDiaDoor d = door.door;
        const int64_t total = Total(d);
        auto showTotal = [this, d, total] {
            if (GameObject* button = DoorButton(d))
                SetLabelOn(ChildOf(button, "0"), FormatMoney::Instance().formatShorter(total));
        };
        // The even door's total shows when its chip arrives, the others' when it leaves.
        if (d != DOOR_CHAN) showTotal();
        // The landing runs later, so the seat is held through a Ref and checked again on arrival.
        // Each chip sets the same final amount, so several arrivals do not add up.
        platform::Ref<PlayerController> target(player);
        FlyChip(DoorButton(d), player->gameObject(), [target, money, d, showTotal] {
            if (d == DOOR_CHAN) showTotal();
            if (PlayerController* seatWidget = target.Get()) seatWidget->SetMoney(money);
        });
    }
}
