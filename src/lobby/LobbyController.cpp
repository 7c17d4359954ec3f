#include "lobby/LobbyController.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "account/LoginType.h"
#include "core/AudioManager.h"
#include "core/BoardButtonController.h"
#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/FormatMoney.h"
#include "core/GameID.h"
#include "core/LoadingMaskController.h"
#include "core/ResourceManager.h"
#include "core/SceneMain.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "lobby/TaiXiuSessionSummary.h"
#include "minigames/ButtonMiniGamesController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/services/Browser.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchArea.h"

using platform::GameObject;
using platform::Transform;
using platform::net::GameEvent;
using platform::net::ParamArray;
using platform::net::ParamObject;

namespace {

void Toast(const std::string& message, float seconds) {
    SystemDialogController::Instance().ShowSysDialog(message, seconds);
}

void ShowMask(bool active) {
    LoadingMaskController::Instance().ShowWaitting(active);
}

std::string Money(int64_t value, std::string_view wedge = ".") {
    return FormatMoney::Instance().formatAddChar(value, wedge);
}

std::string Shorter(int64_t value) {
    return FormatMoney::Instance().formatShorter(value);
}

void SendToZone(const std::string& cmd, const ParamObject& data) {
    Connector::Instance().SendMessage(cmd, data, std::nullopt, false);
}

// The lobby writes these names into objects itself; anything else reads as none.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The table-game tiles by name, with the game each one chooses.
const int* TableTileGame(const std::string& name) {
    static const std::pair<const char*, const int*> tiles[] = {
        {"TLDL", &GameID::__TLDL__},         {"SAM", &GameID::__SAM__},
        {"TLMN", &GameID::__TLMN__},         {"BA_CAY", &GameID::__BA_CAY__},
        {"LIENG", &GameID::__LIENG__},       {"POKER", &GameID::__POKER__},
        {"PHOM", &GameID::__PHOM__},         {"XOC_DIA", &GameID::__XOC_DIA__},
        {"MAU_BINH", &GameID::__MAU_BINH__}, {"XI_TO", &GameID::__XI_TO__}};
    for (const auto& [tile, gameId] : tiles)
        if (name == tile) return gameId;
    return nullptr;
}

// The mini-game tiles open the mini games through the menu's own entries.
using MenuEntry = void (ButtonMiniGamesController::*)(GameObject*);
MenuEntry MiniGameTileEntry(const std::string& name) {
    static const std::pair<const char*, MenuEntry> tiles[] = {
        {"SLOT", &ButtonMiniGamesController::BtSlotmachineOnClick},
        {"TAI_XIU", &ButtonMiniGamesController::BtTaiXiuOnClick},
        {"MINI_POKER", &ButtonMiniGamesController::BtMiniPokerOnClick},
        {"BAU_CUA", &ButtonMiniGamesController::BtBauCuaOnClick}};
    for (const auto& [tile, entry] : tiles)
        if (name == tile) return entry;
    return nullptr;
}

bool IsPlayableTable(int gameId) {
    return gameId == GameID::__TLDL__ || gameId == GameID::__TLMN__ || gameId == GameID::__SAM__ ||
           gameId == GameID::__BA_CAY__ || gameId == GameID::__POKER__ ||
           gameId == GameID::__XOC_DIA__;
}

// A service counts as open only on a Vietnamese address of a reviewed build.
bool ServiceOpen(int flag) {
    return flag == 1 && Config::__IS_IP_VN__ && Config::__PASS_UPDATE__ == 1;
}

// "wins / games (rate%)". The counts are summed in 64 bits so that no server value can
// overflow; a total of 0 or less (only possible with negative counts) reads as no games.
std::string ResultsText(int win, int lose, int draw) {
    const int64_t total = int64_t{win} + int64_t{lose} + int64_t{draw};
    if (win < 1 || total <= 0) return "0 / 0 (0%)";
    const int64_t rate = int64_t{win} * 100 / total;
    return std::to_string(win) + " / " + std::to_string(total) + " (" + std::to_string(rate) + "%)";
}

}  // namespace

// ---- Screen ----

void LobbyController::ShowMoney() {
    SetLabel(kGoldLabel, Money(Config::__MONEY__));
}

void LobbyController::ShowDiamond() {
    SetLabel(kDiamondLabel, Money(Config::__DIAMOND__));
}

