// The lobby's handler of the server's answers and the client-made balance refreshes,
// through the running client against the loopback peer: what each answer stores, writes
// on the screen and toasts, and what stays in the queue for someone else.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DisconnectDialogController.h"
#include "core/LoadingMaskController.h"
#include "core/SceneMain.h"
#include "core/TaiXiuSessionSummary.h"
#include "core/UtilsFunction.h"
#include "lobby/AdsController.h"
#include "platform/services/Advertisements.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Texture.h"
#include "tests/lobby/LobbyFixture.h"

using namespace lobby_test;
using LC = LobbyController;

// Each test brings up the lobby with a known account, delivers an answer through the connector's
// queue and compares the stored Config values, the labels and the toast with what that answer
// should cause. Deliver is for answers the lobby must take, DeliverAndStay for those it must leave
// queued. Config, the controllers and the caches are shared by the whole program, so tests set the
// values they start from and put back what would leak into the next one. Labels are often
// overwritten first, since a label that already held the right text would prove nothing.
class LobbyAnswers : public lobby_test::LobbyFixture {
  protected:
    void TearDown() override {
        // Not reset by the hub's start, and the next test of the program must not inherit it.
        Config::__IS_IP_VN__ = false;
        LobbyFixture::TearDown();
    }

    // Writes a label directly, to tell later whether an answer wrote it again.
    static void Overwrite(const char* path, const std::string& text) {
        // A missing object and a missing label component both end as a null label, so the
        // assertion reports the path instead of the test crashing. It leaves only this helper, and
        // the calling test goes on.
        GameObject* object = L(path);
        auto* label = object ? object->GetComponent<platform::ui::Label>() : nullptr;
        ASSERT_NE(label, nullptr) << "no label at " << path;
        label->SetText(text);
    }
    // A missing object, a missing listener and an empty callback all count as not bound.
    static bool HasClickHandler(const char* path) {
        GameObject* object = L(path);
        auto* listener = object ? object->GetComponent<platform::ui::EventListener>() : nullptr;
        return listener && listener->onClick;
    }
    // Returns the shared pointer itself, so that callers can check for the very same picture and
    // not just an equal one.
    static std::shared_ptr<const platform::ui::Picture> PictureAt(const char* path) {
        GameObject* object = L(path);
        auto* texture = object ? object->GetComponent<platform::ui::Texture>() : nullptr;
        return texture ? texture->picture() : nullptr;
    }
};

namespace {

ParamObject Obj() {
    return ParamObject{};
}

}  // namespace

// ---- The command table ----

TEST_F(LobbyAnswers, EveryLobbyCommandIsTakenAndUnknownOnesStayQueued) {
    EnterLobbyWithInfo();
    // Queued first: the lobby must walk past them to the commands it takes.
    ASSERT_TRUE(DeliverAndStay("public_message", Obj()));
    ASSERT_TRUE(DeliverAndStay("some_table_answer", Obj()));

    // The system's list, in its order: the lobby's table holds exactly these.
    const std::vector<std::string_view> commands = {
        "card_cotroller", "user_info",       "game_view",          "get_full_list_table",
        "game_invite",    "top_rich",        "update_money_now",   "update_diamond_now",
        "new_message",    "message_title",   "purchase_iap",       "minigame_taixiu_finish_match",
        "request_ads",    "get_gift_by_ads", "get_user_message",   "get_admin_message",
        "get_gift_code",  "pop_up",          "change_nick",        "register_name",
        "get_gift_info",  "exchange_gift",   "share_link_success", "get_user_statistic",
        "change_pass",    "change_avatar",   "recharge_card",      "transaction_money_user"};
    // Order and content must both match, so a command added to the lobby's table has to be added
    // to this list as well.
    EXPECT_EQ(LC::Answers().Commands(), commands);
    // The answers whose empty form would do more than be taken.
    const std::map<std::string_view, ParamObject> params = {
        {"user_info", UserInfo()},
        {"game_view", Obj().PutIntArray("game", {1, 2})},
    };
    // Through the queue, so that the poll's filter and the dispatch are both tried.
    for (const std::string_view cmd : LC::Answers().Commands()) {
        SCOPED_TRACE(cmd);
        const auto given = params.find(cmd);
        EXPECT_TRUE(Deliver(std::string(cmd), given != params.end() ? given->second : Obj()))
            << cmd << " was not taken";
    }
    // A few more frames let the lobby poll past the two foreign answers again before they are
    // counted.
    client->Frames(5);
    EXPECT_EQ(Queued("public_message"), 1);
    EXPECT_EQ(Queued("some_table_answer"), 1);
    // This counts the whole queue, so a refresh that one of the handlers queued and nobody took
    // would show up here too.
    EXPECT_EQ(Connector::ExtReponse().size(), 2u) << "nothing else is left behind";
    EXPECT_TRUE(LobbyScreen()) << "the lobby is still up";
}

