#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/HubRoutines.h"
#include "core/ResponseTable.h"
#include "platform/net/GameEvent.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/Label.h"
#include "platform/ui/tween/Tweener.h"

enum GameState {
    __LOADING__ = 0,
    __LOGIN__ = 1,
    __LOBBY__ = 2,
    __GAME_PLAY__ = 3,
};

// The hub: the one component of the one scene. It starts the client, drives every
// controller once a frame, switches screens, and is the owner on which the screens run
// their delayed steps, count-ups and flights.
class SceneMain : public Hub {
  public:
    using Action = std::function<void()>;

    const char* TypeName() const override { return "SceneMain"; }

    // The hub itself, set at start; reads as none once the hub is gone.
    static inline platform::Ref<SceneMain> Instance;

    GameState m_GameState = __LOADING__;

    void InitSceneMain();
    void InitCallback(bool initialised);
    void OnHideGame(bool isGameShown);

    // The start-up downloads, started on the hub: the remote configuration from url, and
    // the terms-of-use text from Config::__DKSD_URL__.
    platform::Routine LoadConfigFromUrl(std::string url);
    platform::Routine LoadDksdFromUrl();

    // The hub's own handler of server-wide answers.
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams);
    // The answers UpdateResponse takes; the poll asks about no other item.
    static const ResponseTable<SceneMain>& Answers();

    // Screen switching.
    void GotoLobby(int type, bool isLoginFB);
    void GotoGamePlay(const platform::net::RoomHandle& room);
    void BackToLogin() override;
    void ExitAllMinigames();
    void OnJoinRoomLobbyOpenMiniGames(const platform::net::GameEvent& evt);
    void OnJoinRoomLobby(const platform::net::GameEvent& evt);
    void OnJoinRoomLobbyError(const platform::net::GameEvent& evt);
    // Shares the game's link through the social SDK (the lobby's share button).
    void ShareLinkFacebook();
    void ShareCallback(const platform::services::ShareResult& result);
    // Waits 3 s, then presses one mini-game entry at random while in the lobby. Nothing
    // starts it.
    platform::Routine JoinMiniGameAuto();

    // A step that waits dTime seconds (scaled) and then runs the callback once. Not
    // started: the caller starts it on the hub and keeps the handle.
    platform::Routine DelayAction(float dTime, Action callback);
    void StartInnerRoutine(platform::Routine e);
    // Counts a label from money_old to money_old + money_change in 21 steps over dTime.
    platform::Routine ShowEffectMoneyLabel(platform::Ref<platform::ui::Label> moneyLabel,
                                           int64_t money_old, int64_t money_change, float dTime,
                                           std::string addChar);
    // The same, with "+ " before positive values; frontChar has no effect.
    platform::Routine ShowEffectMoneyLabel2(platform::Ref<platform::ui::Label> moneyLabel,
                                            int64_t money_old, int64_t money_change, float dTime,
                                            std::string frontChar, std::string spaceChar);
    // Flights: position tweens attached to the moving object for their time.
    void MoveToPos(platform::Transform* traf, platform::Vector3 to, float dTime,
                   Action callback = nullptr);
    void MoveToPosDealCard(platform::Transform* traf, platform::Vector3 to, float dTime,
                           float durationTime, Action callback = nullptr);
    // Stores the new gold balance and queues "update_money_now" for the lobby.
    void UpdateMoneyCrossMultiGame(int64_t money);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The answers, in the order the hub checks them.
    void OnSlotmachineWinJackpot(const platform::net::ParamObject& extParams);
    void OnMiniPokerWinJackpot(const platform::net::ParamObject& extParams);
    void OnBigWinGame(const platform::net::ParamObject& extParams);
    void OnNotifyAllServer(const platform::net::ParamObject& extParams);
    void OnSpeakerAllServer(const platform::net::ParamObject& extParams);
    void OnSlotmachineUpdateJackpot(const platform::net::ParamObject& extParams);
    void OnMiniPokerUpdateJackpot(const platform::net::ParamObject& extParams);
    void OnBauCuaFinishMatch(const platform::net::ParamObject& extParams);
    void OnWheelSpinInfo(const platform::net::ParamObject& extParams);
    void OnSpineWheelPlay(const platform::net::ParamObject& extParams);
    void OnShowInterstitial(const platform::net::ParamObject& extParams);

    void StartFlight(platform::Transform* traf, platform::Vector3 to, float delay, float duration,
                     platform::ui::TweenRemoval removal, Action callback);
    // The mini-game menu, the open mini games and the hub, after the screen's own step.
    void UpdateMiniGamesAndHub(float delta);
};