void LobbyController::Init(int type) {
    Destroy();
    if (Build(TemplatePath("Lobby", "LobbyPanel")) == nullptr) return;

    const bool main = type == 0;
    SetActive(kGameList, main);
    SetActive(kRoomList, !main);
    mLobbyState = main ? __LOBBY_MAIN__ : __LOBBY_CHOICE_ROOM__;

    Bind(kAvatarButton, &LobbyController::AvatarOnClick);
    BindChildren(kGameTiles, &LobbyController::ChooseGame);
    Bind(kBackButton, &LobbyController::BackChoiceRoomOnClick);
    Bind(kSettingButton, &LobbyController::SettingOnClick);
    Bind(kDksdButton, &LobbyController::DksdOnClick);
    Bind(kRefreshButton, &LobbyController::RefeshRoomOnClick);
    Bind(kInviteOk, &LobbyController::OkInviteOnClick);
    Bind(kAdsGiftButton, &LobbyController::FreeGiftAdsOnClick);
    Bind(kShareButton, &LobbyController::BtShareOnClick);
    Bind(kFanpageButton, &LobbyController::BtFanpageOnClick);
    Bind(kGoldLabel, &LobbyController::AddGoldOnClick);
    Bind(kDiamondLabel, &LobbyController::AddGoldOnClick);
    Bind(kTransferButton, &LobbyController::BtChuyenKhoanOnClick);
    BindChildren(kPackRows, &LobbyController::PurchaseOnClick);

    SetUserInfo();

    Bind(kMailButton, &LobbyController::EmailOnClick);
    Bind("4.4.0", &LobbyController::BtTinNhanOnClick);
    Bind("4.4.1", &LobbyController::BtTinHeThongOnClick);
    Bind("4.4.2.2.0", &LobbyController::CloseEmailContentOnClick);
    Bind(kGiftCodeButton, &LobbyController::GiftCodeOnClick);
    Bind(kSpeakerButton, &LobbyController::LoaLonOnClick);
    Bind(kGiftCodeSend, &LobbyController::SendGiftCodeOnClick);
    Bind(kSpeakerSend, &LobbyController::SendLoaLonOnClick);
    Bind("4.7.2", &LobbyController::OKPopupOnClick);
    Bind("4.7.3", &LobbyController::ClosePopupOnClick);
    Bind(kNickOk, &LobbyController::OkChangeNickNameOnClick);
    Bind("4.9.0", &LobbyController::ChonNhaMangOnClick);
    BindChildren("4.9.0.1", &LobbyController::SelectNhaMangOnClick);
    Bind("4.9.1", &LobbyController::ChonMenhGiaOnClick);
    BindChildren("4.9.1.1", &LobbyController::SelectMenhGiaOnClick);
    Bind("4.9.3", &LobbyController::OkMuaTheOnClick);

    cardIndex = 2;
    cardValueIndex = 1;
    cardId = 11;

    Bind(kChangePasswordButton, &LobbyController::ChangePasswordkOnClick);
    Bind(kPasswordOk, &LobbyController::OkChangePasswordkOnClick);
}

void LobbyController::SetUserInfo() {
    if (!m_ScreenObject) return;
    if (Config::__AVATAR_LINK__.size() > 5)
        UtilsFunction::Instance().LoadSpriteImageFromUrl(Config::__AVATAR_LINK__,
                                                         Child(kAvatarPicture));
    SetLabel(kNickLabel, Config::__NICK_NAME__);
    ShowMoney();
    ShowDiamond();
    SetLabel(kIdLabel, "ID: " + std::to_string(Config::__USER_ID__));
    // The store's pack rows are written with the store.
}

void LobbyController::Update(float) {
    if (!m_ScreenObject) return;
    Connector::PollResponse(Answers().Filter(),
                            [this](const std::string& cmd, const ParamObject& params) {
                                // The screen may go while an answer is handled.
                                return m_ScreenObject && UpdateResponse(cmd, params);
                            });
}

void LobbyController::Destroy() {
    CancelRows(roomRows);
    CancelRows(richRows);
    DestroyScreen();
}

void LobbyController::ClearGridChild(Transform* grid) {
    // Every child goes, listed or not: a hidden one left detached would float in the
    // scene as a root of its own.
    ClearChild(grid);
}

void LobbyController::ClearChild(Transform* trf) {
    if (trf == nullptr || trf->IsDestroyed()) return;
    platform::DestroyChildren(trf);
}

// ---- Staggered rows ----

void LobbyController::CancelRows(StaggeredRows& rows) {
    StopSteps(rows.steps);
    // Last first: each row is then its grid's last child, taken off without a shift.
    for (auto row = rows.rows.rbegin(); row != rows.rows.rend(); ++row)
        if (*row) platform::Destroy(row->Get());
    rows = {};
}

