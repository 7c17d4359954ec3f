/*
 * Runs the fan menu of mini games and the room joins that open them. A press folds the menu and
 * either joins a known room at once or asks the server, whose answer, polled in Update, names the
 * room. The game itself starts only when the join succeeds. Two things guard this path: each
 * game's open flag, which blocks a second opening, and the queue pendingJoins, which tells which
 * game a join result belongs to. That queue is needed because the connector's join callbacks are
 * shared and replaced by each new join.
 */
#include "minigames/ButtonMiniGamesController.h"

#include <algorithm>
#include <optional>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/LoadingMaskController.h"
#include "core/ResourceManager.h"
#include "core/SystemDialogController.h"
#include "platform/scene/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"

using platform::GameObject;
using platform::net::GameEvent;
using platform::net::ParamObject;
using Game = ButtonMiniGamesController::Game;

namespace {

// A reference to the game's own flag, so assigning to the result opens or closes it.
bool& OpenFlag(Game game) {
    return *MiniGameOf(game).openFlag;
}

}  // namespace

void ButtonMiniGamesController::Init() {
    // The cleanup comes before the build, so even when the panel cannot be built no old screen,
    // join or menu state remains.
    DestroyScreen();
    // A new login is a new connection: joins asked for on the old one get no answer.
    ForgetPendingJoins();
    isShowGame = false;
    if (Build(AreaResourcePath("MiniGame", "MinigamesPanel")) == nullptr) return;

    Bind(kToggleButton, &ButtonMiniGamesController::BtMiniGamesOnClick);
    static constexpr const char* kEntries[kEntryCount] = {"0.0.0", "0.0.1", "0.0.2", "0.0.3",
                                                          "0.0.4", "0.0.5", "0.0.6", "0.0.7"};
    // Paired with kEntries by index: entry "0.0.3" opens Bầu Cua, and the last four entries show
    // the same notice. Moving one list means moving the other.
    static constexpr Click kHandlers[kEntryCount] = {
        &ButtonMiniGamesController::BtTaiXiuOnClick,
        &ButtonMiniGamesController::BtMiniPokerOnClick,
        &ButtonMiniGamesController::BtSlotmachineOnClick,
        &ButtonMiniGamesController::BtBauCuaOnClick,
        &ButtonMiniGamesController::BtCommingSoonnClick,
        &ButtonMiniGamesController::BtCommingSoonnClick,
        &ButtonMiniGamesController::BtCommingSoonnClick,
        &ButtonMiniGamesController::BtCommingSoonnClick};
    for (int i = 0; i < kEntryCount; ++i) Bind(kEntries[i], kHandlers[i]);
}

void ButtonMiniGamesController::Update(float) {
    // Without a panel nothing is polled, so no game is opened by an answer.
    if (!m_ScreenObject) return;
    // The filter and the dispatch in UpdateResponse come from the same table, so a command added
    // there is both asked for and handled.
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                return UpdateResponse(cmd, params);
                            });
}

const ResponseTable<ButtonMiniGamesController>& ButtonMiniGamesController::Answers() {
    static const ResponseTable<ButtonMiniGamesController> table{{
        {"play_minipoker", &ButtonMiniGamesController::OnPlayMiniPoker},
        {"play_slotmachine", &ButtonMiniGamesController::OnPlaySlotmachine},
        {"play_baucua", &ButtonMiniGamesController::OnPlayBauCua},
    }};
    return table;
}

