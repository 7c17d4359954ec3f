#pragma once

#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameID.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "lobby/LobbyController.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/TextInput.h"
#include "tests/account/LoginFixture.h"
#include "tests/support/UiInput.h"

namespace lobby_test {

using platform::GameObject;
using platform::net::ParamArray;
using platform::net::ParamObject;

// One room of a room-list answer.
struct TestRoom {
    std::string name;
    int title = 1;
    int players = 0;
    int maxPlayer = 4;
    int fee = 1000;
    int minMoney = 10000;
};

inline ParamObject RoomObject(const TestRoom& r) {
    ParamObject room;
    room.PutInt("max_player", r.maxPlayer);
    room.PutInt("min_join_money", r.minMoney);
    room.PutInt("number_players", r.players);
    room.PutBool("is_lock", false);
    room.PutInt("table_fee", r.fee);
    room.PutInt("type", 0);
    room.PutInt("title", r.title);
    room.PutUtfString("room_name", r.name);
    return room;
}

inline ParamObject RoomList(const std::vector<TestRoom>& rooms, int64_t money = 5000000) {
    ParamArray list;
    for (const auto& r : rooms) list.AddParamObject(RoomObject(r));
    ParamObject answer;
    answer.PutLong("money", money);
    answer.PutIntArray("list_table_fee", {1000, 5000});
    answer.PutParamArray("list_rooms", std::move(list));
    return answer;
}

inline ParamObject UserInfo(int64_t money = 1234567, int64_t diamond = 890, int active = 1) {
    ParamObject info;
    info.PutInt("is_active", active);
    info.PutLong("money", money);
    info.PutLong("diamond", diamond);
    info.PutUtfString("nick_name", "Minh Anh");
    info.PutUtfString("avatar", "");
    info.PutInt("user_id", 100001);
    info.PutInt("money_per_speaker_all_server", 10000);
    info.PutUtfString("phone", "");
    return info;
}

// The client logged in against the loopback peer and standing in the lobby.
class LobbyFixture : public login_test::LoginFixture {
  protected:
    // Logs in; the peer answers "lobby.user_info" with the given answer (none: no answer).
    void EnterLobby(const ParamObject* userInfo = nullptr) {
        // The lobby of a fresh process: tests may share one when run outside ctest.
        lobby().mList_rooms.reset();
        lobby().roomInviteData.reset();
        // The store's packs and the jackpots come from this run's server, not a test before.
        Config::__IAP_AMOUND__.clear();
        Config::__IAP_MONEY__.clear();
        Config::__IAP_BONUS__.clear();
        Config::__JACKPOT_SLOTMACHINE__ = {0, 0, 0};
        Config::__JACKPOT_MINIPOKER__ = {0, 0, 0};
        if (userInfo) peer.QueueAnswer("lobby.user_info", {"user_info", *userInfo, false});
        peer.AddAccount("alice01", "secret1");
        OpenLogin();
        TypeInto("0.0", "alice01");
        TypeInto("0.1", "secret1");
        Press("0.4");
        // The login hides the mask at once; the lobby room is joined after the first requests,
        // on the newest connection (a test may start a second client).
        ASSERT_TRUE(Pump([&] {
            const int session = static_cast<int>(peer.AcceptedSessions());
            return InLobby() && LobbyScreen() && !MaskShown() && !peer.RoomsOf(session).empty();
        })) << "the lobby did not open";
    }
    void EnterLobbyWithInfo() {
        const ParamObject info = UserInfo();
        EnterLobby(&info);
        ASSERT_TRUE(Pump([&] { return Text(LobbyController::kGoldLabel) == "1.234.567"; }))
            << "user_info did not reach the top bar";
    }