void LobbyController::AddRowLater(StaggeredRows& rows, GameObject* row, const char* gridPath,
                                  size_t index) {
    platform::Ref<GameObject> pending = row;
    rows.rows.push_back(pending);
    const auto handle = Delay(static_cast<float>(index) * kRowInterval, [this, pending, gridPath] {
        if (!m_ScreenObject || !pending) return;
        GameObject* gridObject = Child(gridPath);
        if (gridObject == nullptr) return;
        Transform* t = pending->transform();
        if (auto* grid = gridObject->GetComponent<platform::ui::Grid>())
            grid->AddChild(t);
        else
            t->SetParent(gridObject->transform(), false);
        t->localScale = {1, 1, 1};
        pending->SetActive(true);
    });
    rows.steps.push_back(handle);
}

// ---- Game choice and room list ----

void LobbyController::ChooseGame(GameObject* go) {
    AudioManager::Instance().PlaySound("Button_Click");
    const std::string name = go ? go->name() : std::string();
    if (const int* gameId = TableTileGame(name)) {
        Config::__GAME_ID__ = *gameId;
    } else if (const auto entry = MiniGameTileEntry(name)) {
        (ButtonMiniGamesController::Instance().*entry)(nullptr);
        return;
    } else if (name == "VQMM") {
        if (Config::__TURN_ON_MINI_VQMM__) return;
        Config::__TURN_ON_MINI_VQMM__ = true;
        SendToZone("lobby.get_wheel_spin_info", ParamObject{});
        return;
    }

    if (IsPlayableTable(Config::__GAME_ID__)) {
        ParamObject data;
        data.PutInt("game_id", Config::__GAME_ID__);
        SendToZone("lobby.get_full_list_table", data);
        ShowMask(true);
    } else {
        Toast("Comming soon!", 3);
    }
}

void LobbyController::OnFullListTable(const ParamObject& extParams) {
    mLobbyState = __LOBBY_CHOICE_ROOM__;
    SetLabel(kRoomTitle, "Game " + GameID::GetGameName(Config::__GAME_ID__));
    Config::__MONEY__ = extParams.GetLong("money");
    SetLabel(kNickLabel, Config::__NICK_NAME__);
    ShowMoney();

    mList_rooms = extParams.GetParamArray("list_rooms");
    // Rows of an earlier answer that have not joined the grid yet must not mix in.
    CancelRows(roomRows);
    if (GameObject* grid = Child(kRoomGrid)) ClearGridChild(grid->transform());
    SetActive(kGameList, false);
    SetActive(kRoomList, true);

    GameObject* rowTemplate = Child(kRoomRowTemplate);
    const size_t count = mList_rooms ? mList_rooms->Size() : 0;
    for (size_t i = 0; i < count && rowTemplate; ++i) {
        const auto room = mList_rooms->GetParamObject(i);
        if (!room) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) break;
        const int maxPlayer = room->GetInt("max_player");
        const int players = room->GetInt("number_players");
        const std::string number = std::to_string(i + 1);
        SetLabelOn(ChildOf(row, "0"), number);
        SetLabelOn(ChildOf(row, "1"), Shorter(room->GetInt("table_fee")));
        SetLabelOn(ChildOf(row, "2"), Shorter(room->GetInt("min_join_money")));
        SetLabelOn(ChildOf(row, "3"), std::to_string(players) + "/" + std::to_string(maxPlayer));
        if (GameObject* bar = ChildOf(row, "4")) {
            // A table without seats shows an empty bar.
            const float fill =
                maxPlayer > 0 ? static_cast<float>(players) / static_cast<float>(maxPlayer) : 0;
            bar->transform()->localScale = {fill, 1, 1};
        }
        row->SetName(room->GetUtfString("room_name"));
        if (GameObject* seats = ChildOf(row, "6.0")) seats->SetName(std::to_string(maxPlayer));
        if (GameObject* index = ChildOf(row, "6.1")) index->SetName(number);
        platform::ui::EventListener::Get(row)->onClick = [this](GameObject* go) {
            JoinGameOnclick(go);
        };
        AddRowLater(roomRows, row, kRoomGrid, i);
    }

    if (GameObject* bar = Child(kRoomSlider))
        if (auto* slider = bar->GetComponent<platform::ui::Slider>()) slider->SetValue(0);
    ShowMask(false);
}

