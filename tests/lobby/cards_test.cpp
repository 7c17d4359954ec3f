// The phone-card boards and the transfer: a scratch-card top-up with each choice and each
// refusal, the exchange of balance for a card, and transfers of gold and diamonds with
// every check of the form.
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lobby/ChuyenKhoanController.h"
#include "lobby/RechargeCardController.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/MoneyFixture.h"

using namespace lobby_test;
using LC = LobbyController;

namespace {

// The top-up board's children.
constexpr const char* kTopUpClose = "4.12.1";
constexpr const char* kCarrier = "4.12.2";
// In both selectors of this board child 0 is the label with the current choice and child 1 the
// list that a tap opens.
constexpr const char* kCarrierLabel = "4.12.2.0";
constexpr const char* kCarrierList = "4.12.2.1";
constexpr const char* kValue = "4.12.3";
constexpr const char* kValueLabel = "4.12.3.0";
constexpr const char* kValueList = "4.12.3.1";
constexpr const char* kCode = "4.12.4";
constexpr const char* kSerial = "4.12.5";
constexpr const char* kTopUpOk = "4.12.6";
// Each rate is a child with the price at 0 and the gold at 1, so ".4.1" is the gold of the fifth
// rate.
constexpr const char* kRates = "4.12.7";
// The transfer board's children.
constexpr const char* kAccount = "4.13.2";
constexpr const char* kAccountLabel = "4.13.2.0";
constexpr const char* kAccountList = "4.13.2.1";
constexpr const char* kRecipient = "4.13.3";
constexpr const char* kAmount = "4.13.4";
constexpr const char* kMessage = "4.13.5";
constexpr const char* kTransferOk = "4.13.6";

// The list's item of that name: the lists' items stand for what their names say.
GameObject* ByName(GameObject* parent, const std::string& name) {
    // A missing parent leaves `t` null, the loop does not run and the result is null, as it is
    // when no child has the name. Only direct children are searched and the first match wins.
    platform::Transform* t = parent ? parent->transform() : nullptr;
    for (int i = 0; t && i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
    return nullptr;
}

// Adds what the boards share: entering with the services open, picking from a list by item name,
// and one shape of answer for the top-up and the transfer.
class LobbyCards : public MoneyFixture {
  protected:
    void EnterWithServices() {
        EnterLobbyWithInfo();
        OpenServices();
    }
    // Opens a list and picks its item with that name.
    void Pick(const char* selector, const char* list, const std::string& item) {
        // Going by the item's name keeps the tests independent of the order in the list. The list
        // has to be visible before the click and gone after it, so a selector that opens nothing
        // is reported here and not as a wrong label later.
        Tap(selector);
        ASSERT_TRUE(Shown(list)) << list << " did not open";
        ASSERT_TRUE(testing_support::Click(ByName(L(list), item))) << item;
        EXPECT_FALSE(Shown(list)) << "the list stays open";
    }
    static ParamObject Balances(bool success, const char* reason) {
        ParamObject answer;
        // A success carries the three balances and ignores `reason`; a refusal carries the reason
        // and no balances. The new gold and diamonds differ from what the lobby starts with, so an
        // update shows in the labels.
        answer.PutBool("is_success", success);
        if (success) {
            answer.PutLong("money_recharge", 50000);
            answer.PutLong("new_money", 2000000);
            answer.PutLong("new_diamond", 950);
        } else {
            answer.PutUtfString("reason", reason);
        }
        return answer;
    }
};

TEST_F(LobbyCards, TheTopUpBoardOpensOnItsFirstChoicesWithTheRates) {
    EnterWithServices();
    ASSERT_TRUE(Shown(LC::kTopUpButton));
    Open(LC::kTopUpButton, LC::kTopUpBoard);
    EXPECT_EQ(Text(kCarrierLabel), "Viettel");
    EXPECT_EQ(Text(kValueLabel), "Mệnh giá thẻ");
    // Price with dots and đ, gold with commas: the store board's separators swapped.
    EXPECT_EQ(Text(std::string(kRates) + ".0.0"), "6.000đ");
    // The factor is not the same throughout: 6.000 buys ten gold a đ, 100.000 buys twelve. The
    // second row checked would catch gold worked out from the first row's rate.
    EXPECT_EQ(Text(std::string(kRates) + ".0.1"), "60,000");
    EXPECT_EQ(Text(std::string(kRates) + ".4.0"), "100.000đ");
    EXPECT_EQ(Text(std::string(kRates) + ".4.1"), "1,200,000");

    // A choice made, the board closed and opened again: the face value is asked again.
    Tap(kValue);
    Tap(std::string(kValueList) + ".2");
    EXPECT_EQ(Text(kValueLabel), "50.000");
    Tap(kTopUpClose);
    // Long enough for the board to fade out; its alpha is compared with exactly 0, which it
    // reaches only at the end of the fade.
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kTopUpBoard), 0);
    Open(LC::kTopUpButton, LC::kTopUpBoard);
    EXPECT_EQ(Text(kValueLabel), "Mệnh giá thẻ");
}

