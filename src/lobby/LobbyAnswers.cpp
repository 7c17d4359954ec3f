// The lobby's answer table and the answers about the account, its balances and its services.
#include "lobby/LobbyController.h"

#include "core/Config.h"
#include "core/FadeAlpha.h"
#include "core/TaiXiuSessionSummary.h"
#include "core/UtilsFunction.h"
#include "lobby/LobbyShared.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;
using namespace lobby;

namespace {

// A service counts as open only on a Vietnamese address of a reviewed build.
bool ServiceOpen(int flag) {
    // The flag must be exactly 1 and both Config conditions must hold as well. A flag of 1 on an
    // address where __IS_IP_VN__ is false gives false, as does a flag of 2 anywhere.
    return flag == 1 && Config::__IS_IP_VN__ && Config::__PASS_UPDATE__ == 1;
}

}  // namespace

// ---- Answers ----

const ResponseTable<LobbyController>& LobbyController::Answers() {
    using LC = LobbyController;
    // Built once, on the first call, and shared by every LobbyController: the entries are member
    // pointers, so the table holds no instance, and Dispatch gets the controller to call. Update
    // also takes its poll filter from this table, so a new server command needs its entry here
    // besides its handler.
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
        {"get_user_message", &LC::OnUserMessage},
        {"get_admin_message", &LC::OnAdminMessage},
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

// Update calls this for each polled answer, but only while the screen exists; once an earlier
// answer has destroyed the screen, its callback returns false without coming here. The result goes
// back to the poll unchanged.
bool LobbyController::UpdateResponse(const std::string& extCmd, const ParamObject& extParams) {
    return Answers().Dispatch(*this, extCmd, extParams);
}

// The list of games is fixed in the template.
void LobbyController::OnGameView(const ParamObject&) {}

// The list goes into Config first because LoadTopRich is given no arguments.
void LobbyController::OnTopRich(const ParamObject& extParams) {
    Config::__TOP_RICH__ = extParams.GetParamArray("top");
    LoadTopRich();
}

// The parameters are ignored: the new balance must already be in Config when this command is
// handled. OnShareLinkSuccess keeps to that order, writing __MONEY__ and then queueing the
// command, so only the label is left to redraw.
void LobbyController::OnUpdateMoneyNow(const ParamObject&) {
    ShowMoney();
}

void LobbyController::OnUpdateDiamondNow(const ParamObject&) {
    ShowDiamond();
}

// Nothing is redrawn here: EmailNotReadController reads the count from Config once a frame and
// shows or hides the badge by itself.
void LobbyController::OnNewMessage(const ParamObject& extParams) {
    Config::__NUMBER_EMAIL_NOT_READ__ = extParams.GetInt("number_not_read");
}

// Writes the same count as OnNewMessage, but from another key and read as a long. Whichever of the
// two answers is handled last decides what the badge shows.
void LobbyController::OnMessageTitle(const ParamObject& extParams) {
    Config::__NUMBER_EMAIL_NOT_READ__ = extParams.GetLong("number_message_not_read");
}

// Declined while the Tài Xỉu panel is open: the summary is then the panel's.
bool LobbyController::OnTaiXiuFinishMatch(const ParamObject& extParams) {
    return TaiXiuSessionSummary::Handle(extParams, static_cast<bool>(m_ScreenObject),
                                        [this] { ShowMoney(); });
}

void LobbyController::OnRegisterName(const ParamObject&) {
    Fade(kNickBoard, 1);
}

// Takes over only the balances the answer carries. With new_money 5000 and no new_diamond, gold
// becomes 5000 and the diamonds keep their value and label. The numbers are totals that replace
// the old balance, not amounts to add. Callers come here only after a successful answer.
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

// The three flags are stored before the buttons are looked up, so Config is current even if the
// template lacks a button.
void LobbyController::OnCardController(const ParamObject& extParams) {
    Config::__OPEN_EXCHANGE_CARD__ = extParams.GetInt("open_exchange_card");
    Config::__OPEN_RECHARGE_CARD__ = extParams.GetInt("open_recharge_card");
    Config::__OPEN_CK__ = extParams.GetInt("open_chuyenkhoan");
    if (GameObject* exchange = Child(kCardExchangeButton)) {
        const bool open = ServiceOpen(Config::__OPEN_EXCHANGE_CARD__);
        exchange->SetActive(open);
        // The exchange and top-up buttons get their click handlers here, and only when open, since
        // Init leaves them unbound. The transfer button is bound in Init, so below only its
        // visibility changes.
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
        // Leaving here keeps an inactive account's data out of Config and sends no request for the
        // gift offers.
        return;
    }
    // Config must be filled before SetUserInfo runs, because that method reads the avatar link,
    // nickname, balances and id from there and gets no parameters.
    Config::__MONEY__ = extParams.GetLong("money");
    Config::__DIAMOND__ = extParams.GetLong("diamond");
    Config::__NICK_NAME__ = extParams.GetUtfString("nick_name");
    Config::__AVATAR_LINK__ = extParams.GetUtfString("avatar");
    Config::__USER_ID__ = extParams.GetInt("user_id");
    Config::__MONEY_PER_SPEAKER_ALL_SERVER__ = extParams.GetInt("money_per_speaker_all_server");
    SetUserInfo();
    // The answer, get_gift_info, fills the fee table in OnGiftInfo. The card exchange board
    // depends on it: MuaTheOnClick does not open the board while the table has no entry for id 11.
    SendToZone("lobby.get_gift_info", ParamObject{});
}

void LobbyController::OnRequestAds(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        auto& ads = AdsController::Instance();
        // Set before the video is started, so the handler is in place however soon the video ends.
        // Assigning replaces the previous handler, so repeated requests do not pile up callbacks.
        ads.OnVideoFinished = [this](VIDEO_TYPE videoType) { OnVideoFinished(videoType); };
        ads.ShowRewardVideo();
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
}

// A refusal changes neither the waiting time nor the balances; the server's message is shown in
// both cases.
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
        // Both balances are new totals and are read without a ContainsKey check, unlike in
        // ShowNewBalance, so a successful answer has to carry both keys.
        Config::__MONEY__ = extParams.GetLong("money");
        Config::__DIAMOND__ = extParams.GetLong("diamond");
        ShowMoney();
        ShowDiamond();
        Toast(extParams.GetUtfString("message"), 5);
    } else {
        Toast(extParams.GetUtfString("message"), 3);
    }
}