// ---- Account data ----

TEST_F(LobbyAnswers, UserInfoStoresTheAccountWritesTheTopBarAndAsksForTheGiftInfo) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(WaitSent("lobby.get_gift_info"));
    // Entering the lobby has already sent this request, so only a higher count proves that the
    // answer below caused another.
    const size_t asked = Sent("lobby.get_gift_info").size();

    // The gold is larger than a 32-bit integer can hold, so a narrowing on the way to Config or to
    // the label would change the digits.
    ParamObject info = UserInfo(9876543210LL, 1000000);
    info.PutUtfString("nick_name", "Trần Thị Bích");
    info.PutInt("user_id", 7);
    info.PutInt("money_per_speaker_all_server", 25000);
    info.PutInt("is_active", 2);  // anything but 0 is active
    ASSERT_TRUE(Deliver("user_info", info));

    EXPECT_EQ(Config::__MONEY__, 9876543210LL);
    EXPECT_EQ(Config::__DIAMOND__, 1000000);
    EXPECT_EQ(Config::__NICK_NAME__, "Trần Thị Bích");
    EXPECT_EQ(Config::__AVATAR_LINK__, "");
    EXPECT_EQ(Config::__USER_ID__, 7);
    EXPECT_EQ(Config::__MONEY_PER_SPEAKER_ALL_SERVER__, 25000);
    EXPECT_EQ(Text(LC::kGoldLabel), "9.876.543.210");
    EXPECT_EQ(Text(LC::kDiamondLabel), "1.000.000");
    EXPECT_EQ(Text(LC::kNickLabel), "Trần Thị Bích");
    EXPECT_EQ(Text(LC::kIdLabel), "ID: 7");

    ASSERT_TRUE(WaitSent("lobby.get_gift_info", asked + 1)) << "no gift info request";
    // The request made on entering comes earlier in the list; back() picks the one that this
    // answer caused.
    const auto request = Sent("lobby.get_gift_info").back();
    EXPECT_TRUE(request.Params().IsEmpty());
    EXPECT_EQ(request.Room(), std::nullopt) << "sent to the zone";
}

TEST_F(LobbyAnswers, AnInactiveAccountStoresNothingAndDropsTheConnectionWithTheDialog) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(WaitSent("lobby.get_gift_info"));
    const size_t asked = Sent("lobby.get_gift_info").size();
    // Emptied so that a dialog found later must have been opened by this answer.
    DisconnectDialogController::Instance().m_Object.Reset();
    // The handler itself must ask for the dialog.
    Connector::Instance().mIsShowDialogDisconnect = false;

    // The third argument is the inactive flag. The balances and the fields put below all differ
    // from the account's login values, so if any of them were stored, the checks after the
    // delivery would see it.
    ParamObject info = UserInfo(5, 6, 0);
    info.PutUtfString("nick_name", "Bị khoá");
    info.PutInt("user_id", 99);
    info.PutInt("money_per_speaker_all_server", 1);
    ASSERT_TRUE(Deliver("user_info", info));

    EXPECT_EQ(Config::__MONEY__, 1234567);
    EXPECT_EQ(Config::__DIAMOND__, 890);
    EXPECT_EQ(Config::__NICK_NAME__, "Minh Anh");
    EXPECT_EQ(Config::__USER_ID__, 100001);
    EXPECT_EQ(Config::__MONEY_PER_SPEAKER_ALL_SERVER__, 10000);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.234.567");
    EXPECT_EQ(Text(LC::kNickLabel), "Minh Anh");

    EXPECT_TRUE(Pump([&] {
        return static_cast<bool>(DisconnectDialogController::Instance().m_Object);
    })) << "the disconnect dialog did not open";
    EXPECT_TRUE(Pump([&] { return peer.OpenSessions() == 0; })) << "the connection stayed open";
    // Checked after the connection has closed, so that a request sent on the way there would
    // already have been counted.
    EXPECT_EQ(Sent("lobby.get_gift_info").size(), asked) << "no gift info for an inactive account";
}

// ---- Services and counters ----