void LobbyController::JoinGameOnclick(GameObject* go) {
    if (go == nullptr) return;
    roomName = go->name();
    if (GameObject* seats = ChildOf(go, "6.0"))
        if (const auto value = ParseInt(seats->name())) Config::__MAX_PLAYER__ = *value;
    if (GameObject* index = ChildOf(go, "6.1"))
        if (const auto value = ParseInt(index->name())) Config::__TABLE_INDEX__ = *value;
    JoinTableRoom();
}

void LobbyController::JoinTableRoom() {
    auto& connector = Connector::Instance();
    connector.OnJoinRoomCallback = [this](const GameEvent& e) { OnJoinRoom(e); };
    connector.OnJoinRoomErrorCallback = [this](const GameEvent& e) { OnJoinRoomError(e); };
    connector.JoinRoom(roomName, std::nullopt, false);
    ShowMask(true);
}

void LobbyController::OnJoinRoom(const GameEvent& evt) {
    if (const auto room = evt.GetRoom("room"); room && SceneMain::Instance)
        SceneMain::Instance->GotoGamePlay(*room);
    ShowMask(false);
}

void LobbyController::OnJoinRoomError(const GameEvent&) {
    ShowMask(false);
}

void LobbyController::BackChoiceRoomOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    if (mLobbyState == __LOBBY_CHOICE_ROOM__) {
        mLobbyState = __LOBBY_MAIN__;
        SetActive(kGameList, true);
        SetActive(kRoomList, false);
        CancelRows(roomRows);
        if (GameObject* grid = Child(kRoomGrid)) ClearGridChild(grid->transform());
    } else {
        Config::__IS_AUTO_LOGIN__ = false;
        if (SceneMain::Instance) SceneMain::Instance->BackToLogin();
    }
}

void LobbyController::RefeshRoomOnClick(GameObject*) {
    ParamObject data;
    data.PutInt("game_id", Config::__GAME_ID__);
    SendToZone("lobby.get_full_list_table", data);
}

// ---- Invitations ----