TEST_F(LobbyCards, ATopUpSendsTheCardWithEachChoiceAndRefusesAShortCodeOrNoValue) {
    EnterWithServices();
    Open(LC::kTopUpButton, LC::kTopUpBoard);
    auto* topUp = L(LC::kTopUpBoard)->GetComponent<RechargeCardController>();
    ASSERT_NE(topUp, nullptr);

    struct Check {
        const char* code;
        const char* serial;
        bool value;
        const char* toast;
    };
    // Eight characters are too short for the code and for the serial, nine are enough. The third
    // row breaks both rules and still gets the toast about the card, so the lengths are checked
    // before the face value; the last row passes them and reaches that second check.
    const Check checks[] = {
        {"12345678", "123456789", true, "Mã thẻ hoặc seri không hợp lệ xin vui lòng thử lại!"},
        {"123456789", "12345678", true, "Mã thẻ hoặc seri không hợp lệ xin vui lòng thử lại!"},
        {"1234", "", false, "Mã thẻ hoặc seri không hợp lệ xin vui lòng thử lại!"},
        {"123456789", "987654321", false, "Bạn chưa chọn mệnh giá thẻ nạp!"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.toast);
        // Set directly instead of through the list, with 0 standing for no value chosen, so a row
        // can go back to "none" while the board stays open.
        topUp->mPriceTelcoType = c.value ? 20000 : 0;
        Fill(kCode, c.code);
        Fill(kSerial, c.serial);
        Send(kTopUpOk);
        ExpectToast(c.toast, 3);
    }
    // Looked at before any valid top-up is sent, so a request from one of the refused rows would
    // show here.
    EXPECT_TRUE(Sent("lobby.recharge_card").empty());
    Tap(kTopUpClose);
    client->Advance(0.3);

    struct Choice {
        const char* carrier;  // item name
        const char* carrierText;
        int telco;
        int price;
        const char* valueText;
    };
    // The carrier items are named by the number sent as `telco`, the value items by the plain
    // price, so 10000 finds the item whose label reads "10.000".
    const Choice choices[] = {{"0", "Viettel", 0, 10000, "10.000"},
                              {"1", "Vinaphone", 1, 100000, "100.000"},
                              {"2", "Mobifone", 2, 500000, "500.000"}};
    // A running total: sent requests stay on record, so each round waits for one more than the
    // last.
    size_t sent = 0;
    for (const auto& c : choices) {
        SCOPED_TRACE(c.carrierText);
        Open(LC::kTopUpButton, LC::kTopUpBoard);
        Tap(kCarrier);
        ASSERT_TRUE(testing_support::Click(ByName(L(kCarrierList), c.carrier)));
        EXPECT_FALSE(Shown(kCarrierList));
        EXPECT_EQ(Text(kCarrierLabel), c.carrierText);
        // The value is picked anew in each round because opening the board asks for it again, as
        // the test above shows.
        Tap(kValue);
        ASSERT_TRUE(testing_support::Click(ByName(L(kValueList), std::to_string(c.price))));
        EXPECT_EQ(Text(kValueLabel), c.valueText);
        // The last digit differs by carrier, from 51234567890120 to 51234567890122, so neither the
        // last request nor the search of the log can be satisfied by an earlier round's code.
        const std::string code = "5123456789012" + std::to_string(c.telco);
        Fill(kCode, code);
        Fill(kSerial, "SR0099887766");
        Send(kTopUpOk);
        ASSERT_TRUE(WaitSent("lobby.recharge_card", ++sent));
        const auto params = Sent("lobby.recharge_card").back().Params();
        EXPECT_EQ(params.Keys(),
                  (std::vector<std::string>{"card_code", "card_serial", "price", "telco"}));
        EXPECT_EQ(params.GetUtfString("card_code"), code);
        EXPECT_EQ(params.GetUtfString("card_serial"), "SR0099887766");
        EXPECT_EQ(params.GetInt("price"), c.price);
        EXPECT_EQ(params.GetInt("telco"), c.telco);
        // Both inputs are emptied once the card is sent, unlike the transfer's, which keep their
        // texts.
        EXPECT_EQ(LobbyInputText(kCode), "");
        EXPECT_EQ(LobbyInputText(kSerial), "");
        // The top-up does not block the lobby while it waits. The answers are delivered only after
        // the loop, and the next rounds open the board and send again before then.
        EXPECT_FALSE(MaskShown()) << "no wait mask";
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha(LC::kTopUpBoard), 0);
        // An empty result means that no log line holds the text. The search comes after the board
        // has closed, so lines written on sending and on closing are covered.
        EXPECT_EQ(LogLineWith(code), "") << "a card code reached the log";
        EXPECT_EQ(LogLineWith("SR0099887766"), "") << "a serial reached the log";
    }

    // The refusal comes first, while the gold is still the starting 1.234.567, which shows that a
    // refusal changes no balance.
    ASSERT_TRUE(Deliver("recharge_card", Balances(false, "Thẻ đã được sử dụng")));
    ExpectToast("Thẻ đã được sử dụng", 3);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.234.567");
    ASSERT_TRUE(Deliver("recharge_card", Balances(true, "")));
    ExpectToast("Nạp thẻ thành công!", 3);
    EXPECT_EQ(Text(LC::kGoldLabel), "2.000.000");
    EXPECT_EQ(Text(LC::kDiamondLabel), "950");
}

