/*
 * Runs the client from one component: start-up prepares the services, the connection and the
 * loading screen, and each later frame steps the controller that m_GameState picks. In the lobby
 * and at a table, the mini games and the hub's own answers are served after that step.
 * BackToLogin, GotoLobby and GotoGamePlay replace one screen with another. They find the table
 * through the shared Config::__GAME_ID__, so it has to be right before a switch.
 */
#include "core/SceneMain.h"

#include "account/LoginController.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/Connector.h"
#include "core/GameID.h"
#include "core/LoadingController.h"
#include "core/LoadingMaskController.h"
#include "core/MoneyCountUp.h"
#include "core/ProgressBarController.h"
#include "core/RemoteConfig.h"
#include "core/ResourceManager.h"
#include "core/SceneObjectManager.h"
#include "core/SystemDialogController.h"
#include "core/TermsOfUse.h"
#include "core/WebRequests.h"
#include "games/TableGames.h"
#include "lobby/AdsController.h"
#include "lobby/LobbyController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGames.h"
#include "platform/resources/Preferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/services/Device.h"
#include "platform/services/SocialLogin.h"
#include "platform/ui/tween/TweenPosition.h"

using platform::Time;
using platform::net::ParamObject;

void SceneMain::Start() {
    auto& device = platform::services::Device::Current();
    device.SetOrientation(platform::services::Orientation::LandscapeLeft);
    device.SetFullScreen(true);
    Config::Init();
    // Both references are set before InitSceneMain, so a controller initialised there can already
    // reach the hub to run its routines.
    Instance = this;
    HubRoutines::hub = this;
    InitSceneMain();
    StartRoutine(LoadDksdFromUrl());
}

void SceneMain::InitSceneMain() {
    platform::services::Device::Current().SetNeverSleep(true);
    m_GameState = __LOADING__;
    // A throw from the social SDK is logged and start-up goes on; without the catch it would skip
    // the connection and the loading screen set up below.
    try {
        auto& facebook = platform::services::SocialLogin::Current();
        if (facebook.IsInitialized()) {
            facebook.ActivateApp();
        } else {
            // The SDK may call back after the hub is gone: the callbacks hold a Ref.
            platform::Ref<SceneMain> self = this;
            facebook.Init(
                [self](bool ok) {
                    if (self) self->InitCallback(ok);
                },
                [self](bool shown) {
                    if (self) self->OnHideGame(shown);
                });
        }
    } catch (const std::exception& e) {
        Config::Log(std::string("Facebook SDK: ") + e.what(), true);
    }
    Connector::Instance().InitConnector();
    // What the hub, the lobby and the tables take from a mini game's room while its
    // panel is closed.
    Connector::Instance().KeepAnswersOfLeftRooms(
        ResponseFilter::Union(Answers().Filter(), {"minigame_taixiu_finish_match"}));
    // Has to come before BackToLogin: UIPanelTransform is null until then, so there would be no
    // panel to empty or to build the loading screen under.
    SceneObjectManager::Instance().Init();
    Config::__IS_AUTO_LOGIN__ = true;
    BackToLogin();
    AudioManager::Instance().Init();
    AdsController::Instance().Init();
    // The server-notice panel hangs under the hub, so no screen change removes it.
    if (auto notice = platform::Resources::Load(TemplatePath("NotifyServer", "NotifyServerPanel")))
        platform::Instantiate(*notice, transform());
    StartRoutine(LoadConfigFromUrl(RemoteConfig::ConfigUrl()));
}

platform::Routine SceneMain::LoadConfigFromUrl(std::string url) {
    return RemoteConfig::LoadConfigFromUrl(std::move(url));
}

platform::Routine SceneMain::LoadDksdFromUrl() {
    return TermsOfUse::LoadDksdFromUrl();
}

// Failure ends with a log line and the client runs on without the SDK. Activation needs its own
// catch, as this may run after InitSceneMain has returned.
void SceneMain::InitCallback(bool initialised) {
    if (!initialised) {
        Config::Log("Failed to initialize the Facebook SDK", true);
        return;
    }
    try {
        platform::services::SocialLogin::Current().ActivateApp();
    } catch (const std::exception& e) {
        Config::Log(std::string("Facebook SDK: ") + e.what(), true);
    }
}