    static LobbyController& lobby() { return LobbyController::Instance(); }
    static GameObject* LobbyScreen() { return lobby().m_ScreenObject.Get(); }
    static GameObject* L(const std::string& path) {
        GameObject* screen = LobbyScreen();
        if (!screen) return nullptr;
        platform::Transform* t = platform::FindChildByPath(screen->transform(), path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string Text(const std::string& path) { return testing_support::LabelText(L(path)); }
    static bool Shown(const std::string& path) {
        GameObject* o = L(path);
        return o && o->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(L(path))) << path << " is not touchable";
    }
    // The tile of the game list with that name.
    GameObject* Tile(const std::string& name) {
        GameObject* tiles = L(LobbyController::kGameTiles);
        if (!tiles) return nullptr;
        platform::Transform* t = tiles->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
        return nullptr;
    }
    void TapTile(const std::string& name) {
        ASSERT_TRUE(testing_support::Click(Tile(name))) << "tile " << name << " is not touchable";
    }

    // The rows that joined a grid so far, in order.
    static std::vector<GameObject*> Rows(const char* gridPath) {
        std::vector<GameObject*> rows;
        GameObject* grid = L(gridPath);
        if (!grid) return rows;
        platform::Transform* t = grid->transform();
        for (int i = 0; i < t->childCount(); ++i) rows.push_back(t->GetChild(i)->gameObject());
        return rows;
    }

    std::vector<test::PeerRequest> Sent(const std::string& cmd) const {
        return peer.ExtensionRequests(cmd);
    }
    bool WaitSent(const std::string& cmd, size_t n = 1) {
        return Pump([&] { return Sent(cmd).size() >= n; });
    }

    // The server pushes an answer; frames run until the lobby took it (it left the queue).
    bool Deliver(const std::string& cmd, const ParamObject& params) {
        peer.PushExtensionResponse(cmd, params);
        bool arrived = false;
        return Pump([&] {
            bool queued = false;
            for (const auto& item : Connector::ExtReponse()) queued |= item.ExtCmd == cmd;
            arrived |= queued;
            return arrived && !queued;
        });
    }
    // The server pushes an answer; frames run until it is in the queue, then a few more.
    bool DeliverAndStay(const std::string& cmd, const ParamObject& params) {
        peer.PushExtensionResponse(cmd, params);
        const bool arrived = Pump([&] { return Queued(cmd) > 0; });
        client->Frames(3);
        return arrived;
    }
    static int Queued(const std::string& cmd) {
        int n = 0;
        for (const auto& item : Connector::ExtReponse()) n += item.ExtCmd == cmd;
        return n;
    }

    // The boards: their alpha, inputs, typing and sending.
    static float Alpha(const std::string& path) {
        GameObject* o = L(path);
        return o ? UtilsFunction::Instance().GetAlphaByTranfrom(o->transform()) : -1;
    }
    static platform::ui::TextInput* LobbyInput(const char* path) {
        GameObject* o = L(path);
        return o ? o->GetComponent<platform::ui::TextInput>() : nullptr;
    }
    static std::string LobbyInputText(const char* path) {
        auto* input = LobbyInput(path);
        return input ? input->value() : "<no input>";
    }
    // Taps a button and lets its board's fade end.
    void Open(const char* button, const std::string& board) {
        Tap(button);
        client->Advance(0.3);
        ASSERT_FLOAT_EQ(Alpha(board), 1) << board << " did not open";
    }
    void Fill(const char* path, const std::string& text) {
        auto* input = LobbyInput(path);
        ASSERT_NE(input, nullptr) << path;
        input->SetValue("");
        Tap(path);
        testing_support::Type(text);
        ASSERT_EQ(input->value(), text) << "typing into " << path;
    }
    // Taps a send button and gives a request time to reach the peer.
    void Send(const char* button) {
        ClearToast();
        Tap(button);
        client->Frames(2);
    }

    static SystemDialogController& toast() { return SystemDialogController::Instance(); }
    // Empties the toast so that the next answer's toast, or its absence, is its own.
    static void ClearToast() {
        toast().mIsShow = false;
        toast().mTimeShow = 0;
        if (auto* label = toast().mLabel.Get()) label->SetText("");
    }
    // The toast shows the text, with about `seconds` left (a frame has passed at most).
    static void ExpectToast(const std::string& text, float seconds) {
        EXPECT_EQ(ToastText(), text);
        EXPECT_TRUE(toast().mIsShow) << "the toast is not counting";
        EXPECT_NEAR(toast().mTimeShow, seconds, 0.05f) << "the toast's time for " << text;
    }
    static void ExpectNoToast() {
        EXPECT_EQ(ToastText(), "");
        EXPECT_FALSE(toast().mIsShow);
    }
    // Chooses a table game by its tile and answers with the room list.
    void OpenRoomList(const std::string& tile, const std::vector<TestRoom>& rooms) {
        peer.QueueAnswer("lobby.get_full_list_table",
                         {"get_full_list_table", RoomList(rooms), false});
        TapTile(tile);
        ASSERT_TRUE(Pump([&] {
            return lobby().mLobbyState == __LOBBY_CHOICE_ROOM__ && !MaskShown();
        })) << "the room list did not arrive";
        client->Advance(0.02 * static_cast<double>(rooms.size()) + 0.1);
    }
};

}  // namespace lobby_test