// An open list covers none of the top-up board's inputs and buttons, so a tap on the code
// input while a list is open types into it; and no list is still open when a board opens
// again, after it was closed with a list open or after its card was sent.
TEST_F(LobbyCards, OpenListsCoverNoInputAndCloseWithTheirBoard) {
    EnterWithServices();
    ParamArray info;
    info.AddParamObject(Obj().PutInt("id", 11).PutLong("fee", 24000));
    ASSERT_TRUE(Deliver("get_gift_info", Obj().PutParamArray("info", std::move(info))));

    using Box = std::array<float, 4>;  // left, right, bottom, top
    const auto box = [](const std::string& path) {
        const GameObject* o = L(path);
        const auto* sprite = o ? o->GetComponent<platform::ui::Sprite>() : nullptr;
        if (!sprite) return Box{};
        const platform::Vector3 at = o->transform()->position();
        return Box{at.x - sprite->width() / 2.0f, at.x + sprite->width() / 2.0f,
                   at.y - sprite->height() / 2.0f, at.y + sprite->height() / 2.0f};
    };
    const auto apart = [](const Box& a, const Box& b) {
        return a[1] <= b[0] || b[1] <= a[0] || a[3] <= b[2] || b[3] <= a[2];
    };
    struct Board {
        const char* button;
        const char* board;
        const char* close;
        std::vector<std::pair<const char*, const char*>> lists;  // selector, list
        std::vector<const char*> controls;
    };
    const Board boards[] = {
        {LC::kTopUpButton,
         LC::kTopUpBoard,
         kTopUpClose,
         {{kCarrier, kCarrierList}, {kValue, kValueList}},
         {kCode, kSerial, kTopUpOk}},
        {LC::kCardExchangeButton,
         "4.9",
         LC::kCardClose,
         {{LC::kCardCarrier, LC::kCardCarrierList}, {LC::kCardValue, LC::kCardValueList}},
         {LC::kCardOk}},
    };
    for (const Board& b : boards) {
        Open(b.button, b.board);
        for (const auto& [selector, list] : b.lists) {
            SCOPED_TRACE(list);
            Tap(selector);
            ASSERT_TRUE(Shown(list));
            for (int i = 0; i < L(list)->transform()->childCount(); ++i)
                for (const char* control : b.controls)
                    EXPECT_TRUE(
                        apart(box(std::string(list) + "." + std::to_string(i)), box(control)))
                        << "item " << i << " covers " << control;
            if (b.board == std::string(LC::kTopUpBoard)) {
                Fill(kCode, "123456789012");
                EXPECT_EQ(Text(kValueLabel), "Mệnh giá thẻ") << "the tap picked a value";
            }
            Tap(selector);
            ASSERT_FALSE(Shown(list));
        }
        Tap(b.close);
        client->Advance(0.3);
    }

    struct Case {
        const char* name;
        const char* button;
        std::string board;
        const char* selector;
        const char* list;
        std::function<void()> leave;  // what ends the board with the list open
    };
    const Case cases[] = {
        {"top-up closed", LC::kTopUpButton, LC::kTopUpBoard, kValue, kValueList,
         [this] { Tap(kTopUpClose); }},
        {"top-up sent", LC::kTopUpButton, LC::kTopUpBoard, kCarrier, kCarrierList,
         [this] {
             L(LC::kTopUpBoard)->GetComponent<RechargeCardController>()->mPriceTelcoType = 20000;
             Fill(kCode, "123456789012");
             Fill(kSerial, "987654321098");
             Tap(kCarrier);
             Send(kTopUpOk);
         }},
        {"exchange closed", LC::kCardExchangeButton, "4.9", LC::kCardValue, LC::kCardValueList,
         [this] { Tap(LC::kCardClose); }},
        {"exchange sent", LC::kCardExchangeButton, "4.9", LC::kCardCarrier, LC::kCardCarrierList,
         [this] {
             Tap(LC::kCardOk);
             ASSERT_TRUE(WaitSent("lobby.exchange_gift"));
             EXPECT_FALSE(Shown(LC::kCardCarrierList)) << "open after the exchange";
             ASSERT_TRUE(Deliver("exchange_gift", Obj().PutBool("is_success", false)));
             Tap(LC::kCardClose);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.button, c.board);
        Tap(c.selector);
        ASSERT_TRUE(Shown(c.list));
        c.leave();
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha(c.board), 0);
        Open(c.button, c.board);
        EXPECT_FALSE(Shown(c.list)) << "the list is open again";
        Tap(c.selector);
        EXPECT_TRUE(Shown(c.list)) << "the first tap opens it";
        Tap(c.selector);
        if (c.board == "4.9")
            Tap(LC::kCardClose);
        else
            Tap(kTopUpClose);
        client->Advance(0.3);
    }
}