// Time scale 0 holds back whatever waits on scaled time, such as DelayAction; 1 lets it go on from
// where it stopped.
void SceneMain::OnHideGame(bool isGameShown) {
    Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SceneMain::Update() {
    if (Time::targetFrameRate() != 60) Time::SetTargetFrameRate(60);
    const float delta = Time::deltaTime();

    switch (m_GameState) {
        case __LOADING__: {
            auto& progress = ProgressBarController::Instance();
            progress.Update(delta);
            // The bar goes before the login screen is built. m_GameState is not assigned here, so
            // this case runs again next frame unless one of these calls changes it.
            if (progress.IsProgressCompleate()) {
                progress.Destroy();
                LoginController::Instance().Init();
                AudioManager::Instance().PlayBGMusic("bg_login");
            }
            break;
        }
        case __LOGIN__:
            LoginController::Instance().Update(delta);
            break;
        case __LOBBY__:
            LobbyController::Instance().Update(delta);
            break;
        case __GAME_PLAY__:
            if (const TableGame* table = PlayableTableOf(Config::__GAME_ID__)) table->update(delta);
            break;
    }

    // Read again: the step above may have changed the state.
    if (m_GameState == __LOBBY__ || m_GameState == __GAME_PLAY__) UpdateMiniGamesAndHub(delta);

    AdsController::Instance().Update(delta);
    SystemDialogController::Instance().Update(delta);
    Connector::Instance().Update(delta);
    WebRequests::Instance().Update();
    // Counts down until it first drops below zero, then rests: 0.01 less a frame of 0.016 leaves
    // -0.006, which later frames do not touch.
    if (Config::__WAIT_TIME_ADS__ >= 0) Config::__WAIT_TIME_ADS__ -= delta;
}

void SceneMain::UpdateMiniGamesAndHub(float delta) {
    ButtonMiniGamesController::Instance().Update(delta);
    for (const MiniGameEntry& game : MiniGames())
        if (*game.openFlag) game.update(delta);
    // The hub asks after the screen and the mini games, so they get the first chance at an answer.
    // When UpdateResponse returns false, the item stays queued.
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                return UpdateResponse(cmd, params);
                            });
}

void SceneMain::OnDestroy() {
    Connector::Instance().Disconnect(false);
    // Cleared only when it refers to this hub or to nothing alive, so another hub that has already
    // taken over keeps its place.
    if (Instance.Get() == this || !Instance) Instance.Reset();
    if (HubRoutines::hub.Get() == this || !HubRoutines::hub) HubRoutines::hub.Reset();
}