// Each answer replaces the whole offer table and puts the card currency back to type 1 with its
// chip sprite, whatever was chosen before.
void LobbyController::OnGiftInfo(const ParamObject& extParams) {
    Config::__TYPE_DOI_CARD__ = 1;
    if (GameObject* currency = Child(kCardCurrencySprite))
        if (auto* sprite = currency->GetComponent<platform::ui::Sprite>())
            sprite->spriteName = "chip";
    // Cleared first so that offers missing from the new answer disappear. If the answer has no
    // info array, count is 0 and the table stays empty, which keeps the exchange board from
    // opening.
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
    // OkMuaTheOnClick raised the mask when it sent the request. It has to come down on refusal as
    // well as on success, or the lobby would stay covered.
    ShowMask(false);
}

void LobbyController::OnShareLinkSuccess(const ParamObject& extParams) {
    if (extParams.GetBool("success")) {
        if (extParams.ContainsKey("money")) {
            Config::__MONEY__ = extParams.GetLong("money");
            // The label is not redrawn directly: the queued command comes back through the answer
            // table and reaches OnUpdateMoneyNow, which reads the value stored just above. The
            // diamonds below take the same path.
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
    // A link of five characters or fewer, the empty one included, counts as no picture, the same
    // limit as in SetUserInfo. The link is the one already in Config; this answer's parameters
    // supply only the success flag.
    if (Config::__AVATAR_LINK__.size() > 5) {
        auto& utils = UtilsFunction::Instance();
        utils.LoadSpriteImageFromUrl(Config::__AVATAR_LINK__, Child(kAvatarPicture));
        utils.LoadSpriteImageFromUrl(Config::__AVATAR_LINK__, Child(kProfileAvatar));
    }
}

void LobbyController::OnRechargeCard(const ParamObject& extParams) {
    ShowBalanceAnswer(extParams, "Nạp thẻ thành công!");
}

void LobbyController::OnTransactionMoneyUser(const ParamObject& extParams) {
    ShowBalanceAnswer(extParams, "Giao dịch thành công thành công!");
}

// The common ending of the top-up and transfer answers. The success text is the caller's own,
// while a refusal shows the server's text from "reason"; the gift and advert answers use "message"
// instead.
void LobbyController::ShowBalanceAnswer(const ParamObject& extParams, const char* success) {
    if (extParams.GetBool("is_success")) {
        Toast(success, 3);
        ShowNewBalance(extParams);
    } else {
        Toast(extParams.GetUtfString("reason"), 3);
    }
}
