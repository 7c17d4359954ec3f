// The lobby's game tiles, the room list of the chosen game, invitations and the richest players.
#include "lobby/LobbyController.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/GameID.h"
#include "core/SceneMain.h"
#include "core/UtilsFunction.h"
#include "games/TableGames.h"
#include "lobby/LobbyShared.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGames.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Slider.h"

using platform::GameObject;
using platform::net::GameEvent;
using platform::net::ParamObject;
using namespace lobby;

// ---- Game choice and room list ----

void LobbyController::ChooseGame(GameObject* go) {
    AudioManager::Instance().PlaySound("Button_Click");
    // The tile's object name is the key: it is tried as a table game, then as a mini game, then as
    // VQMM, and only a table game stores its id.
    const std::string name = go ? go->name() : std::string();
    if (const TableGame* table = TableGameOfTile(name)) {
        Config::__GAME_ID__ = *table->gameId;
    } else if (const MiniGameEntry* mini = MiniGameOfTile(name)) {
        // As the menu's own entry.
        ButtonMiniGamesController::Instance().Open(mini->game);
        return;
    } else if (name == "VQMM") {
        // The flag goes up before the request, so further taps while it is set send nothing.
        if (Config::__TURN_ON_MINI_VQMM__) return;
        Config::__TURN_ON_MINI_VQMM__ = true;
        SendToZone("lobby.get_wheel_spin_info", ParamObject{});
        return;
    }

    if (PlayableTableOf(Config::__GAME_ID__)) {
        ParamObject data;
        data.PutInt("game_id", Config::__GAME_ID__);
        SendToZone("lobby.get_full_list_table", data);
        // Stays up until the answer reaches OnFullListTable, which lowers it once the list has
        // started to fill.
        ShowMask(true);
    } else {
        Toast("Comming soon!", 3);
    }
}

// Switches the lobby from the tiles to the room list. First loads and refreshes both end here, so
// what is left of an earlier list is dropped before the new rows start.
void LobbyController::OnFullListTable(const ParamObject& extParams) {
    mLobbyState = __LOBBY_CHOICE_ROOM__;
    SetLabel(kRoomTitle, "Game " + GameID::GetGameName(Config::__GAME_ID__));
    Config::__MONEY__ = extParams.GetLong("money");
    SetLabel(kNickLabel, Config::__NICK_NAME__);
    ShowMoney();

    // Kept beyond the fill, since OnGameInvite looks up the invited room in it.
    mList_rooms = extParams.GetParamArray("list_rooms");
    // Rows of an earlier answer that have not joined the grid yet must not mix in.
    CancelRows(roomRows);
    if (GameObject* grid = Child(kRoomGrid)) ClearGridChild(grid->transform());
    SetActive(kGameList, false);
    SetActive(kRoomList, true);

    // Runs once per room, when its row joins, so the template is looked up anew each time. Entry
    // 10 is due 10 × 0.02 = 0.2 seconds after the answer.
    StartRows(roomRows, mList_rooms, kRoomGrid, [this](const ParamObject& room, size_t i) {
        GameObject* rowTemplate = Child(kRoomRowTemplate);
        // The cast gives this return the same type as the others, which the lambda's deduced
        // return type needs.
        if (rowTemplate == nullptr) return static_cast<GameObject*>(nullptr);
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) return row;
        const int maxPlayer = room.GetInt("max_player");
        const int players = room.GetInt("number_players");
        const std::string number = std::to_string(i + 1);
        SetLabelOn(ChildOf(row, "0"), number);
        SetLabelOn(ChildOf(row, "1"), Shorter(room.GetInt("table_fee")));
        SetLabelOn(ChildOf(row, "2"), Shorter(room.GetInt("min_join_money")));
        SetLabelOn(ChildOf(row, "3"), std::to_string(players) + "/" + std::to_string(maxPlayer));
        // The bar is scaled in width by the share of seats taken: 3 players of 4 give 0.75.
        if (GameObject* bar = ChildOf(row, "4")) {
            // A table without seats shows an empty bar.
            const float fill =
                maxPlayer > 0 ? static_cast<float>(players) / static_cast<float>(maxPlayer) : 0;
            bar->transform()->localScale = {fill, 1, 1};
        }
        // The row carries its room in object names, which JoinGameOnclick reads back: the room
        // name on the row itself, the seats on 6.0 and the one-based index on 6.1.
        row->SetName(room.GetUtfString("room_name"));
        if (GameObject* seats = ChildOf(row, "6.0")) seats->SetName(std::to_string(maxPlayer));
        if (GameObject* index = ChildOf(row, "6.1")) index->SetName(number);
        platform::ui::EventListener::Get(row)->onClick = [this](GameObject* go) {
            JoinGameOnclick(go);
        };
        return row;
    });

    if (GameObject* bar = Child(kRoomSlider))
        if (auto* slider = bar->GetComponent<platform::ui::Slider>()) slider->SetValue(0);
    ShowMask(false);
}

void LobbyController::JoinGameOnclick(GameObject* go) {
    if (go == nullptr) return;
    roomName = go->name();
    // A name that is not wholly a number, such as "4a", leaves the Config value as it was.
    if (GameObject* seats = ChildOf(go, "6.0"))
        if (const auto value = ParseInt(seats->name())) Config::__MAX_PLAYER__ = *value;
    if (GameObject* index = ChildOf(go, "6.1"))
        if (const auto value = ParseInt(index->name())) Config::__TABLE_INDEX__ = *value;
    JoinTableRoom();
}