// Type 0 comes from the login side and removes the loading and login screens; any other type comes
// from a table, which it destroys before asking for that game's table list. Both ways leave the
// waiting mask up until the room join succeeds or fails.
void SceneMain::GotoLobby(int type, bool isLoginFB) {
    ParamObject data;
    data.PutUtfString("package_game", Config::__PACKAGE_NAME__);
    if (isLoginFB)
        data.PutUtfString("nick_name", Config::__NICK_NAME__);
    else
        Config::__AVATAR_LINK__ = platform::Preferences::GetString("avatar_fb");
    // Links of five characters or fewer count as no avatar: a length of 5 is left out, 6 is sent.
    if (Config::__AVATAR_LINK__.size() > 5) data.PutUtfString("avatar", Config::__AVATAR_LINK__);
    auto& connector = Connector::Instance();
    connector.SendMessage("lobby.user_info", data, std::nullopt, false);

    if (type != 0) {
        AudioManager::Instance().PlayBGMusic("bg_login");
        m_GameState = __LOBBY__;
        // Needs the id of the table being left, which is also the game_id sent below, so
        // Config::__GAME_ID__ must not change before this point.
        if (const TableGame* table = PlayableTableOf(Config::__GAME_ID__)) table->destroy();
        auto& lobby = LobbyController::Instance();
        lobby.Init(1);
        lobby.LoadTopRich();
        ParamObject list;
        list.PutInt("game_id", Config::__GAME_ID__);
        connector.SendMessage("lobby.get_full_list_table", list, std::nullopt, false);
        LoadingMaskController::Instance().ShowWaitting(true);
        connector.OnJoinRoomCallback = [this](const auto& e) { OnJoinRoomLobby(e); };
        // The menu's joins still waiting end here, closing every mini game.
        ButtonMiniGamesController::Instance().ForgetPendingJoins();
    } else {
        LoadingController::Instance().Destroy();
        LoginController::Instance().Destroy();
        m_GameState = __LOBBY__;
        LobbyController::Instance().Init(0);
        connector.SendMessage("lobby.top_rich", ParamObject{}, std::nullopt, false);
        ButtonMiniGamesController::Instance().Init();
        connector.OnJoinRoomCallback = [this](const auto& e) { OnJoinRoomLobbyOpenMiniGames(e); };
    }
    // The join callbacks are in place before JoinRoom, so its answer cannot reach a handler left
    // by an earlier screen.
    connector.OnJoinRoomErrorCallback = [this](const auto& e) { OnJoinRoomLobbyError(e); };
    connector.JoinRoom("The Lobby", std::nullopt, false);
    LoadingMaskController::Instance().ShowWaitting(true);
}

void SceneMain::OnJoinRoomLobbyOpenMiniGames(const platform::net::GameEvent&) {
    ExitAllMinigames();
    LoadingMaskController::Instance().ShowWaitting(false);
}

void SceneMain::OnJoinRoomLobby(const platform::net::GameEvent&) {
    ExitAllMinigames();
    LoadingMaskController::Instance().ShowWaitting(false);
}

// The mask comes down on failure too, or the player would stay stuck behind it; the mini games are
// left as they are.
void SceneMain::OnJoinRoomLobbyError(const platform::net::GameEvent& evt) {
    Config::Log("Join The Lobby failed: " + evt.GetText("errorMessage"), true);
    LoadingMaskController::Instance().ShowWaitting(false);
}

void SceneMain::ShareLinkFacebook() {
    if (Config::__LINK_SHARE_ANDROID__.empty()) return;
    auto& facebook = platform::services::SocialLogin::Current();
    if (!facebook.IsInitialized()) return;
    platform::Ref<SceneMain> self = this;
    facebook.ShareLink(Config::__LINK_SHARE_ANDROID__, "", "",
                       [self](const platform::services::ShareResult& result) {
                           if (self) self->ShareCallback(result);
                       });
}

void SceneMain::ShareCallback(const platform::services::ShareResult& result) {
    if (result.cancelled || !result.error.empty()) {
        SystemDialogController::Instance().ShowSysDialog(
            "Chia sẻ game mỗi ngày để nhận được Vàng và Kim Cương!", 3);
        return;
    }
    if (!result.postId.empty()) return;
    ParamObject data;
    data.PutUtfString("link_share", Config::__LINK_SHARE_ANDROID__);
    Connector::Instance().SendMessage("lobby.share_link_success", data, std::nullopt, false);
}

platform::Routine SceneMain::JoinMiniGameAuto() {
    co_await platform::Wait(3);
    const auto games = MiniGames();
    const int pick = platform::Random::Range(0, static_cast<int>(games.size()));
    // Checked after the wait, since the player may have left the lobby in those 3 s.
    if (m_GameState != __LOBBY__) co_return;
    ButtonMiniGamesController::Instance().Open(games[static_cast<size_t>(pick)].game);
}

// Config::__GAME_ID__ must already name the game of this room, as it alone decides which table is
// built. The lobby is destroyed first.
void SceneMain::GotoGamePlay(const platform::net::RoomHandle& room) {
    AudioManager::Instance().PlayBGMusic("bg_lobby");
    LobbyController::Instance().Destroy();
    if (const TableGame* table = PlayableTableOf(Config::__GAME_ID__)) table->init(room);
    ExitAllMinigames();
}