void LobbyController::OnGameInvite(const ParamObject& extParams) {
    if (extParams.GetInt("game_id") != Config::__GAME_ID__ ||
        mLobbyState != __LOBBY_CHOICE_ROOM__ || !mList_rooms)
        return;
    const int title = extParams.GetInt("title");
    for (size_t i = 0; i < mList_rooms->Size(); ++i) {
        const auto room = mList_rooms->GetParamObject(i);
        if (!room || room->GetInt("title") != title) continue;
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
    roomName = roomInviteData->GetUtfString("room_name");
    Config::__MAX_PLAYER__ = roomInviteData->GetInt("max_player");
    Config::__TABLE_INDEX__ = roomInviteData->GetInt("index_room");
    JoinTableRoom();
}

// ---- Richest players ----

void LobbyController::LoadTopRich() {
    CancelRows(richRows);
    if (GameObject* grid = Child(kRichGrid)) ClearGridChild(grid->transform());
    GameObject* rowTemplate = Child(kRichRowTemplate);
    const auto& top = Config::__TOP_RICH__;
    const size_t count = top ? top->Size() : 0;
    static constexpr const char* kPlaces[] = {"1st", "2nd", "3rd"};
    for (size_t i = 0; i < count && rowTemplate; ++i) {
        const auto entry = top->GetParamObject(i);
        if (!entry) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        if (row == nullptr) break;
        GameObject* place = ChildOf(row, i < 3 ? "0.0" : "0.1");
        SetLabelOn(place, i < 3 ? kPlaces[i] : std::to_string(i + 1));
        if (place) place->SetActive(true);
        UtilsFunction::Instance().LoadSpriteImageFromUrl(entry->GetUtfString("avatar"),
                                                         ChildOf(row, "1"));
        SetLabelOn(ChildOf(row, "2"), entry->GetUtfString("fb_name"));
        SetLabelOn(ChildOf(row, "3"), Money(entry->GetLong("money"), " "));
        AddRowLater(richRows, row, kRichGrid, i);
    }
}

// ---- Answers ----

const ResponseTable<LobbyController>& LobbyController::Answers() {
    using LC = LobbyController;
    static const ResponseTable<LobbyController> table{{
        {"card_cotroller", &LC::OnCardController},
        {"user_info", &LC::OnUserInfo},
        {"game_view", &LC::OnGameView},
        {"get_full_list_table", &LC::OnFullListTable},
        {"game_invite", &LC::OnGameInvite},
        {"top_rich", &LC::OnTopRich},
        {"update_money_now", &LC::OnUpdateMoneyNow},
        {"update_diamond_now", &LC::OnUpdateDiamondNow},
        {"new_message", &LC::OnNewMessage},
        {"message_title", &LC::OnMessageTitle},
        {"purchase_iap", &LC::OnPurchaseIap},
        {"minigame_taixiu_finish_match", &LC::OnTaiXiuFinishMatch},
        {"request_ads", &LC::OnRequestAds},
        {"get_gift_by_ads", &LC::OnGiftByAds},
        {"get_user_message", &LC::OnMailList},
        {"get_admin_message", &LC::OnMailList},
        {"get_gift_code", &LC::OnGiftCode},
        {"pop_up", &LC::OnPopUp},
        {"change_nick", &LC::OnChangeNick},
        {"register_name", &LC::OnRegisterName},
        {"get_gift_info", &LC::OnGiftInfo},
        {"exchange_gift", &LC::OnExchangeGift},
        {"share_link_success", &LC::OnShareLinkSuccess},
        {"get_user_statistic", &LC::OnUserStatistic},
        {"change_pass", &LC::OnChangePass},
        {"change_avatar", &LC::OnChangeAvatar},
        {"recharge_card", &LC::OnRechargeCard},
        {"transaction_money_user", &LC::OnTransactionMoneyUser},
    }};
    return table;
}

bool LobbyController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

// The list of games is fixed in the template.
void LobbyController::OnGameView(const ParamObject&) {}

void LobbyController::OnTopRich(const ParamObject& extParams) {
    Config::__TOP_RICH__ = extParams.GetParamArray("top");
    LoadTopRich();
}

void LobbyController::OnUpdateMoneyNow(const ParamObject&) {
    ShowMoney();
}

void LobbyController::OnUpdateDiamondNow(const ParamObject&) {
    ShowDiamond();
}

void LobbyController::OnNewMessage(const ParamObject& extParams) {
    Config::__NUMBER_EMAIL_NOT_READ__ = extParams.GetInt("number_not_read");
}

void LobbyController::OnMessageTitle(const ParamObject& extParams) {
    Config::__NUMBER_EMAIL_NOT_READ__ = extParams.GetLong("number_message_not_read");
}

// Declined while the Tài Xỉu panel is open: the summary is then the panel's.
bool LobbyController::OnTaiXiuFinishMatch(const ParamObject& extParams) {
    return TaiXiuSessionSummary::Handle(extParams, static_cast<bool>(m_ScreenObject),
                                        [this] { ShowMoney(); });
}

// The mail lists are filled with the mail board.
void LobbyController::OnMailList(const ParamObject&) {}

void LobbyController::OnRegisterName(const ParamObject&) {
    Fade(kNickBoard, 1);
}

void LobbyController::ShowNewBalance(const ParamObject& extParams) {
    if (extParams.ContainsKey("new_money")) {
        Config::__MONEY__ = extParams.GetLong("new_money");
        ShowMoney();
    }
    if (extParams.ContainsKey("new_diamond")) {
        Config::__DIAMOND__ = extParams.GetLong("new_diamond");
        ShowDiamond();
    }
}

void LobbyController::OnCardController(const ParamObject& extParams) {
    Config::__OPEN_EXCHANGE_CARD__ = extParams.GetInt("open_exchange_card");
    Config::__OPEN_RECHARGE_CARD__ = extParams.GetInt("open_recharge_card");
    Config::__OPEN_CK__ = extParams.GetInt("open_chuyenkhoan");
    if (GameObject* exchange = Child(kCardExchangeButton)) {
        const bool open = ServiceOpen(Config::__OPEN_EXCHANGE_CARD__);
        exchange->SetActive(open);
        if (open) Bind(kCardExchangeButton, &LobbyController::MuaTheOnClick);
    }
    if (GameObject* topUp = Child(kTopUpButton)) {
        const bool open = ServiceOpen(Config::__OPEN_RECHARGE_CARD__);
        topUp->SetActive(open);
        if (open) Bind(kTopUpButton, &LobbyController::BtNapTheOnClick);
    }
    if (GameObject* transfer = Child(kTransferButton))
        transfer->SetActive(ServiceOpen(Config::__OPEN_CK__));
    Config::__IAP_AMOUND__ = extParams.GetIntArray("iap_amount");
    Config::__IAP_MONEY__ = extParams.GetIntArray("iap_money");
    Config::__IAP_BONUS__ = extParams.GetIntArray("iap_bonus");
}

void LobbyController::OnUserInfo(const ParamObject& extParams) {
    if (extParams.GetInt("is_active") == 0) {
        // The coming lost connection opens the disconnect dialog.
        Connector::Instance().Disconnect(true);
        return;
    }
    Config::__MONEY__ = extParams.GetLong("money");
    Config::__DIAMOND__ = extParams.GetLong("diamond");
    Config::__NICK_NAME__ = extParams.GetUtfString("nick_name");
    Config::__AVATAR_LINK__ = extParams.GetUtfString("avatar");
    Config::__USER_ID__ = extParams.GetInt("user_id");
    Config::__MONEY_PER_SPEAKER_ALL_SERVER__ = extParams.GetInt("money_per_speaker_all_server");
    SetUserInfo();
    SendToZone("lobby.get_gift_info", ParamObject{});
}

void LobbyController::OnPurchaseIap(const ParamObject& extParams) {
    if (extParams.GetBool("is_success")) Config::__MONEY__ = extParams.GetLong("money");
    ShowMoney();
    Toast(extParams.GetUtfString("message"), 3);
}

void LobbyController::OnRequestAds(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        auto& ads = AdsController::Instance();
        ads.OnVideoFinished = [this](VIDEO_TYPE videoType) { OnVideoFinished(videoType); };
        ads.ShowRewardVideo();
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
}

void LobbyController::OnGiftByAds(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        Config::__WAIT_TIME_ADS__ = static_cast<float>(extParams.GetInt("time_wait_ads"));
        Config::__MONEY__ = extParams.GetLong("money");
        Config::__DIAMOND__ = extParams.GetLong("diamond");
        ShowMoney();
        ShowDiamond();
    }
    Toast(extParams.GetUtfString("message"), 5);
}

