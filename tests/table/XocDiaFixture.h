/*
 * Puts the client at a Xóc Đĩa table and gives tests short ways to press and read it. A test
 * starts with Enter to look on or SeatedAt to play, feeds in server messages with Deliver, and
 * then reads the outcome through the static helpers. Those go through the one controller that xd()
 * returns and keep no copy, so they show its state at the moment of the call.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/xocdia/XocDiaController.h"
#include "tests/table/TableFixture.h"

namespace table_test {

// The client at a Xóc Đĩa table of the loopback peer ("Xóc Đĩa 1", a fee of 200).
class XocDiaTable : public TableFixture {
  protected:
    using XD = XocDiaController;

    void SetUp() override {
        TableFixture::SetUp();
        // Destroys the sounds in place before the new set is built; the assignment alone would
        // build the new set while the old one still lives.
        sound.reset();
        sound = std::make_unique<testing_support::SoundResources>(
            "xocdia",
            std::vector<std::string>{"Button_Click", "JoinRoom", "startgame", "to", "update_host",
                                     "AnBaiRac", "xocdia_shuffle", "xocdia_money_back",
                                     "xocdia_open_disk", "xocdia_win", "xocdia_lose", "message"});
    }

    static XD& xd() { return XD::Instance(); }
    static GameObject* X(const std::string& path) { return xd().Child(path); }
    static bool XShown(const std::string& path) {
        GameObject* o = X(path);
        return o && o->activeInHierarchy();
    }
    static std::string XText(const std::string& path) {
        return testing_support::LabelText(X(path));
    }
    void XTap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(X(path))) << path << " is not touchable";
    }
    static std::string Door(XocDiaDoor door) { return xocdia_rules::kDoors[door].button; }
    static std::string DoorTotal(XocDiaDoor door) { return XText(Door(door) + ".0"); }
    static bool WinMarked(XocDiaDoor door) { return XShown(Door(door) + ".2"); }
    static std::string Chip(int k) {
        return std::string(XD::kButtonBetPanel) + "." + std::to_string(k);
    }
    static std::string MoneyText(int seat) {
        PlayerController* p = xd().Seat(seat);
        // A free seat reads as "<empty>", so a comparison fails with a readable text instead of
        // dereferencing null.
        return p ? testing_support::LabelText(XD::ChildOf(p->gameObject(), "1")) : "<empty>";
    }
    // The chips of the pool that are in flight.
    static int ChipsFlying() {
        int n = 0;
        for (const auto& chip : xd().mChipBet) n += chip && chip->activeSelf();
        return n;
    }
    // The money changes floating over the seat.
    static int Floats(int seat) {
        PlayerController* p = xd().Seat(seat);
        GameObject* holder = p ? XD::ChildOf(p->gameObject(), "5.1") : nullptr;
        // Two children of the holder are not counted, so three children mean one float. -1 means
        // no player or no holder, as distinct from 0 for no floats.
        return holder ? holder->transform()->childCount() - 2 : -1;
    }

    // The table's information: Bình (1) and Châu (3) seated, the host, the fee of 200.
    static ParamObject Info(int host = -1) {
        // TableInfo already puts in a fee of 5000 and a player_info; the puts below take their
        // place under the same keys.
        ParamObject info = TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, host);
        info.PutInt("table_fee", 200);
        ParamObject own;
        own.PutUtfString("avatar", "http://img/own.png");
        own.PutLong("money", 4321000);
        info.PutParamObject("player_info", own);
        return info;
    }
    // Enters "Xóc Đĩa 1" as an onlooker and answers with the information.
    void Enter(const ParamObject& info) {
        EnterOnlooker(
            "XOC_DIA", "xocdia_a", [] { return X(""); }, info);
    }
    // Enters and takes the seat; the host is as the table's information says.
    void SeatedAt(int seat, int host = -1) {
        // A failed ASSERT ends only this helper, not the test that called it.
        Enter(Info(host));
        ASSERT_TRUE(testing_support::Click(xd().Anchor(seat)));
        ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
        ParamObject seated = With({{"can_seat", 1}, {"seat", seat}, {"host_id", host}});
        seated.PutLong("total_money", 2500000);
        ASSERT_TRUE(Deliver("player_seat", seated));
        client->Advance(0.5);
    }
    static ParamObject Totals(std::initializer_list<std::pair<XocDiaDoor, int64_t>> totals) {
        ParamObject p;
        // Doors not named get an explicit 0, so this pass must come before the named totals. A
        // door named twice keeps its last total.
        for (const auto& door : xocdia_rules::kDoors) p.PutLong(door.totalKey, 0);
        for (const auto& [door, total] : totals)
            p.PutLong(xocdia_rules::kDoors[door].totalKey, total);
        return p;
    }
    void BeginBet(int ms = 15000) { ASSERT_TRUE(Deliver("begin_bet", With({{"time", ms}}))); }
};

}  // namespace table_test
