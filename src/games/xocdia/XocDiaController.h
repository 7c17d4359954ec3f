#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ResponseTable.h"
#include "games/xocdia/XocDiaRules.h"
#include "platform/scene/Object.h"
#include "table/TableController.h"

// The Xóc Đĩa table: eleven seats and no start countdown; its room plays no sound for
// comings, goings and host changes, reads the own avatar under "avatar" and puts the own
// seat at anchor 0's place. Six doors take chips while betting is open, the host may sell
// doors, and the round's result opens the bowl, pays back and marks the winning doors.
class XocDiaController : public TableScreen<XocDiaController> {
  public:
    // Xóc Đĩa's part of the shared table template.
    static constexpr const char* kBoard = "6.2.0";
    static constexpr const char* kBtChan = xocdia_rules::kDoors[DOOR_CHAN].button;
    static constexpr const char* kBtLe = xocdia_rules::kDoors[DOOR_LE].button;
    static constexpr const char* kBt0 = xocdia_rules::kDoors[DOOR_0].button;
    static constexpr const char* kBt4 = xocdia_rules::kDoors[DOOR_4].button;
    static constexpr const char* kBt3 = xocdia_rules::kDoors[DOOR_3].button;
    static constexpr const char* kBt1 = xocdia_rules::kDoors[DOOR_1].button;
    static constexpr const char* kDia = "6.2.0.6";
    static constexpr const char* kCoins = "6.2.0.6.1";
    static constexpr const char* kTimeCountdownLb = "6.2.0.7";
    static constexpr const char* kBtDkCai = "6.2.0.8";
    static constexpr const char* kBtHuyDkCai = "6.2.0.9";
    static constexpr const char* kChipTemplate = "6.2.0.10";
    static constexpr const char* kButtonBetPanel = "6.2.1";
    static constexpr const char* kHistory = "2.3.11";
    static constexpr int kHistorySlots = xocdia_rules::kHistorySlots;
    // The result's steps, in seconds after "finish_match".
    static constexpr float kRefundAt = 1;
    static constexpr float kRefundMoneyAfter = 0.2f;
    static constexpr float kOpenAt = 3;
    static constexpr float kMarksAfterOpen = 0.5f;
    static constexpr float kMoneyAt = 7;

    static const ResponseTable<XocDiaController>& Answers();

    float mCountdownTimeBet = 0;
    xocdia_rules::ChipValues _coin_buttons_units{100, 500, 1000, 5000, 10000};
    StateXocDia _game_state = __XD_INIT__;
    int _id_button_bet_select = -1;
    std::vector<platform::Ref<platform::GameObject>> mChipBet;
    int indexChipBet = 0;
    int64_t mbig_even = 0;
    int64_t mbig_odd = 0;
    int64_t msmall_0 = 0;
    int64_t msmall_1 = 0;
    int64_t msmall_3 = 0;
    int64_t msmall_4 = 0;

    // The stored total of a door.
    int64_t& Total(XocDiaDoor door);
    int64_t Total(XocDiaDoor door) const;
    // The door's button, total label and win mark.
    platform::GameObject* DoorButton(XocDiaDoor door) const;

    void SetButtonBetInfo();
    void BtSelectBetOnClick(platform::GameObject* go);
    // The next chip of the pool; a chip still flying lands at once first.
    platform::GameObject* GetChipBet();
    void DatOrBanCua(int type, int cua, const std::string& message);
    // A click on the door: DatOrBanCua with the door's type, cua and sale toast.
    void BetOnDoor(XocDiaDoor door);
    void BtBetChanOnClick(platform::GameObject* go);
    void BtBetLeOnClick(platform::GameObject* go);
    void BtBet0OnClick(platform::GameObject* go);
    void BtBet1OnClick(platform::GameObject* go);
    void BtBet3OnClick(platform::GameObject* go);
    void BtBet4OnClick(platform::GameObject* go);
    void BtDkCaiOnClick(platform::GameObject* go);
    void BtHuyDkCai1OnClick(platform::GameObject* go);
    void ShowRegisterHost();

    void ResetTable();
    void ResetEffectWin();

    // The own player sits and is not the host.
    bool MayBet() const { return IsSeated() && mMySeat != mHostID; }

  protected:
    void InitPositionConfig() override;
    void RestoreMatch(const platform::net::ParamObject& match) override;
    void OnOwnSeatLeft() override;
    void UpdateGame(float delta) override;

  private:
    friend class CreateInstance<XocDiaController>;
    static constexpr RoomRules kRoom{"player_seat", false, "avatar", RoomRules::OwnSpot::Slot};
    XocDiaController() : TableScreen("XocDiaController", Layout{11, 3, 5, 0, kRoom}) {}

    // Answers.
    void TableInfoAnswer(const platform::net::ParamObject& p);
    void PlayerSeatAnswer(const platform::net::ParamObject& p);
    void UpdateHostAnswer(const platform::net::ParamObject& p);
    void DatLaiAnswer(const platform::net::ParamObject& p);
    void PlayerBetAnswer(const platform::net::ParamObject& p);
    void NewMatchAnswer(const platform::net::ParamObject& p);
    void ResetMatchAnswer(const platform::net::ParamObject& p);
    void FinishMatchAnswer(const platform::net::ParamObject& p);
    void RegisterHostAnswer(const platform::net::ParamObject& p);
    void HostSignAnswer(const platform::net::ParamObject& p);
    void BeginBetAnswer(const platform::net::ParamObject& p);
    void PlayerBanCuaAnswer(const platform::net::ParamObject& p);
    void BanCuaAnswer(const platform::net::ParamObject& p);
    void UpdateBetMoneyAnswer(const platform::net::ParamObject& p);
    void UpdateHistoryAnswer(const platform::net::ParamObject& p);

    // A host sign-up or cancel for the own seat.
    void AskHost(const char* request, const char* button);

    // The six totals of an answer, stored (a negative one as 0), and shown when asked.
    void StoreTotals(const platform::net::ParamObject& p);
    void ShowTotal(XocDiaDoor door);
    void ShowTotals();
    void SetCountdown(float seconds);
    void ShowChipPanel(bool show);
    // Betting opens for the player: chip 0, the panel to a seated non-host, "Đặt Cửa".
    void OpenBetting();
    void SetPlateBool(bool reset);
    void PlayPlate(const char* state);
    void LayCoins(int smallResult);
    void OpenBowl();
    void ShowWinMarks(int bigResult, int smallResult);
    // One entry of a result: its seat, its refunds by door, its change and money after the
    // round, and the seat's money when the result came.
    struct ResultEntry {
        int seat;
        std::vector<int64_t> returns;
        int64_t change;
        int64_t money;
        int64_t before;
    };
    void PayBack(const std::vector<ResultEntry>& entries);
    void ShowMoneyChange(const ResultEntry& entry);

    // One chip from one object to another; the landing step runs when it arrives, at once
    // when the chip is taken again or the round's flights end.
    void FlyChip(platform::GameObject* from, platform::GameObject* to, std::function<void()> land);
    void LandChip(size_t chip);
    // Every chip still flying lands: a new round never meets the last one's chips.
    void LandAllChips();

    // The landing step of each chip of the pool that is in flight.
    std::vector<std::function<void()>> chipLandings;
    // The toast of the sale last asked for, shown when the server takes it.
    std::string pendingSale;
};