TEST_F(LobbyAnswers, CardControllerOpensAServiceOnlyOnAVietnameseAddressOfAReviewedBuild) {
    EnterLobbyWithInfo();
    struct Case {
        const char* name;
        int exchange, recharge, transfer;
        bool vn;
        int passUpdate;
        bool exchangeShown, rechargeShown, transferShown;
    };
    // In order: each row starts from the buttons the row before left.
    const Case cases[] = {
        {"all open", 1, 1, 1, true, 1, true, true, true},
        {"build not reviewed", 1, 1, 1, true, 0, false, false, false},
        {"all open again", 1, 1, 1, true, 1, true, true, true},
        {"foreign address", 1, 1, 1, false, 1, false, false, false},
        {"each flag alone", 1, 0, 1, true, 1, true, false, true},
        {"only 1 opens", 2, 1, -1, true, 1, false, true, false},
        {"review flag other than 1", 1, 1, 1, true, 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values have to be in place before the delivery, because the handler decides on the
        // buttons when it takes the answer.
        Config::__IS_IP_VN__ = c.vn;
        Config::__PASS_UPDATE__ = c.passUpdate;
        ParamObject answer;
        answer.PutInt("open_exchange_card", c.exchange);
        answer.PutInt("open_recharge_card", c.recharge);
        answer.PutInt("open_chuyenkhoan", c.transfer);
        answer.PutIntArray("iap_amount", {22000, 45000});
        answer.PutIntArray("iap_money", {20000, 50000});
        answer.PutIntArray("iap_bonus", {0, 10});
        ASSERT_TRUE(Deliver("card_cotroller", answer));
        // The flags are stored as they came even when the buttons stay hidden: the foreign address
        // row stores 1, 1, 1 and shows none.
        EXPECT_EQ(Config::__OPEN_EXCHANGE_CARD__, c.exchange);
        EXPECT_EQ(Config::__OPEN_RECHARGE_CARD__, c.recharge);
        EXPECT_EQ(Config::__OPEN_CK__, c.transfer);
        EXPECT_EQ(Shown(LC::kCardExchangeButton), c.exchangeShown);
        EXPECT_EQ(Shown(LC::kTopUpButton), c.rechargeShown);
        EXPECT_EQ(Shown(LC::kTransferButton), c.transferShown);
        // Written as an implication, so the click handler is required only in the rows where the
        // button is shown.
        EXPECT_TRUE(!c.exchangeShown || HasClickHandler(LC::kCardExchangeButton)) << "not bound";
        EXPECT_TRUE(!c.rechargeShown || HasClickHandler(LC::kTopUpButton)) << "not bound";
    }
    EXPECT_EQ(Config::__IAP_AMOUND__, (std::vector<int>{22000, 45000}));
    EXPECT_EQ(Config::__IAP_MONEY__, (std::vector<int>{20000, 50000}));
    EXPECT_EQ(Config::__IAP_BONUS__, (std::vector<int>{0, 10}));
}

TEST_F(LobbyAnswers, BalanceRefreshesShowTheStoredValuesAndMailCountsAreStored) {
    EnterLobbyWithInfo();
    // Config is changed directly and the answers that follow are empty, so the new label text can
    // come only from the stored value. The gold again needs more than 32 bits.
    Config::__MONEY__ = 5000000000LL;
    Config::__DIAMOND__ = 0;
    ASSERT_TRUE(Deliver("update_money_now", Obj()));
    EXPECT_EQ(Text(LC::kGoldLabel), "5.000.000.000");
    // The diamond was changed to 0 above, but its label keeps the login value until its own
    // refresh arrives.
    EXPECT_EQ(Text(LC::kDiamondLabel), "890") << "each refresh writes its own label";
    ASSERT_TRUE(Deliver("update_diamond_now", Obj()));
    EXPECT_EQ(Text(LC::kDiamondLabel), "0");

    ASSERT_TRUE(Deliver("new_message", Obj().PutInt("number_not_read", 3)));
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, 3);
    ParamObject title;
    title.PutUtfString("admin_mesage", "Chào mừng");
    title.PutInt("steps", 2);
    title.PutUtfString("link_ad", "");
    // The count comes as a long here and as an int in "new_message"; both end in the same Config
    // value, and the later 12 replaces the 3.
    title.PutLong("number_message_not_read", 12);
    ASSERT_TRUE(Deliver("message_title", title));
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, 12);
}

// ---- Balances and toasts ----