TEST_F(LobbyCards, TheExchangeOpensOnViettel20000AndSendsTheCardPicked) {
    EnterWithServices();
    // Without an offer for Viettel 20.000 the board stays closed.
    Config::__GIFT_INFO__.clear();
    // A plain tap, since here the board is expected not to open.
    Tap(LC::kCardExchangeButton);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha("4.9"), 0);

    // Judging by the labels below, 11 and 12 are the first carrier's 20.000 and 50.000 and 2 is
    // the third carrier's 50.000. The second carrier's 50.000 would be 7, which is left out so
    // that a choice without an offer can be tried.
    ParamArray info;
    info.AddParamObject(Obj().PutInt("id", 11).PutLong("fee", 24000));
    info.AddParamObject(Obj().PutInt("id", 12).PutLong("fee", 60000));
    info.AddParamObject(Obj().PutInt("id", 2).PutLong("fee", 58000));
    ASSERT_TRUE(Deliver("get_gift_info", Obj().PutParamArray("info", std::move(info))));
    Open(LC::kCardExchangeButton, "4.9");
    EXPECT_EQ(Text(LC::kCardCarrierLabel), "Viettel");
    EXPECT_EQ(Text(LC::kCardValueLabel), "20.000");
    EXPECT_EQ(Text(LC::kCardFee), "24.000");

    Pick(LC::kCardValue, LC::kCardValueList, "50K");
    EXPECT_EQ(lobby().cardId, 12);
    EXPECT_EQ(Text(LC::kCardValueLabel), "50.000");
    EXPECT_EQ(Text(LC::kCardFee), "60.000");
    // Vinaphone 50.000 is not on offer: the labels stay.
    Pick(LC::kCardCarrier, LC::kCardCarrierList, "vina");
    // The id follows the choice even without an offer, while carrier, value and fee still show the
    // last card that had one.
    EXPECT_EQ(lobby().cardId, 7);
    EXPECT_EQ(Text(LC::kCardCarrierLabel), "Viettel");
    EXPECT_EQ(Text(LC::kCardFee), "60.000");
    // Only the carrier is picked here. The value of 50.000 outlives the choice without an offer,
    // so the two together give id 2, and its fee of 58.000 replaces the 60.000.
    Pick(LC::kCardCarrier, LC::kCardCarrierList, "mobi");
    EXPECT_EQ(lobby().cardId, 2);
    EXPECT_EQ(Text(LC::kCardCarrierLabel), "Mobifone");
    EXPECT_EQ(Text(LC::kCardFee), "58.000");

    Tap(LC::kCardOk);
    ASSERT_TRUE(WaitSent("lobby.exchange_gift"));
    EXPECT_EQ(Sent("lobby.exchange_gift").back().Params().GetInt("id"), 2);
    // Unlike the top-up, the exchange covers the lobby until its answer arrives; the mask is
    // checked again after the delivery.
    EXPECT_TRUE(MaskShown());
    // The new balance is the starting gold less the fee, 1234567 - 58000 = 1176567. The client
    // shows the figure it is sent, and the toast is the answer's own message.
    ASSERT_TRUE(Deliver("exchange_gift", Obj()
                                             .PutBool("is_success", true)
                                             .PutLong("new_money", 1176567)
                                             .PutUtfString("message", "Đổi thẻ thành công")));
    ExpectToast("Đổi thẻ thành công", 3);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.176.567");
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Sent("lobby.exchange_gift").size(), 1u);
}