void LobbyController::JoinTableRoom() {
    auto& menu = ButtonMiniGamesController::Instance();
    // A mini game's join (tapped in the same frame) is answered first and would be
    // taken for the table's.
    if (menu.HasPendingJoin() || menu.tableJoinPending) return;
    // Holds off further table joins until OnJoinRoom or OnJoinRoomError clears it; both must do
    // so, or no table could be joined again.
    menu.tableJoinPending = true;
    auto& connector = Connector::Instance();
    // Set before JoinRoom, so the answer finds these handlers and not ones left by another join.
    connector.OnJoinRoomCallback = [this](const GameEvent& e) { OnJoinRoom(e); };
    connector.OnJoinRoomErrorCallback = [this](const GameEvent& e) { OnJoinRoomError(e); };
    connector.JoinRoom(roomName, std::nullopt, false);
    ShowMask(true);
}

void LobbyController::OnJoinRoom(const GameEvent& evt) {
    ButtonMiniGamesController::Instance().tableJoinPending = false;
    // Without a room in the answer or a SceneMain the player stays in the lobby, with the mask
    // lowered all the same.
    if (const auto room = evt.GetRoom("room"); room && SceneMain::Instance)
        SceneMain::Instance->GotoGamePlay(*room);
    ShowMask(false);
}

void LobbyController::OnJoinRoomError(const GameEvent&) {
    ButtonMiniGamesController::Instance().tableJoinPending = false;
    ShowMask(false);
}

void LobbyController::BackChoiceRoomOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    // Back has two meanings: from the room list it returns to the tiles, from the tiles it leaves
    // for the login.
    if (mLobbyState == __LOBBY_CHOICE_ROOM__) {
        mLobbyState = __LOBBY_MAIN__;
        SetActive(kGameList, true);
        SetActive(kRoomList, false);
        // Comes before the clearing, as rows still waiting would otherwise join the emptied grid.
        CancelRows(roomRows);
        if (GameObject* grid = Child(kRoomGrid)) ClearGridChild(grid->transform());
    } else {
        Config::__IS_AUTO_LOGIN__ = false;
        if (SceneMain::Instance) SceneMain::Instance->BackToLogin();
    }
}

// Asks again for the current game; the answer goes through OnFullListTable as after a tile tap,
// but no mask is raised meanwhile.
void LobbyController::RefeshRoomOnClick(GameObject*) {
    ParamObject data;
    data.PutInt("game_id", Config::__GAME_ID__);
    SendToZone("lobby.get_full_list_table", data);
}

// ---- Invitations ----

void LobbyController::OnGameInvite(const ParamObject& extParams) {
    // An invitation counts only while the room list of its own game is open, because the room is
    // searched in that list.
    if (extParams.GetInt("game_id") != Config::__GAME_ID__ ||
        mLobbyState != __LOBBY_CHOICE_ROOM__ || !mList_rooms)
        return;
    const int title = extParams.GetInt("title");
    for (size_t i = 0; i < mList_rooms->Size(); ++i) {
        const auto room = mList_rooms->GetParamObject(i);
        if (!room || room->GetInt("title") != title) continue;
        // A copy, so that the added index does not end up in the list's own entry. The index is
        // one-based like the row numbers: the room at i = 4 gets 5.
        auto chosen = std::make_shared<ParamObject>(*room);
        chosen->PutInt("index_room", static_cast<int>(i + 1));
        roomInviteData = std::move(chosen);
        if (!m_ScreenObject) return;
        SetLabel(kInviteLabel, "[b][210FFFFF][" + extParams.GetUtfString("user_invite") +
                                   "][-][/b] mời bạn vào chơi game " +
                                   GameID::GetGameName(Config::__GAME_ID__) + " bàn " +
                                   Shorter(extParams.GetInt("table_fee")) +
                                   ". Nhấn xác nhận để vào chơi!");
        Fade(kInvitePopup, 1);
        return;
    }
}

void LobbyController::OkInviteOnClick(GameObject*) {
    if (!m_ScreenObject || !roomInviteData) return;
    // The same three values that JoinGameOnclick takes from a row's names, here from the room
    // OnGameInvite stored.
    roomName = roomInviteData->GetUtfString("room_name");
    Config::__MAX_PLAYER__ = roomInviteData->GetInt("max_player");
    Config::__TABLE_INDEX__ = roomInviteData->GetInt("index_room");
    JoinTableRoom();
}

// ---- Richest players ----

void LobbyController::LoadTopRich() {
    // Waiting rows of an earlier fill go first, then those already in the grid, so a repeated call
    // does not list players twice.
    CancelRows(richRows);
    if (GameObject* grid = Child(kRichGrid)) ClearGridChild(grid->transform());
    static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
    StartRows(richRows, Config::__TOP_RICH__, kRichGrid,
              [this](const ParamObject& entry, size_t i) {
                  GameObject* rowTemplate = Child(kRichRowTemplate);
                  if (rowTemplate == nullptr) return static_cast<GameObject*>(nullptr);
                  GameObject* row =
                      platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
                  if (row == nullptr) return row;
                  // Places 1 to 3 use label 0.0 with kPlaces, the rest 0.1 with a plain number: i
                  // = 0 gives "1st", i = 3 gives "4".
                  GameObject* place = ChildOf(row, i < 3 ? "0.0" : "0.1");
                  SetLabelOn(place, i < 3 ? kPlaces[i] : std::to_string(i + 1));
                  if (place) place->SetActive(true);
                  UtilsFunction::Instance().LoadSpriteImageFromUrl(entry.GetUtfString("avatar"),
                                                                   ChildOf(row, "1"));
                  SetLabelOn(ChildOf(row, "2"), entry.GetUtfString("fb_name"));
                  SetLabelOn(ChildOf(row, "3"), Money(entry.GetLong("money"), " "));
                  return row;
              });
}