TEST_F(LobbyAnswers, AnswersApplyTheirBalancesAndToastTheirTexts) {
    EnterLobbyWithInfo();
    // The balances are the values expected in Config afterwards, counted from the 1000 gold and 20
    // diamond set before each row. The seconds are not looked at when the toast is empty.
    struct Case {
        const char* name;
        const char* cmd;
        ParamObject params;
        std::string toast;  // empty: no toast
        float seconds;
        int64_t money, diamond;
        // What the labels show afterwards; "stale" when the answer does not write them.
        const char* gold;
        const char* diamondText;
    };
    // The commands do not agree on the name of their outcome flag: the advertisement and gift code
    // answers use "success", the others in this table "is_success". The default covers the larger
    // group.
    auto ok = [](const char* key = "is_success") { return Obj().PutBool(key, true); };
    auto fail = [](const char* key = "is_success") { return Obj().PutBool(key, false); };
    // Refused rows still carry balances, to show that these are ignored: the refused gift code
    // brings 101000 and 70, but 1000 and 20 remain. The failed purchase is the exception on the
    // screen, where the label is rewritten as "1.000" from the unchanged gold. Balances are set
    // and not added: the top-up brings money_recharge 100000 and new_money 101000, and 101000 is
    // stored. An exchange writes only the balance that its answer contains.
    const Case cases[] = {
        {"purchase", "purchase_iap",
         ok().PutLong("money", 50000).PutUtfString("message", "Mua thành công 49.000 Vàng"),
         "Mua thành công 49.000 Vàng", 3, 50000, 20, "50.000", "stale"},
        {"failed purchase still refreshes the gold", "purchase_iap",
         fail().PutLong("money", 50000).PutUtfString("message", "Giao dịch bị huỷ"),
         "Giao dịch bị huỷ", 3, 1000, 20, "1.000", "stale"},
        {"ads refused", "request_ads",
         fail("success").PutUtfString("message", "Bạn đã hết lượt xem quảng cáo hôm nay"),
         "Bạn đã hết lượt xem quảng cáo hôm nay", 3, 1000, 20, "stale", "stale"},
        {"ads gift", "get_gift_by_ads",
         ok("success")
             .PutInt("time_wait_ads", 300)
             .PutInt("money_change", 1000)
             .PutLong("money", 2000)
             .PutInt("diamond_change", 5)
             .PutLong("diamond", 25)
             .PutUtfString("message", "Bạn nhận được 1.000 Vàng"),
         "Bạn nhận được 1.000 Vàng", 5, 2000, 25, "2.000", "25"},
        {"ads gift refused", "get_gift_by_ads",
         fail("success")
             .PutLong("money", 2000)
             .PutLong("diamond", 25)
             .PutUtfString("message", "Chưa đến lúc nhận quà"),
         "Chưa đến lúc nhận quà", 5, 1000, 20, "stale", "stale"},
        {"gift code", "get_gift_code",
         ok("success")
             .PutLong("money", 101000)
             .PutLong("diamond", 70)
             .PutUtfString("message", "Nhập mã thành công"),
         "Nhập mã thành công", 5, 101000, 70, "101.000", "70"},
        {"gift code refused", "get_gift_code",
         fail("success")
             .PutLong("money", 101000)
             .PutLong("diamond", 70)
             .PutUtfString("message", "Mã quà tặng không đúng"),
         "Mã quà tặng không đúng", 3, 1000, 20, "stale", "stale"},
        {"exchange with gold only", "exchange_gift",
         ok().PutLong("new_money", 800).PutUtfString("message", "Đổi thưởng thành công"),
         "Đổi thưởng thành công", 3, 800, 20, "800", "stale"},
        {"exchange with diamond only", "exchange_gift",
         ok().PutLong("new_diamond", 3).PutUtfString("message", "Đổi kim cương thành công"),
         "Đổi kim cương thành công", 3, 1000, 3, "stale", "3"},
        {"exchange refused", "exchange_gift",
         fail()
             .PutLong("new_money", 800)
             .PutLong("new_diamond", 3)
             .PutUtfString("message", "Không đủ Vàng để đổi"),
         "Không đủ Vàng để đổi", 3, 1000, 20, "stale", "stale"},
        {"card top-up", "recharge_card",
         ok().PutLong("money_recharge", 100000)
             .PutLong("new_money", 101000)
             .PutLong("new_diamond", 21)
             .PutUtfString("reason", "không dùng"),
         "Nạp thẻ thành công!", 3, 101000, 21, "101.000", "21"},
        {"card top-up refused", "recharge_card",
         fail().PutLong("new_money", 101000).PutUtfString("reason", "Thẻ đã được sử dụng"),
         "Thẻ đã được sử dụng", 3, 1000, 20, "stale", "stale"},
        {"transfer", "transaction_money_user", ok().PutLong("new_money", 400),
         "Giao dịch thành công thành công!", 3, 400, 20, "400", "stale"},
        {"transfer refused", "transaction_money_user",
         fail().PutLong("new_money", 400).PutUtfString("reason", "Người nhận không tồn tại"),
         "Người nhận không tồn tại", 3, 1000, 20, "stale", "stale"},
        {"password", "change_pass", ok().PutUtfString("reason", "không dùng"),
         "Thay đổi mật khẩu thành công!", 3, 1000, 20, "stale", "stale"},
        {"password refused", "change_pass", fail().PutUtfString("reason", "Mật khẩu cũ không đúng"),
         "Mật khẩu cũ không đúng", 3, 1000, 20, "stale", "stale"},
        {"avatar", "change_avatar", ok(), "Thay đổi avatar thành công!", 3, 1000, 20, "stale",
         "stale"},
        {"avatar refused shows nothing", "change_avatar", fail(), "", 0, 1000, 20, "stale",
         "stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, so that no row depends on the balances an earlier one left.
        Config::__MONEY__ = 1000;
        Config::__DIAMOND__ = 20;
        // No answer writes this word, so finding it afterwards proves that the label was left
        // alone.
        Overwrite(LC::kGoldLabel, "stale");
        Overwrite(LC::kDiamondLabel, "stale");
        // Needed above all by the row that expects no toast, which would otherwise find the text
        // of the row before.
        ClearToast();
        ASSERT_TRUE(Deliver(c.cmd, c.params));
        if (c.toast.empty())
            ExpectNoToast();
        else
            ExpectToast(c.toast, c.seconds);
        EXPECT_EQ(Config::__MONEY__, c.money);
        EXPECT_EQ(Config::__DIAMOND__, c.diamond);
        EXPECT_EQ(Text(LC::kGoldLabel), c.gold);
        EXPECT_EQ(Text(LC::kDiamondLabel), c.diamondText);
    }
}

TEST_F(LobbyAnswers, ExchangeAnswersTakeTheWaitMaskAwayEitherWay) {
    EnterLobbyWithInfo();
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        // The mask is raised by hand, because no exchange is requested here that would raise it.
        LoadingMaskController::Instance().ShowWaitting(true);
        ASSERT_TRUE(MaskShown());
        // The answer has neither balances nor a message, so the mask must go away on the outcome
        // flag alone.
        ASSERT_TRUE(Deliver("exchange_gift", Obj().PutBool("is_success", success)));
        EXPECT_FALSE(MaskShown());
    }
}