void SceneMain::BackToLogin() {
    auto& connector = Connector::Instance();
    if (connector.IsConnected()) connector.Disconnect(false);
    // Emptied before LoadingController builds its screen under this panel; the other way round,
    // the new screen would be deleted with the old ones.
    if (platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform()) {
        platform::DestroyChildren(panel);
    }
    LoadingController::Instance().Init();
    m_GameState = __LOADING__;
    SystemDialogController::Instance().Init();
    LoadingMaskController::Instance().Init();
    // Only the flags are cleared here, unlike in ExitAllMinigames, as the panels went with the UI
    // panel's children above.
    for (const MiniGameEntry& game : MiniGames()) *game.openFlag = false;
    Config::__TURN_ON_MINI_VQMM__ = false;
}

void SceneMain::ExitAllMinigames() {
    // Runs for open and closed games alike, so each destroy has to cope with a game that was not
    // built. The flag falls first, so code run by destroy already sees the game as closed.
    for (const MiniGameEntry& game : MiniGames()) {
        *game.openFlag = false;
        game.destroy();
    }
    Config::__TURN_ON_MINI_VQMM__ = false;
}

platform::Routine SceneMain::DelayAction(float dTime, Action callback) {
    return HubRoutines::DelayAction(dTime, std::move(callback));
}

void SceneMain::StartInnerRoutine(platform::Routine e) {
    StartRoutine(std::move(e));
}

platform::Routine SceneMain::ShowEffectMoneyLabel(platform::Ref<platform::ui::Label> moneyLabel,
                                                  int64_t money_old, int64_t money_change,
                                                  float dTime, std::string addChar) {
    return CountMoneyUp(std::move(moneyLabel), money_old, money_change, dTime, std::move(addChar),
                        false);
}

platform::Routine SceneMain::ShowEffectMoneyLabel2(platform::Ref<platform::ui::Label> moneyLabel,
                                                   int64_t money_old, int64_t money_change,
                                                   float dTime, std::string,
                                                   std::string spaceChar) {
    return CountMoneyUp(std::move(moneyLabel), money_old, money_change, dTime, std::move(spaceChar),
                        true);
}

void SceneMain::MoveToPos(platform::Transform* traf, platform::Vector3 to, float dTime,
                          Action callback) {
    StartFlight(traf, to, 0, dTime, platform::ui::TweenRemoval::AfterCallbacks,
                std::move(callback));
}

void SceneMain::MoveToPosDealCard(platform::Transform* traf, platform::Vector3 to, float dTime,
                                  float durationTime, Action callback) {
    // Here dTime is the delay, not the flight time: with dTime 0.2 and durationTime 0.5 the card
    // rests 0.2 s, flies 0.5 s and lands after 0.7 s. The tween is removed before the callback,
    // which can then start another flight without the finished one still attached.
    StartFlight(traf, to, dTime, durationTime, platform::ui::TweenRemoval::BeforeCallbacks,
                std::move(callback));
}

void SceneMain::StartFlight(platform::Transform* traf, platform::Vector3 to, float delay,
                            float duration, platform::ui::TweenRemoval removal, Action callback) {
    // The callback is dropped on this path and on the inactive one below, so a caller must not
    // hang a step on it that has to happen.
    if (traf == nullptr || traf->IsDestroyed()) return;
    // An inactive object is only placed: its tween would never run.
    if (!traf->gameObject()->activeSelf()) {
        traf->localPosition = to;
        return;
    }
    auto* tween = traf->gameObject()->AddComponent<platform::ui::TweenPosition>();
    tween->from = traf->localPosition;
    tween->to = to;
    tween->delay = delay;
    tween->duration = duration;
    tween->removeOnFinished = removal;
    if (callback) tween->AddOnFinished(std::move(callback));
}

void SceneMain::UpdateMoneyCrossMultiGame(int64_t money) {
    Config::__MONEY__ = money;
    // The queued item carries no amount, so the balance has to be in Config before whoever takes
    // the item reads it.
    Connector::QueueResponse("update_money_now");
}