TEST_F(LobbyCards, ATransferChecksItsFormAndSendsGoldOrDiamondsOnce) {
    EnterWithServices();
    ASSERT_TRUE(Shown(LC::kTransferButton));
    Open(LC::kTransferButton, LC::kTransferBoard);
    EXPECT_EQ(Text(kAccountLabel), "Vàng");

    struct Check {
        const char* recipient;
        const char* amount;
        const char* message;
        const char* toast;
    };
    // Each row breaks one rule and keeps the other fields valid, so the toast points to that rule.
    // Four blanks count as no name, because blanks are trimmed before the length is taken.
    // 3000000000 is over the largest int, 2147483647. Zero and -5000 are whole numbers, yet the
    // form turns them down because an amount must be positive.
    const Check checks[] = {
        {"ab", "5000", "quà", "Tên tài khoản người nhận phải có ít nhất 3 ký tự!"},
        {"", "5000", "quà", "Tên tài khoản người nhận phải có ít nhất 3 ký tự!"},
        {"    ", "5000", "quà", "Tên tài khoản người nhận phải có ít nhất 3 ký tự!"},
        {"bob", "", "quà", "Bạn chưa nhập số lượng cần chuyển!"},
        {"bob", "5000", "", "Bạn chưa nhập nội dung chuyển khoản!"},
        {"bob", "12a", "quà", "Số lượng chuyển không hợp lệ!"},
        {"bob", "3000000000", "quà", "Số lượng chuyển không hợp lệ!"},
        {"bob", "0", "quà", "Số lượng chuyển không hợp lệ!"},
        {"bob", "-5000", "quà", "Số lượng chuyển không hợp lệ!"},
        {"bob", "1 000", "quà", "Số lượng chuyển không hợp lệ!"},
        {"bob", "+", "quà", "Số lượng chuyển không hợp lệ!"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(std::string(c.recipient) + " / " + c.amount + " / " + c.message);
        Fill(kRecipient, c.recipient);
        Fill(kAmount, c.amount);
        Fill(kMessage, c.message);
        Send(kTransferOk);
        ExpectToast(c.toast, 3);
    }
    // Gives a request that was wrongly queued time to go out before the count is read.
    client->Frames(3);
    EXPECT_TRUE(Sent("lobby.transaction_money_user").empty());
    // Leaves the board closed, so the first transfer opens it afresh and sees the default account.
    Tap("4.13.1");
    client->Advance(0.3);

    struct Transfer {
        const char* account;  // item name; null: as opened
        const char* label;
        const char* amount;
        int type;
        int money;
    };
    // The first row relies on gold being chosen on opening, the second switches to diamonds, the
    // third picks gold by hand. Its amount is the largest int, which must still pass, while "
    // +25000 " must arrive as 25000.
    const Transfer transfers[] = {{nullptr, "Vàng", " +25000 ", 0, 25000},
                                  {"1", "Kim Cương", "120", 1, 120},
                                  {"0", "Vàng", "2147483647", 0, 2147483647}};
    size_t sent = 0;
    for (const auto& t : transfers) {
        SCOPED_TRACE(t.label);
        Open(LC::kTransferButton, LC::kTransferBoard);
        if (t.account) {
            Tap(kAccount);
            ASSERT_TRUE(Shown(kAccountList));
            ASSERT_TRUE(testing_support::Click(ByName(L(kAccountList), t.account)));
            EXPECT_FALSE(Shown(kAccountList));
        }
        EXPECT_EQ(Text(kAccountLabel), t.label);
        // The blanks around the name are there to be trimmed: the request must carry "bob_99".
        Fill(kRecipient, " bob_99 ");
        Fill(kAmount, t.amount);
        Fill(kMessage, "Tiền mừng tuổi");
        Send(kTransferOk);
        // A second tap while the board fades out sends nothing.
        Tap(kTransferOk);
        ASSERT_TRUE(WaitSent("lobby.transaction_money_user", ++sent));
        // WaitSent is content as soon as the expected count is reached. The extra frames let a
        // second request surface, and the exact comparison then catches it.
        client->Frames(3);
        EXPECT_EQ(Sent("lobby.transaction_money_user").size(), sent) << "sent twice";
        const auto params = Sent("lobby.transaction_money_user").back().Params();
        // Vectors are compared in order, so this fixes the sequence of the keys as well as their
        // names.
        EXPECT_EQ(params.Keys(),
                  (std::vector<std::string>{"user_name", "type", "money", "message_content"}));
        EXPECT_EQ(params.GetUtfString("user_name"), "bob_99");
        EXPECT_EQ(params.GetInt("type"), t.type);
        EXPECT_EQ(params.GetInt("money"), t.money);
        EXPECT_EQ(params.GetUtfString("message_content"), "Tiền mừng tuổi");
        // Compared with the text as typed, blanks and plus sign included: reading the amount does
        // not rewrite the input.
        EXPECT_EQ(LobbyInputText(kAmount), t.amount) << "the inputs keep their texts";
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha(LC::kTransferBoard), 0);
        EXPECT_EQ(Text(kAccountLabel), "Vàng") << "closing resets the account to gold";
    }

    ASSERT_TRUE(Deliver("transaction_money_user", Balances(false, "Người nhận không tồn tại")));
    ExpectToast("Người nhận không tồn tại", 3);
    // A success without balances has to come before the one with them, while the labels still show
    // the starting gold. Missing figures must leave the labels alone and not count as zero.
    ASSERT_TRUE(Deliver("transaction_money_user", Obj().PutBool("is_success", true)));
    ExpectToast("Giao dịch thành công thành công!", 3);
    EXPECT_EQ(Text(LC::kGoldLabel), "1.234.567") << "no new balance, no change";
    ASSERT_TRUE(Deliver("transaction_money_user", Balances(true, "")));
    EXPECT_EQ(Text(LC::kGoldLabel), "2.000.000");
    EXPECT_EQ(Text(LC::kDiamondLabel), "950");
}

TEST(TransferAmount, ReadsAWholeNumberWithBlanksAndASignOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around the number and a single sign are allowed; what remains must be ASCII decimal
    // digits that fit an int. 2147483647 passes and 2147483648 does not. Negative numbers are read
    // as they are, since refusing them is left to the form. INT_MIN is used because -2147483648 in
    // code is a minus applied to a number too large for an int.
    const Case cases[] = {{"42", 42},
                          {" 42\t", 42},
                          {"+7", 7},
                          {"-7", -7},
                          {"2147483647", 2147483647},
                          {"-2147483648", INT_MIN},
                          {"2147483648", std::nullopt},
                          {"", std::nullopt},
                          {"  ", std::nullopt},
                          {"4 2", std::nullopt},
                          {"+-7", std::nullopt},
                          {"++7", std::nullopt},
                          {"0x10", std::nullopt},
                          {"1.5", std::nullopt},
                          {"１２", std::nullopt}};
    // An empty optional equals only another empty one, so a refused text that came back as 0 would
    // fail here.
    for (const auto& c : cases)
        EXPECT_EQ(ChuyenKhoanController::ParseAmount(c.text), c.value) << c.text;
}

}  // namespace