void LobbyController::OnGiftCode(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        Config::__MONEY__ = extParams.GetLong("money");
        Config::__DIAMOND__ = extParams.GetLong("diamond");
        ShowMoney();
        ShowDiamond();
        Toast(extParams.GetUtfString("message"), 5);
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
}

void LobbyController::OnPopUp(const ParamObject& extParams) {
    list_popup = extParams.GetParamArray("list_popup");
    Delay(0.5f, [this] { ShowPopup(); });
}

void LobbyController::OnGiftInfo(const ParamObject& extParams) {
    Config::__TYPE_DOI_CARD__ = 1;
    if (GameObject* currency = Child(kCardCurrencySprite))
        if (auto* sprite = currency->GetComponent<platform::ui::Sprite>())
            sprite->spriteName = "chip";
    Config::__GIFT_INFO__.clear();
    const auto info = extParams.GetParamArray("info");
    const size_t count = info ? info->Size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto entry = info->GetParamObject(i);
        // A repeated id keeps its first fee.
        if (entry) Config::__GIFT_INFO__.emplace(entry->GetInt("id"), entry->GetLong("fee"));
    }
}

void LobbyController::OnExchangeGift(const ParamObject& extParams) {
    if (extParams.GetBool("is_success")) ShowNewBalance(extParams);
    Toast(extParams.GetUtfString("message"), 3);
    ShowMask(false);
}

void LobbyController::OnShareLinkSuccess(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        if (extParams.ContainsKey("money")) {
            Config::__MONEY__ = extParams.GetLong("money");
            Connector::QueueResponse("update_money_now");
        }
        if (extParams.ContainsKey("diamond")) {
            Config::__DIAMOND__ = extParams.GetLong("diamond");
            Connector::QueueResponse("update_diamond_now");
        }
    }
    Toast(extParams.GetUtfString("message"), 5);
}

void LobbyController::OnChangePass(const ParamObject& extParams) {
    if (extParams.GetBool("is_success"))
        Toast("Thay đổi mật khẩu thành công!", 3);
    else
        Toast(extParams.GetUtfString("reason"), 3);
}

void LobbyController::OnChangeAvatar(const ParamObject& extParams) {
    if (!extParams.GetBool("is_success")) return;
    Toast("Thay đổi avatar thành công!", 3);
    if (Config::__AVATAR_LINK__.size() > 5) {
        auto& utils = UtilsFunction::Instance();
        utils.LoadSpriteImageFromUrl(Config::__AVATAR_LINK__, Child(kAvatarPicture));
        utils.LoadSpriteImageFromUrl(Config::__AVATAR_LINK__, Child(kProfileAvatar));
    }
}

void LobbyController::OnRechargeCard(const ParamObject& extParams) {
    if (extParams.GetBool("is_success")) {
        Toast("Nạp thẻ thành công!", 3);
        ShowNewBalance(extParams);
    } else {
        Toast(extParams.GetUtfString("reason"), 3);
    }
}