TEST_F(LobbyAnswers, TheAdsGiftSetsTheWaitOnlyOnSuccessAndItsToastLastsFiveSeconds) {
    EnterLobbyWithInfo();
    // The hub counts the wait down to just below zero, where it rests.
    ASSERT_TRUE(Pump([] { return Config::__WAIT_TIME_ADS__ < 0; }));
    const float resting = Config::__WAIT_TIME_ADS__;
    ClearToast();
    // The refusal carries a wait and both balances, and none of them may be applied.
    ASSERT_TRUE(Deliver("get_gift_by_ads", Obj()
                                               .PutBool("success", false)
                                               .PutInt("time_wait_ads", 600)
                                               .PutLong("money", 1)
                                               .PutLong("diamond", 1)
                                               .PutUtfString("message", "Hãy thử lại sau")));
    EXPECT_EQ(Config::__WAIT_TIME_ADS__, resting);
    EXPECT_EQ(Config::__MONEY__, 1234567);
    EXPECT_EQ(Config::__DIAMOND__, 890);
    // 4.9 s and then 0.2 s more put the two checks on either side of the 5 s limit.
    client->Advance(4.9);
    EXPECT_TRUE(toast().mIsShow) << "the toast ended before its 5 s";
    EXPECT_EQ(ToastText(), "Hãy thử lại sau");
    client->Advance(0.2);
    EXPECT_FALSE(toast().mIsShow) << "the toast outlived its 5 s";

    ASSERT_TRUE(Deliver("get_gift_by_ads", Obj()
                                               .PutBool("success", true)
                                               .PutInt("time_wait_ads", 600)
                                               .PutLong("money", 1234568)
                                               .PutLong("diamond", 891)
                                               .PutUtfString("message", "Nhận quà thành công")));
    // The hub may take a few frames off the new wait before it is read, so a narrow range just
    // under 600 is accepted.
    EXPECT_GT(Config::__WAIT_TIME_ADS__, 599.9f);
    EXPECT_LE(Config::__WAIT_TIME_ADS__, 600.0f);
}

