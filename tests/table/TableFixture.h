#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameID.h"
#include "games/sam/SamController.h"
#include "games/tienlen/TLDLController.h"
#include "games/tienlen/TLMNController.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/SoundResources.h"
#include "tests/table/TableMessages.h"

namespace table_test {

using platform::GameObject;
using platform::net::ParamArray;
using platform::net::ParamObject;

// The client at a Tiến lên miền Nam table of the loopback peer, as an onlooker who has
// received the table's information.
class TableFixture : public lobby_test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        sound = std::make_unique<testing_support::SoundResources>(
            "table", std::vector<std::string>{"Button_Click", "CountDown", "half_time", "message",
                                              "message_sent", "JoinRoom", "startgame",
                                              "update_host", "AnBaiRac", "ChiaBai1", "VidaVor",
                                              "fold", "Thang", "lose", "Mom", "ToiTrang", "to"});
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        sound.reset();
    }
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : sound->recorder().Plays()) n += e.clip == clip;
        return n;
    }
    std::string DumpLog() {
        std::lock_guard<std::mutex> lock(logMutex);
        std::string all;
        for (const auto& line : logLines)
            if (line.find("fail") != std::string::npos || line.find("rror") != std::string::npos ||
                line.find("arn") != std::string::npos || line.find("json") != std::string::npos ||
                line.find("DBG") != std::string::npos)
                all += "\n" + line;
        return all;
    }
    void ClearSounds() { sound->recorder().Clear(); }

    // The table of the game entered: đếm lá, Sâm or miền Nam.
    static SheddingTable& table() {
        if (Config::__GAME_ID__ == GameID::__TLDL__) return TLDLController::Instance();
        if (Config::__GAME_ID__ == GameID::__SAM__) return SamController::Instance();
        return TLMNController::Instance();
    }
    static GameObject* TableScreen() {
        if (Config::__GAME_ID__ == GameID::__TLDL__)
            return TLDLController::Instance().m_ScreenObject.Get();
        if (Config::__GAME_ID__ == GameID::__SAM__)
            return SamController::Instance().m_ScreenObject.Get();
        return TLMNController::Instance().m_ScreenObject.Get();
    }
    static GameObject* T(const std::string& path) {
        GameObject* screen = TableScreen();
        if (!screen) return nullptr;
        platform::Transform* t = platform::FindChildByPath(screen->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string TText(const std::string& path) {
        return testing_support::LabelText(T(path));
    }
    static bool TShown(const std::string& path) {
        GameObject* o = T(path);
        return o && o->activeInHierarchy();
    }
    void TTap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(T(path))) << path << " is not touchable";
    }
    // The seat widget's part, or null.
    static GameObject* SeatPart(int seat, const std::string& path) {
        PlayerController* player = table().Seat(seat);
        if (!player) return nullptr;
        platform::Transform* t = platform::FindChildByPath(player->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string SeatText(int seat, const std::string& path) {
        return testing_support::LabelText(SeatPart(seat, path));
    }

    // Logs in, joins the room "tlmn_a" (table 2) of the game's tile and waits for the
    // table's request.
    void EnterTable(const std::string& tile = "TLMN") {
        EnterLobbyWithInfo();
        Config::__NICK_NAME__ = "Minh Anh";
        OpenRoomList(tile, {{"tlmn_a", 1, 1}, {"tlmn_b", 1, 2}});
        ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[1]));
        ASSERT_TRUE(Pump([&] { return TableScreen() != nullptr; }))
            << "the table did not open" << DumpLog();
        ASSERT_TRUE(WaitSent("game.get_table_info")) << "the table asked nothing";
    }
    // Logs in, enters the only table (the room ROOM) of the game's tile as an onlooker,
    // waits for its screen and answers with the table's information.
    void EnterOnlooker(const std::string& tile, const std::string& room,
                       const std::function<GameObject*()>& screen, const ParamObject& info) {
        EnterLobbyWithInfo();
        Config::__NICK_NAME__ = "Minh Anh";
        OpenRoomList(tile, {{room, 1, 1}});
        ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
        ASSERT_TRUE(Pump([&] { return screen() != nullptr; })) << DumpLog();
        ASSERT_TRUE(WaitSent("game.get_table_info"));
        ASSERT_TRUE(Deliver("get_table_info", info));
    }
    // Enters with two players seated at 1 and 3, the host at 1.
    void EnterWithTwoPlayers(const std::string& tile = "TLMN") {
        EnterTable(tile);
        ASSERT_TRUE(Deliver("get_table_info",
                            TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1)));
    }
    // Takes seat 2 through the choose/seat exchange.
    void SitAt(int seat) {
        TTap("2.0." + std::to_string(seat));
        ASSERT_TRUE(WaitSent("game.choose_seat"));
        ParamObject allowed;
        allowed.PutInt("can_seat", 1);
        ASSERT_TRUE(Deliver("choose_seat", allowed));
        ASSERT_TRUE(WaitSent("game.player_seat"));
        ParamObject seated;
        seated.PutInt("can_seat", 1);
        seated.PutInt("seat", seat);
        seated.PutInt("state", 0);
        seated.PutLong("total_money", 2500000);
        seated.PutInt("host_id", table().mHostID);
        ASSERT_TRUE(Deliver("player_seat", seated));
    }

    // Table requests of a command sent so far, to the joined room.
    std::vector<test::PeerRequest> RoomSent(const std::string& cmd) const {
        std::vector<test::PeerRequest> found;
        for (const auto& r : Sent(cmd))
            if (r.Room()) found.push_back(r);
        return found;
    }
    std::unique_ptr<testing_support::SoundResources> sound;

    static ParamObject With(std::initializer_list<std::pair<const char*, int>> ints) {
        ParamObject p;
        for (const auto& [key, value] : ints) p.PutInt(key, value);
        return p;
    }
    // A "game_result" entry of a match's end: the seat's change and new balance, its
    // amount of the table, and cardsLeft cards (all one id) left in hand.
    static ParamObject ResultEntry(int seat, int64_t change, int cardsLeft, int64_t inTable) {
        ParamObject e = With({{"seat", seat}, {"number_card_remain", cardsLeft}});
        e.PutLong("total_money", 1000000 + change);
        e.PutLong("money_change", change);
        e.PutLong("money_change_in_table", inTable);
        e.PutIntArray("card_remains", std::vector<int>(static_cast<size_t>(cardsLeft), 5));
        return e;
    }
    // The penalty arrays of an entry, of these lengths (none when 0), and its note.
    static void PutPenalties(ParamObject& e, size_t twos, bool threeSpades, size_t fourCards,
                             size_t pairCards, const char* note) {
        if (twos) e.PutIntArray("list_two_card", std::vector<int>(twos, 1));
        if (threeSpades) e.PutBool("remain_three_cub", true);
        if (fourCards) e.PutIntArray("list_four_of_kind", std::vector<int>(fourCards, 1));
        if (pairCards) e.PutIntArray("list_three_pair", std::vector<int>(pairCards, 1));
        if (note) e.PutUtfString("note", note);
    }
};

}  // namespace table_test