void LobbyController::OnTransactionMoneyUser(const ParamObject& extParams) {
    if (extParams.GetBool("is_success")) {
        Toast("Giao dịch thành công thành công!", 3);
        ShowNewBalance(extParams);
    } else {
        Toast(extParams.GetUtfString("reason"), 3);
    }
}

// ---- Profile and settings ----

void LobbyController::AvatarOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    ParamObject data;
    data.PutUtfString("user_name", Config::__USER_NAME__);
    SendToZone("lobby.get_user_statistic", data);
}

void LobbyController::SettingOnClick(GameObject*) {
    Fade(kSettingBoard, 1);
}

void LobbyController::OnUserStatistic(const ParamObject& extParams) {
    UtilsFunction::Instance().LoadSpriteImageFromUrl(extParams.GetUtfString("avatar"),
                                                     Child(kProfileAvatar));
    SetLabel(kProfileNick, extParams.GetUtfString("nick_name"));
    SetLabel(kProfileMoney, Money(extParams.GetLong("money"), " "));
    SetLabel(kProfileId, extParams.GetUtfString("user_name") == Config::__USER_NAME__
                             ? "(ID: " + std::to_string(extParams.GetInt("user_id")) + ")"
                             : std::string());

    GameObject* rows = Child(kProfileRows);
    GameObject* slots = Child(kProfileSlots);
    GameObject* rowTemplate = Child(kProfileRowTemplate);
    if (rows) ClearChild(rows->transform());
    const auto statistic = extParams.GetParamArray("statistic");
    const size_t slotCount = slots ? static_cast<size_t>(slots->transform()->childCount()) : 0;
    const size_t count = std::min(slotCount, statistic ? statistic->Size() : size_t{0});
    for (size_t i = 0; i < count && rows && rowTemplate; ++i) {
        // Each entry keeps its own slot: one without a row (no icon, or not an object)
        // leaves that slot empty.
        const auto entry = statistic->GetParamObject(i);
        if (!entry) continue;
        const std::string icon = GameID::GetGameIConSpriteName(entry->GetInt("game_id"));
        if (icon.empty()) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, rows->transform());
        if (row == nullptr) break;
        if (GameObject* iconObject = ChildOf(row, "0"))
            if (auto* sprite = iconObject->GetComponent<platform::ui::Sprite>())
                sprite->spriteName = icon;
        SetLabelOn(ChildOf(row, "1"), std::to_string(entry->GetInt("level")));
        const int percent = entry->GetInt("level_percent");
        if (GameObject* bar = ChildOf(row, "1.0"); bar && percent >= 0 && percent <= 100)
            bar->transform()->localScale = {static_cast<float>(percent) / 100.0f, 1, 1};
        const int win = entry->GetInt("win");
        const int lose = entry->GetInt("lose");
        const int draw = entry->GetInt("draw");
        SetLabelOn(ChildOf(row, "2"), ResultsText(win, lose, draw));
        SetLabelOn(ChildOf(row, "3"), std::to_string(draw));
        SetLabelOn(ChildOf(row, "4"), std::to_string(lose));
        Transform* t = row->transform();
        t->localPosition = slots->transform()->GetChild(static_cast<int>(i))->localPosition;
        t->localScale = {1, 1, 1};
        row->SetActive(true);
    }

    AudioManager::Instance().PlaySound("Button_Click");
    if (GameObject* changePassword = Child(kChangePasswordButton))
        changePassword->SetActive(Config::__LOGIN_TYPE__ == __LOGIN_NORMAL__);
    EnableBoard(kProfileClose, true);
}

// ---- Account services ----

void LobbyController::DksdOnClick(GameObject*) {
    GameObject* text = Child(kDksdText);
    if (auto* label = text ? text->GetComponent<platform::ui::Label>() : nullptr) {
        label->SetText(Config::__DKSD_TEXT__);
        // The touch area covers the whole printed text, so that all of it scrolls.
        const float height = label->printedSize().y + 10;
        if (auto* area = text->GetComponent<platform::ui::TouchArea>()) {
            area->size = {824, height};
            area->center = {412, -height / 2};
        }
    }
    EnableBoard(kDksdClose, true);
}

void LobbyController::GiftCodeOnClick(GameObject*) {
    EnableBoard(kGiftCodeBoard, true);
}

void LobbyController::SendGiftCodeOnClick(GameObject*) {
    const std::string code = InputValue(kGiftCodeInput);
    if (code.empty()) {
        Toast("Bạn chưa nhập mã nhận quà!", 3);
        return;
    }
    ParamObject data;
    data.PutUtfString("gift_code", code);
    SendToZone("lobby.get_gift_code", data);
    ClearInput(kGiftCodeInput);
    EnableBoard(kGiftCodeBoard, false);
}