TEST_F(LobbyAnswers, AGrantedAdRequestHandsTheVideoOutcomeToTheLobby) {
    // A video that is still playing: no outcome yet.
    auto fake = std::make_unique<platform::services::FakeAdvertisements>();
    fake->holdAnswers = true;
    // The pointer is kept because the ownership moves to the service on the next line. It stays
    // valid until SetCurrent is given null at the end.
    auto* ads = fake.get();
    platform::services::Advertisements::SetCurrent(std::move(fake));
    EnterLobbyWithInfo();
    // Cleared after the lobby is up, so that a callback found below was set by the granted answer.
    AdsController::Instance().OnVideoFinished = nullptr;
    ClearToast();
    ASSERT_TRUE(Deliver("request_ads",
                        Obj().PutBool("success", true).PutUtfString("message", "không dùng")));
    EXPECT_TRUE(AdsController::Instance().OnVideoFinished) << "the outcome goes nowhere";
    EXPECT_EQ(ads->shown, std::vector<std::string>{"rewardedVideo"});
    // A grant carries a message as well, but only a refusal toasts it.
    ExpectNoToast();
    // Callback and service both belong to the whole program, so they are taken away before the
    // next test can meet them.
    AdsController::Instance().OnVideoFinished = nullptr;
    platform::services::Advertisements::SetCurrent(nullptr);
}

TEST_F(LobbyAnswers, GiftInfoReplacesTheFeesAndSwitchesTheExchangeBoardToChips) {
    EnterLobbyWithInfo();
    // The old type, the entry with id 99 and the "diamond" sprite all differ from the expected
    // result, so each change made by the answer can be seen.
    Config::__TYPE_DOI_CARD__ = 2;
    Config::__GIFT_INFO__ = {{99, 1}};
    GameObject* currency = L(LC::kCardCurrencySprite);
    ASSERT_NE(currency, nullptr);
    auto* sprite = currency->GetComponent<platform::ui::Sprite>();
    ASSERT_NE(sprite, nullptr) << "no sprite at " << LC::kCardCurrencySprite;
    sprite->spriteName = "diamond";

    ParamArray info;
    info.AddParamObject(Obj().PutInt("id", 11).PutLong("fee", 10000));
    info.AddParamObject(Obj().PutInt("id", 12).PutLong("fee", 5000000000LL));
    info.AddParamObject(Obj().PutInt("id", 11).PutLong("fee", 7));  // a repeated id
    ParamObject answer;
    answer.PutParamArray("info", std::move(info));
    ASSERT_TRUE(Deliver("get_gift_info", answer));

    EXPECT_EQ(Config::__TYPE_DOI_CARD__, 1);
    EXPECT_EQ(sprite->spriteName, "chip");
    // Entry 99 is gone, so the fees are replaced and not merged. For the repeated id 11 the first
    // fee, 10000, stays and the later 7 is dropped. The fee of id 12 needs 64 bits.
    EXPECT_EQ(Config::__GIFT_INFO__, (std::map<int, int64_t>{{11, 10000}, {12, 5000000000LL}}));
}