bool ButtonMiniGamesController::UpdateResponse(const std::string& extCmd,
                                               const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

void ButtonMiniGamesController::OnPlayMiniPoker(const ParamObject& extParams) {
    OnPlayAnswer(Game::MiniPoker, extParams);
}

void ButtonMiniGamesController::OnPlaySlotmachine(const ParamObject& extParams) {
    OnPlayAnswer(Game::Slotmachine, extParams);
}

void ButtonMiniGamesController::OnPlayBauCua(const ParamObject& extParams) {
    OnPlayAnswer(Game::BauCua, extParams);
}

void ButtonMiniGamesController::OnPlayAnswer(Game game, const ParamObject& extParams) {
    // Several presses before the first answer send several requests: only the first
    // answer opens the game.
    if (OpenFlag(game)) return;
    // Set before the join, because JoinGameRoom takes it back when a table join is pending.
    OpenFlag(game) = true;
    const std::string roomName = extParams.GetUtfString("room_name");
    if (game == Game::BauCua) platform::log::Info("_______BAU CUA ROOM NAME: " + roomName);
    JoinGameRoom(game, roomName);
}

// ---- Menu ----

void ButtonMiniGamesController::BtMiniGamesOnClick(GameObject*) {
    if (!m_ScreenObject) return;
    // Flipped before the lookup, so the state changes even if the menu object is missing.
    isShowGame = !isShowGame;
    GameObject* fan = Child(kMenu);
    if (fan == nullptr) return;
    // Tweens of a press still running go: the new ones start from where the menu stands.
    platform::ui::RemoveTweens<platform::ui::TweenScale>(fan);
    platform::ui::RemoveTweens<platform::ui::TweenRotation>(fan);
    // Closed means shrunk to nothing and turned by 180 degrees; opening runs both tweens back.
    const platform::Vector3 scale =
        isShowGame ? platform::Vector3{1, 1, 1} : platform::Vector3{0, 0, 0};
    const platform::Vector3 angles =
        isShowGame ? platform::Vector3{0, 0, 0} : platform::Vector3{0, 0, 180};
    if (auto* tween = platform::ui::TweenScale::Begin(fan, kMenuTime, scale))
        tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
    if (auto* tween = platform::ui::TweenRotation::Begin(fan, kMenuTime, angles))
        tween->removeOnFinished = platform::ui::TweenRemoval::AfterCallbacks;
}

void ButtonMiniGamesController::BtTaiXiuOnClick(GameObject*) {
    Open(Game::TaiXiu);
}

void ButtonMiniGamesController::BtMiniPokerOnClick(GameObject*) {
    Open(Game::MiniPoker);
}

void ButtonMiniGamesController::BtSlotmachineOnClick(GameObject*) {
    Open(Game::Slotmachine);
}

void ButtonMiniGamesController::BtBauCuaOnClick(GameObject*) {
    Open(Game::BauCua);
}

void ButtonMiniGamesController::BtCommingSoonnClick(GameObject*) {
    SystemDialogController::Instance().ShowSysDialog("Comming soon!", 3);
}

void ButtonMiniGamesController::Open(Game game) {
    // Always folds the menu away; a closed menu stays closed.
    isShowGame = true;
    BtMiniGamesOnClick(nullptr);
    // The menu is folded even when the press is ignored here.
    if (OpenFlag(game) || tableJoinPending) return;
    if (game == Game::TaiXiu) {
        // This game's room name is fixed, so there is no answer to wait for; the flag goes up now
        // and a second press cannot join twice.
        OpenFlag(game) = true;
        JoinGameRoom(game, kTaiXiuRoom);
        return;
    }
    // The flag waits for the answer, which names the room.
    Connector::Instance().SendMessage(MiniGameOf(game).openRequest, ParamObject{}, std::nullopt,
                                      false);
}

// ---- Room joins ----

void ButtonMiniGamesController::JoinGameRoom(Game game, const std::string& roomName) {
    if (tableJoinPending) {
        // The table comes next and closes every mini game anyway.
        OpenFlag(game) = false;
        return;
    }
    auto& connector = Connector::Instance();
    using Callback = void (ButtonMiniGamesController::*)(const GameEvent&);
    // By Game: the success and error callbacks of each game's join.
    static constexpr Callback kJoinSlots[][2] = {
        {&ButtonMiniGamesController::OnJoinRoomTaiXiu,
         &ButtonMiniGamesController::OnJoinRoomTaiXiuError},
        {&ButtonMiniGamesController::OnJoinRoomMiniPoker,
         &ButtonMiniGamesController::OnJoinRoomMiniPokerError},
        {&ButtonMiniGamesController::OnJoinRoomSlotmachine,
         &ButtonMiniGamesController::OnJoinRoomSlotmachineError},
        {&ButtonMiniGamesController::OnJoinRoomBauCua,
         &ButtonMiniGamesController::OnJoinRoomBauCuaError},
    };
    const Callback onJoin = kJoinSlots[static_cast<int>(game)][0];
    const Callback onError = kJoinSlots[static_cast<int>(game)][1];
    // This replaces the callbacks of a join still running, so its result may arrive under the
    // later game's name. OnJoined and OnJoinFailed therefore treat their game argument only as a
    // fallback.
    connector.OnJoinRoomCallback = [this, onJoin](const GameEvent& e) { (this->*onJoin)(e); };
    connector.OnJoinRoomErrorCallback = [this, onError](const GameEvent& e) {
        (this->*onError)(e);
    };
    // Recorded before the request goes out, so that its result finds the entry.
    pendingJoins.push_back({game, roomName});
    // Stays in the lobby or table room and in the other mini games' rooms.
    connector.JoinRoom(roomName, std::nullopt, true);
    // Stays up until OnJoined or OnJoinFailed takes it down.
    LoadingMaskController::Instance().ShowWaitting(true);
}

void ButtonMiniGamesController::OnJoinRoomTaiXiu(const GameEvent& evt) {
    OnJoined(Game::TaiXiu, evt);
}

void ButtonMiniGamesController::OnJoinRoomTaiXiuError(const GameEvent&) {
    OnJoinFailed(Game::TaiXiu);
}

void ButtonMiniGamesController::OnJoinRoomMiniPoker(const GameEvent& evt) {
    OnJoined(Game::MiniPoker, evt);
}

void ButtonMiniGamesController::OnJoinRoomMiniPokerError(const GameEvent&) {
    OnJoinFailed(Game::MiniPoker);
}

void ButtonMiniGamesController::OnJoinRoomSlotmachine(const GameEvent& evt) {
    OnJoined(Game::Slotmachine, evt);
}

void ButtonMiniGamesController::OnJoinRoomSlotmachineError(const GameEvent&) {
    OnJoinFailed(Game::Slotmachine);
}

void ButtonMiniGamesController::OnJoinRoomBauCua(const GameEvent& evt) {
    OnJoined(Game::BauCua, evt);
}

void ButtonMiniGamesController::OnJoinRoomBauCuaError(const GameEvent&) {
    OnJoinFailed(Game::BauCua);
}

// The room's name, not the slot, decides which game starts. If Mini Poker and then Bầu Cua were
// asked for, both successes arrive in the Bầu Cua slot, and the first still starts Mini Poker.
void ButtonMiniGamesController::OnJoined(Game slotGame, const GameEvent& evt) {
    const auto room = evt.GetRoom("room");
    if (!room) {
        // No room to play in: the game stays closed, as after a failed join.
        OnJoinFailed(slotGame);
        return;
    }
    // The slots can also bring the success of a join the menu never asked for (the
    // lobby's own room, joined just before a game was opened): no game opens in it.
    const bool asked =
        std::any_of(pendingJoins.begin(), pendingJoins.end(),
                    [&](const PendingJoin& join) { return join.roomName == room->name; });
    // The waiting mask stays, since the join that was asked for is still open. With nothing
    // pending, the slot's game is taken instead.
    if (!asked && !pendingJoins.empty()) return;
    MiniGameOf(TakePendingJoin(slotGame, &room->name)).init(*room);
    LoadingMaskController::Instance().ShowWaitting(false);
}

void ButtonMiniGamesController::OnJoinFailed(Game slotGame) {
    // The error's message is not for the player.
    OpenFlag(TakePendingJoin(slotGame, nullptr)) = false;
    LoadingMaskController::Instance().ShowWaitting(false);
}

// Finds the game a join result belongs to and removes its entry. With a room name the matching
// entry is taken; an error passes none and gets the oldest entry, on the rule that results come in
// the order of the requests.
Game ButtonMiniGamesController::TakePendingJoin(Game slotGame, const std::string* roomName) {
    if (roomName != nullptr) {
        for (auto it = pendingJoins.begin(); it != pendingJoins.end(); ++it) {
            if (it->roomName != *roomName) continue;
            // Read before the erase, which invalidates the iterator. With A, B, C pending and room
            // B joined, A and B go and C remains.
            const Game game = it->game;
            // Joins asked for before it were answered before it, elsewhere.
            pendingJoins.erase(pendingJoins.begin(), it + 1);
            return game;
        }
    }
    // Nothing is recorded, for instance after Init forgot the joins, so the slot's game is the
    // best answer left.
    if (pendingJoins.empty()) return slotGame;
    // Also reached when a name matches no entry.
    const Game game = pendingJoins.front().game;
    pendingJoins.pop_front();
    return game;
}