void LobbyController::LoaLonOnClick(GameObject*) {
    EnableBoard(kSpeakerBoard, true);
    const int fee = Config::__MONEY_PER_SPEAKER_ALL_SERVER__;
    SetLabel(kSpeakerFee,
             fee > 0 ? "Phí sử dụng Loa lớn là:  [ffff00ff]" + Money(fee) + "[-]" : std::string());
}

void LobbyController::SendLoaLonOnClick(GameObject*) {
    const std::string message = InputValue(kSpeakerInput);
    if (message.empty()) {
        Toast("Vui lòng nhập nội dung Loa lớn", 3);
        return;
    }
    ParamObject data;
    data.PutUtfString("message", message);
    SendToZone("lobby.speaker_all_server", data);
    ClearInput(kSpeakerInput);
    EnableBoard(kSpeakerBoard, false);
}

void LobbyController::OkChangeNickNameOnClick(GameObject*) {
    const std::string nick = InputValue(kNickInput);
    if (nick.empty()) {
        Toast("Bạn chưa nhập tên nick!", 3);
        return;
    }
    ParamObject data;
    data.PutUtfString("new_nick", nick);
    SendToZone("lobby.change_nick", data);
    ShowMask(true);
    ClearInput(kNickInput);
}

void LobbyController::OnChangeNick(const ParamObject& extParams) {
    if (extParams.GetBool("is_success")) {
        Config::__NICK_NAME__ = extParams.GetUtfString("new_nick");
        SetLabel(kNickLabel, Config::__NICK_NAME__);
        Fade(kNickBoard, 0);
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
    ShowMask(false);
}

void LobbyController::ChangePasswordkOnClick(GameObject*) {
    EnableBoard(kProfileClose, false);
    EnableBoard(kPasswordBoard, true);
}

void LobbyController::OkChangePasswordkOnClick(GameObject*) {
    const std::string current = InputValue(kPasswordCurrent);
    const std::string password = InputValue(kPasswordNew);
    const std::string confirmation = InputValue(kPasswordConfirm);
    if (current.empty()) {
        Toast("Bạn chưa nhập mật khẩu hiện tại!", 3);
        return;
    }
    // Characters, not bytes: a password may hold Vietnamese letters.
    if (platform::ui::Utf8Length(password) < 6) {
        Toast("Độ dài mật khẩu phải có ít nhất 6 ký tự !", 3);
        return;
    }
    if (password != confirmation) {
        Toast("Nhập lại mật khẩu chưa chính xác!", 3);
        return;
    }
    EnableBoard(kPasswordBoard, false);
    ParamObject data;
    data.PutUtfString("old_password", current);
    data.PutUtfString("new_password", password);
    SendToZone("lobby.change_pass", data);
}

void LobbyController::BtShareOnClick(GameObject*) {
    if (SceneMain::Instance) SceneMain::Instance->ShareLinkFacebook();
}

void LobbyController::BtFanpageOnClick(GameObject*) {
    if (Config::__LINK_FANPAGE__.empty()) return;
    platform::services::Browser::Current().OpenUrl(Config::__LINK_FANPAGE__);
}

// ---- Boards that come with their own screens ----

void LobbyController::FreeGiftAdsOnClick(GameObject*) {}
void LobbyController::AddGoldOnClick(GameObject*) {}
void LobbyController::BtChuyenKhoanOnClick(GameObject*) {}
void LobbyController::PurchaseOnClick(GameObject*) {}
void LobbyController::EmailOnClick(GameObject*) {}
void LobbyController::BtTinNhanOnClick(GameObject*) {}
void LobbyController::BtTinHeThongOnClick(GameObject*) {}
void LobbyController::CloseEmailContentOnClick(GameObject*) {}
void LobbyController::OKPopupOnClick(GameObject*) {}
void LobbyController::ClosePopupOnClick(GameObject*) {}
void LobbyController::ChonNhaMangOnClick(GameObject*) {}
void LobbyController::SelectNhaMangOnClick(GameObject*) {}
void LobbyController::ChonMenhGiaOnClick(GameObject*) {}
void LobbyController::SelectMenhGiaOnClick(GameObject*) {}
void LobbyController::OkMuaTheOnClick(GameObject*) {}
void LobbyController::MuaTheOnClick(GameObject*) {}
void LobbyController::BtNapTheOnClick(GameObject*) {}
void LobbyController::ShowPopup() {}
void LobbyController::OnVideoFinished(VIDEO_TYPE) {}