TEST_F(LobbyAnswers, ShareRewardsQueueARefreshForEachBalancePresent) {
    EnterLobbyWithInfo();
    struct Case {
        const char* name;
        ParamObject params;
        int moneyRefreshes, diamondRefreshes;
        int64_t money, diamond;
        // The labels once the refreshes were taken; "stale" when none wrote them.
        const char* gold;
        const char* diamondText;
    };
    // The presence of a key decides, not its value: with "gold only" the diamond stays at 20 and
    // no diamond refresh is queued. The row without success carries 9 and 9, which must change
    // neither the balances nor the queue.
    const Case cases[] = {
        {"both", Obj().PutBool("success", true).PutLong("money", 3000).PutLong("diamond", 40), 1, 1,
         3000, 40, "3.000", "40"},
        {"gold only", Obj().PutBool("success", true).PutLong("money", 3500), 1, 0, 3500, 20,
         "3.500", "stale"},
        {"diamond only", Obj().PutBool("success", true).PutLong("diamond", 45), 0, 1, 1000, 45,
         "stale", "45"},
        {"neither", Obj().PutBool("success", true), 0, 0, 1000, 20, "stale", "stale"},
        {"no success", Obj().PutBool("success", false).PutLong("money", 9).PutLong("diamond", 9), 0,
         0, 1000, 20, "stale", "stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config::__MONEY__ = 1000;
        Config::__DIAMOND__ = 20;
        Overwrite(LC::kGoldLabel, "stale");
        Overwrite(LC::kDiamondLabel, "stale");
        ClearToast();
        // The table is const, so the message is added to a copy. It contains the row's name, which
        // makes each toast different from the one before.
        ParamObject params = c.params;
        params.PutUtfString("message", std::string("Chia sẻ: ") + c.name);
        ASSERT_TRUE(Deliver("share_link_success", params));
        ExpectToast(std::string("Chia sẻ: ") + c.name, 5);
        // The balances are stored as soon as the answer is handled, while the labels wait for the
        // queued refreshes.
        EXPECT_EQ(Config::__MONEY__, c.money);
        EXPECT_EQ(Config::__DIAMOND__, c.diamond);
        // The refreshes are queued, not shown at once.
        EXPECT_EQ(Queued("update_money_now"), c.moneyRefreshes);
        // These counts hold only until the client polls again, so they are read before any further
        // frame is run.
        EXPECT_EQ(Queued("update_diamond_now"), c.diamondRefreshes);
        EXPECT_EQ(Text(LC::kGoldLabel), "stale");
        // True at once for the rows that queue nothing; in those the labels must still read
        // "stale" afterwards.
        ASSERT_TRUE(Pump([] {
            return Queued("update_money_now") == 0 && Queued("update_diamond_now") == 0;
        })) << "the refreshes were not taken";
        EXPECT_EQ(Text(LC::kGoldLabel), c.gold);
        EXPECT_EQ(Text(LC::kDiamondLabel), c.diamondText);
    }
}

TEST_F(LobbyAnswers, ANewAvatarIsLoadedIntoTheTopBarAndTheProfile) {
    EnterLobbyWithInfo();
    const std::string url = "http://127.0.0.1:9/answers_avatar.png";
    const auto picture =
        std::make_shared<const platform::ui::Picture>(1, 1, std::vector<uint8_t>{1, 2, 3, 255});
    // The picture is cached under the avatar's address before the answer comes, so the test can
    // later look for this same object in both places.
    UtilsFunction::__AVATAR_CACHE__.Add(url, picture);
    // The answer carries nothing but its outcome, so the address to load has to come from Config.
    Config::__AVATAR_LINK__ = url;

    ASSERT_TRUE(Deliver("change_avatar", Obj().PutBool("is_success", false)));
    // A load started by mistake gets a few frames to reach the screen before the check.
    client->Frames(3);
    EXPECT_NE(PictureAt(LC::kAvatarPicture), picture) << "a refused change loads nothing";

    ASSERT_TRUE(Deliver("change_avatar", Obj().PutBool("is_success", true)));
    EXPECT_TRUE(Pump([&] { return PictureAt(LC::kAvatarPicture) == picture; }))
        << "the top bar's avatar";
    EXPECT_TRUE(Pump([&] { return PictureAt(LC::kProfileAvatar) == picture; }))
        << "the profile's avatar";
    // The cache is shared by the program, so the test's picture is removed again.
    UtilsFunction::__AVATAR_CACHE__.Erase(url);
}

// ---- Tài Xỉu round summary ----

TEST(LobbyAnswersSummaryText, SumsUpReturnsAndLossesAndShowsNothingForAWinAlone) {
    struct Case {
        int64_t mw, mr, ml;
        // No value means that nothing is to be shown, which is different from an empty text.
        std::optional<std::string> text;
    };
    // Only amounts above zero get a part in the text, and there is a text only when the second or
    // the third amount is above zero: 15000 with -1 and 0 gives none, while -100 with 20000 as the
    // third gives the loss alone. Amounts are shortened, as 1500 to 1.5K and 3000000000 to 3B,
    // while 700 stays as it is. The space after the last part belongs to the text.
    const Case cases[] = {
        {15000, 0, 0, std::nullopt},
        {0, 0, 20000, "Kết quả phiên Tài Xỉu thua: 20K "},
        {15000, 5000, 0, "Kết quả phiên Tài Xỉu thắng: 15K trả lại: 5K "},
        {0, 1500, 0, "Kết quả phiên Tài Xỉu trả lại: 1.5K "},
        {1, 0, 1, "Kết quả phiên Tài Xỉu thắng: 1 thua: 1 "},
        {1000000, 2500, 3000000000LL, "Kết quả phiên Tài Xỉu thắng: 1M trả lại: 2.5K thua: 3B "},
        {0, 0, 0, std::nullopt},
        {-5, -3, -2, std::nullopt},
        {15000, -1, 0, std::nullopt},
        {-100, 0, 20000, "Kết quả phiên Tài Xỉu thua: 20K "},
        {0, 700, -700, "Kết quả phiên Tài Xỉu trả lại: 700 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mw << "/" << c.mr << "/" << c.ml);
        EXPECT_EQ(TaiXiuSessionSummary::SummaryText(c.mw, c.mr, c.ml), c.text);
    }
}

TEST_F(LobbyAnswers, TheTaiXiuRoundEndToastsAndSetsTheGoldWhileThePanelIsClosed) {
    EnterLobbyWithInfo();
    // The other fields keep fixed values; the tests vary the three amounts of the summary and the
    // gold that is stored afterwards.
    auto finish = [](int64_t mw, int64_t mr, int64_t ml, int64_t m) {
        ParamObject p;
        p.PutLong("tmb", 5);
        p.PutInt("t", 1);
        p.PutInt("bt", 0);
        p.PutLong("mw", mw);
        p.PutLong("mr", mr);
        p.PutLong("ml", ml);
        p.PutLong("m", m);
        return p;
    };
    ClearToast();
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", finish(0, 0, 20000, 980000)));
    ExpectToast("Kết quả phiên Tài Xỉu thua: 20K ", 3);
    EXPECT_EQ(Config::__MONEY__, 980000);
    EXPECT_EQ(Text(LC::kGoldLabel), "980.000");

    ClearToast();
    // A win alone gives no toast, but the gold must still move from 980000 to 995000.
    ASSERT_TRUE(Deliver("minigame_taixiu_finish_match", finish(15000, 0, 0, 995000)));
    ExpectNoToast();
    EXPECT_EQ(Config::__MONEY__, 995000);
    EXPECT_EQ(Text(LC::kGoldLabel), "995.000");

    // The panel is open (or being opened): the push is left for it.
    Config::__TURN_ON_TAI_XIU__ = true;
    ASSERT_TRUE(DeliverAndStay("minigame_taixiu_finish_match", finish(0, 100, 0, 1)));
    // Five frames show that the push is really left alone and not just taken late.
    client->Frames(5);
    EXPECT_EQ(Queued("minigame_taixiu_finish_match"), 1);
    EXPECT_EQ(Config::__MONEY__, 995000);
    EXPECT_EQ(Text(LC::kGoldLabel), "995.000");
    ExpectNoToast();
    Config::__TURN_ON_TAI_XIU__ = false;
    ASSERT_TRUE(Pump([] { return Queued("minigame_taixiu_finish_match") == 0; }))
        << "the lobby did not take the push once the panel closed";
    // The push that waited is applied in full once it is taken: the gold falls from 995.000 to its
    // 1, and the returned 100 is toasted.
    EXPECT_EQ(Text(LC::kGoldLabel), "1");
    ExpectToast("Kết quả phiên Tài Xỉu trả lại: 100 ", 3);
}

// ---- The refresh while a table is shown ----

TEST_F(LobbyAnswers, AGoldRefreshWaitsWhileATableIsShownAndIsTakenBackInTheLobby) {
    EnterLobbyWithInfo();
    SceneMain* hub = client->hub();
    // The state is set and the lobby destroyed by hand, which gives the hub the situation of a
    // table without joining one.
    hub->m_GameState = __GAME_PLAY__;
    lobby().Destroy();
    // The hub does not write a label here but queues a refresh, which has to wait until a lobby is
    // there to take it.
    hub->UpdateMoneyCrossMultiGame(4321000);
    ASSERT_EQ(Queued("update_money_now"), 1);
    client->Frames(10);
    EXPECT_EQ(Queued("update_money_now"), 1) << "taken while no lobby was shown";

    hub->GotoLobby(1, false);
    // Both conditions are needed, since the label can be read only when the new lobby is up and
    // has taken the refresh.
    ASSERT_TRUE(Pump([] { return LobbyScreen() && Queued("update_money_now") == 0; }))
        << "the lobby did not take the refresh";
    // The new lobby's label shows the gold given to the hub while no lobby existed, so the amount
    // was not lost in between.
    EXPECT_EQ(Text(LC::kGoldLabel), "4.321.000");
}
