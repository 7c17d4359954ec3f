#pragma once

#include <deque>
#include <string>

#include "core/ResponseTable.h"
#include "core/ScreenController.h"
#include "minigames/MiniGames.h"
#include "platform/net/GameEvent.h"
#include "platform/net/ParamObject.h"
#include "platform/scene/GameObject.h"

// The mini-game menu: a floating button with a fan of eight entries that opens the four
// mini games over the lobby or a table, each in a room of its own joined beside the
// current one, and the answers that name those rooms.
class ButtonMiniGamesController : public ScreenController<ButtonMiniGamesController> {
  public:
    // Template children by position.
    static constexpr const char* kToggleButton = "0";
    static constexpr const char* kMenu = "0.0";
    static constexpr int kEntryCount = 8;
    // The open and close animation.
    static constexpr float kMenuTime = 0.2f;
    static constexpr const char* kTaiXiuRoom = "Room Minigame Tai Xiu";

    // The menu is open.
    bool isShowGame = false;

    // Builds the menu, closed, in place of an earlier one.
    void Init();
    // Takes the three answers that name a game's room, one a frame, while the menu exists.
    void Update(float delta);
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // The answers UpdateResponse takes; the poll asks about no other item.
    static const ResponseTable<ButtonMiniGamesController>& Answers();

    // The floating button: opens or closes the menu.
    void BtMiniGamesOnClick(platform::GameObject* go);
    // The menu's entries; also the lobby's tiles and the hub's automatic join call them.
    void BtTaiXiuOnClick(platform::GameObject* go);
    void BtMiniPokerOnClick(platform::GameObject* go);
    void BtSlotmachineOnClick(platform::GameObject* go);
    void BtBauCuaOnClick(platform::GameObject* go);
    // The entries of games not offered yet.
    void BtCommingSoonnClick(platform::GameObject* go);

    // Room joins of the games.
    void OnJoinRoomTaiXiu(const platform::net::GameEvent& evt);
    void OnJoinRoomTaiXiuError(const platform::net::GameEvent& evt);
    void OnJoinRoomMiniPoker(const platform::net::GameEvent& evt);
    void OnJoinRoomMiniPokerError(const platform::net::GameEvent& evt);
    void OnJoinRoomSlotmachine(const platform::net::GameEvent& evt);
    void OnJoinRoomSlotmachineError(const platform::net::GameEvent& evt);
    void OnJoinRoomBauCua(const platform::net::GameEvent& evt);
    void OnJoinRoomBauCuaError(const platform::net::GameEvent& evt);

    // A table's room is being joined from the lobby. The two kinds of join share the
    // connection's one pair of result slots, so neither starts while the other waits.
    bool tableJoinPending = false;
    bool HasPendingJoin() const { return !pendingJoins.empty(); }
    // Another owner has taken the join slots: the joins waiting now are answered there.
    void ForgetPendingJoins() {
        pendingJoins.clear();
        tableJoinPending = false;
    }

    using Game = MiniGame;
    // Opens the game as its entry does: folds the menu, then joins its room or asks for it.
    void Open(Game game);

  private:
    friend class CreateInstance<ButtonMiniGamesController>;
    ButtonMiniGamesController() : ScreenController("MinigamesPanel") {}

    // The answers: each names the room of the game it opens.
    void OnPlayMiniPoker(const platform::net::ParamObject& extParams);
    void OnPlaySlotmachine(const platform::net::ParamObject& extParams);
    void OnPlayBauCua(const platform::net::ParamObject& extParams);
    void OnPlayAnswer(Game game, const platform::net::ParamObject& extParams);
    void JoinGameRoom(Game game, const std::string& roomName);
    void OnJoined(Game slotGame, const platform::net::GameEvent& evt);
    void OnJoinFailed(Game slotGame);
    // The game whose join a result answers. The connection has one pair of join slots,
    // so a second join can take them over while the first is pending; the server answers
    // joins in order, and a joined room tells by its name which join it was.
    Game TakePendingJoin(Game slotGame, const std::string* roomName);

    struct PendingJoin {
        Game game;
        std::string roomName;
    };
    // The menu's joins not answered yet, oldest first.
    std::deque<PendingJoin> pendingJoins;
};
