// The lobby's account services: the terms board, the gift code, the server-wide speaker
// message, the nickname, the password change, the share and the fan page. Each one sends
// its request from the board's inputs or refuses empty and invalid input with a toast.
#include <memory>
#include <string>
#include <vector>

#include "core/FadeAlpha.h"
#include "core/UtilsFunction.h"
#include "platform/services/Browser.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchArea.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/UiInput.h"

using namespace lobby_test;
using LC = LobbyController;

namespace {

// Adds a fake browser to the lobby, so that opening a page is recorded in a list instead of
// leaving the test.
class LobbyServices : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        auto fake = std::make_unique<platform::services::FakeBrowser>();
        // Ownership passes to Browser below; this pointer is for reading the opened addresses and
        // is valid until TearDown.
        browser = fake.get();
        platform::services::Browser::SetCurrent(std::move(fake));
    }
    // The base goes first, so whatever it shuts down still finds the fake browser in place.
    void TearDown() override {
        LobbyFixture::TearDown();
        platform::services::Browser::SetCurrent(nullptr);
    }

    platform::services::FakeBrowser* browser = nullptr;
};

// Acceptance and refusal have the same three keys. The tests use the nick on success and the
// message on refusal.
ParamObject NickAnswer(bool success, const std::string& nick, const std::string& message) {
    ParamObject answer;
    answer.PutBool("is_success", success);
    answer.PutUtfString("new_nick", nick);
    answer.PutUtfString("message", message);
    return answer;
}

}  // namespace

TEST_F(LobbyServices, TheTermsBoardShowsTheTextWithATouchAreaOverAllOfIt) {
    EnterLobbyWithInfo();
    std::string text;
    for (int i = 0; i < 60; ++i) text += "Điều " + std::to_string(i) + ": quy định sử dụng.\n";
    // Set after the lobby is entered, so the board has to take the text from the setting when it
    // opens.
    Config::__DKSD_TEXT__ = text;
    Tap(LC::kDksdButton);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha("4.1"), 1) << "the terms board opens";
    EXPECT_EQ(Text(LC::kDksdText), text);
    GameObject* label = L(LC::kDksdText);
    const float printed = label->GetComponent<platform::ui::Label>()->printedSize().y;
    ASSERT_GT(printed, 500) << "sixty lines print high";
    auto* area = label->GetComponent<platform::ui::TouchArea>();
    EXPECT_FLOAT_EQ(area->size.x, 824);
    // The area is measured from the printed text, with 10 added to the height. The text runs down
    // from the label's origin, so the center lies at half the width and minus half the height: a
    // print of 600 gives a height of 610 and a center at -305.
    EXPECT_FLOAT_EQ(area->size.y, printed + 10);
    EXPECT_FLOAT_EQ(area->center.x, 412);
    EXPECT_FLOAT_EQ(area->center.y, -(printed + 10) / 2);
}

// Runs the refusal first and the valid code second on the same open board, which also shows that a
// refusal does not block the next try.
TEST_F(LobbyServices, AGiftCodeIsSentEmptiedAndItsBoardClosed) {
    EnterLobbyWithInfo();
    EXPECT_FLOAT_EQ(Alpha("4.5"), 0) << "the board starts closed";
    Open(LC::kGiftCodeButton, "4.5");

    Send(LC::kGiftCodeSend);
    ExpectToast("Bạn chưa nhập mã nhận quà!", 3);
    EXPECT_TRUE(Sent("lobby.get_gift_code").empty());
    EXPECT_FLOAT_EQ(Alpha("4.5"), 1) << "an empty code keeps the board open";

    // The accented letter shows that the code reaches the request unchanged.
    Fill(LC::kGiftCodeInput, "TET2027-Quà");
    Send(LC::kGiftCodeSend);
    ASSERT_TRUE(WaitSent("lobby.get_gift_code"));
    const auto request = Sent("lobby.get_gift_code").back();
    EXPECT_FALSE(request.Room().has_value()) << "to the zone";
    EXPECT_EQ(request.Params().GetUtfString("gift_code"), "TET2027-Quà");
    // No answer is delivered in this test: the input is emptied and the board closed by the
    // sending itself.
    EXPECT_EQ(LobbyInputText(LC::kGiftCodeInput), "");
    ExpectNoToast();
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha("4.5"), 0);
}

TEST_F(LobbyServices, TheSpeakerBoardShowsItsFeeOnlyWhenThereIsOne) {
    EnterLobbyWithInfo();
    struct Case {
        int fee;
        std::string label;
    };
    // The fee is grouped with dots, unlike the money in the profile, which uses spaces. The
    // bracketed parts are color markup inside the label text. The cases without a fee come after
    // those with one, so they also show that the label left by 1234567 is emptied.
    const Case cases[] = {{10000, "Phí sử dụng Loa lớn là:  [ffff00ff]10.000[-]"},
                          {1234567, "Phí sử dụng Loa lớn là:  [ffff00ff]1.234.567[-]"},
                          {0, ""},
                          {-5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fee);
        // Changed between openings, so the label has to be made anew each time the board opens.
        Config::__MONEY_PER_SPEAKER_ALL_SERVER__ = c.fee;
        Tap(LC::kSpeakerButton);
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha("4.6"), 1);
        EXPECT_EQ(Text(LC::kSpeakerFee), c.label);
        Tap("4.6.0");
        client->Advance(0.3);
        // An ASSERT, because the next case could not tell a fresh opening from a board left open.
        ASSERT_FLOAT_EQ(Alpha("4.6"), 0) << "the close button closes the board";
    }
}

// Follows the same path as the gift code: an empty input gives a toast and no request, while a
// text is sent to the zone, the input emptied and the board closed without waiting for an answer.
TEST_F(LobbyServices, ASpeakerMessageIsSentEmptiedAndItsBoardClosed) {
    EnterLobbyWithInfo();
    Open(LC::kSpeakerButton, "4.6");
    Send(LC::kSpeakerSend);
    ExpectToast("Vui lòng nhập nội dung Loa lớn", 3);
    EXPECT_TRUE(Sent("lobby.speaker_all_server").empty());

    Fill(LC::kSpeakerInput, "Chúc mừng năm mới!");
    Send(LC::kSpeakerSend);
    ASSERT_TRUE(WaitSent("lobby.speaker_all_server"));
    const auto request = Sent("lobby.speaker_all_server").back();
    EXPECT_FALSE(request.Room().has_value());
    EXPECT_EQ(request.Params().GetUtfString("message"), "Chúc mừng năm mới!");
    EXPECT_EQ(LobbyInputText(LC::kSpeakerInput), "");
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha("4.6"), 0);
}

// This board is opened by a message from the server and not by a button, hence the Deliver.
TEST_F(LobbyServices, RegisterNameOpensTheNicknameBoardAndAnEmptyNickIsRefused) {
    EnterLobbyWithInfo();
    EXPECT_FLOAT_EQ(Alpha(LC::kNickBoard), 0);
    ASSERT_TRUE(Deliver("register_name", ParamObject{}));
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kNickBoard), 1);

    Send(LC::kNickOk);
    ExpectToast("Bạn chưa nhập tên nick!", 3);
    EXPECT_TRUE(Sent("lobby.change_nick").empty());
    // Nothing was sent, so no answer would come to take a mask away again.
    EXPECT_FALSE(MaskShown());
}

// The change takes two steps. Sending empties the input and raises the wait mask; the answer then
// sets the nick, closes the board and lowers the mask. The board must not close earlier, since the
// server may still refuse.
TEST_F(LobbyServices, AnAcceptedNickIsShownAndClosesTheBoard) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(Deliver("register_name", ParamObject{}));
    client->Advance(0.3);
    Fill(LC::kNickInput, "Hoàng Long");
    Send(LC::kNickOk);
    ASSERT_TRUE(WaitSent("lobby.change_nick"));
    EXPECT_EQ(Sent("lobby.change_nick").back().Params().GetUtfString("new_nick"), "Hoàng Long");
    EXPECT_TRUE(MaskShown()) << "the wait mask covers the request";
    EXPECT_EQ(LobbyInputText(LC::kNickInput), "");

    ASSERT_TRUE(Deliver("change_nick", NickAnswer(true, "Hoàng Long", "")));
    client->Advance(0.3);
    // The setting and the label are two places for the same nick, and both have to follow the
    // answer.
    EXPECT_EQ(Config::__NICK_NAME__, "Hoàng Long");
    EXPECT_EQ(Text(LC::kNickLabel), "Hoàng Long");
    EXPECT_FLOAT_EQ(Alpha(LC::kNickBoard), 0);
    EXPECT_FALSE(MaskShown());
}

TEST_F(LobbyServices, ARefusedNickKeepsTheBoardOpenWithAnEmptyInputAndTheServersMessage) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(Deliver("register_name", ParamObject{}));
    client->Advance(0.3);
    Fill(LC::kNickInput, "admin");
    Send(LC::kNickOk);
    ASSERT_TRUE(WaitSent("lobby.change_nick"));

    ASSERT_TRUE(Deliver("change_nick", NickAnswer(false, "admin", "Tên nick đã tồn tại!")));
    ExpectToast("Tên nick đã tồn tại!", 3);
    // Gives a wrongly started fade time to show, so that the alpha of 1 below means the board
    // really stayed open.
    client->Advance(0.3);
    // The nick the player had before. The refused one is in the answer as well, so it must not be
    // taken over without a look at is_success.
    EXPECT_EQ(Config::__NICK_NAME__, "Minh Anh");
    EXPECT_EQ(Text(LC::kNickLabel), "Minh Anh");
    EXPECT_FLOAT_EQ(Alpha(LC::kNickBoard), 1);
    EXPECT_EQ(LobbyInputText(LC::kNickInput), "");
    // A refusal has to lower the mask too, or the player could not type another nick.
    EXPECT_FALSE(MaskShown());
}

TEST_F(LobbyServices, ThePasswordButtonSwapsTheProfileForThePasswordBoard) {
    EnterLobbyWithInfo();
    // The profile popup is open when its button can be pressed.
    FadeAlpha(L("4.10"), 1);
    client->Advance(0.3);
    // No statistics answer has been delivered here, and it is that answer that decides whether the
    // button shows, so the test switches it on itself.
    L(LC::kChangePasswordButton)->SetActive(true);
    Open(LC::kChangePasswordButton, "4.11");
    EXPECT_FLOAT_EQ(Alpha("4.10"), 0);
}

// The checks run in a fixed order and the first failure gives the toast: a current password, then
// a new one of at least six characters, then an equal confirmation. The cases with two faults pin
// this down: an empty current password with "abc" names the current password, and "abcde" against
// "xyz" names the length.
TEST_F(LobbyServices, PasswordChecksRefuseInOrderAndSendNothing) {
    EnterLobbyWithInfo();
    FadeAlpha(L("4.11"), 1);
    client->Advance(0.3);
    struct Case {
        std::string current, password, confirmation, toast;
    };
    const Case cases[] = {
        {"", "abc", "abc", "Bạn chưa nhập mật khẩu hiện tại!"},
        {"", "abcdef", "abcdef", "Bạn chưa nhập mật khẩu hiện tại!"},
        {"secret1", "", "", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
        {"secret1", "abcde", "abcde", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
        // Five letters of two bytes each: ten bytes, still five characters.
        {"secret1", "ươơêô", "ươơêô", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
        {"secret1", "abcde", "xyz", "Độ dài mật khẩu phải có ít nhất 6 ký tự !"},
        {"secret1", "abcdef", "abcdeg", "Nhập lại mật khẩu chưa chính xác!"},
        {"secret1", "abcdef", "", "Nhập lại mật khẩu chưa chính xác!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password + " / " + c.confirmation);
        // The three inputs are set anew for each case, empty texts included, so nothing typed for
        // the case before can decide the result.
        LobbyInput(LC::kPasswordCurrent)->SetValue(c.current);
        LobbyInput(LC::kPasswordNew)->SetValue(c.password);
        LobbyInput(LC::kPasswordConfirm)->SetValue(c.confirmation);
        Send(LC::kPasswordOk);
        ExpectToast(c.toast, 3);
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha("4.11"), 1) << "a refusal keeps the board open";
    }
    // Looked at once after the loop, as the record of sent requests covers all the cases.
    EXPECT_TRUE(Sent("lobby.change_pass").empty());
}

// Unlike the nickname, this board closes on sending, whatever the answer will be. The success case
// and the failure case therefore differ in the toast alone, whose text comes from the answer's
// reason both times.
TEST_F(LobbyServices, AValidPasswordChangeIsSentAndClosesTheBoardBeforeTheAnswer) {
    EnterLobbyWithInfo();
    struct Case {
        std::string password;
        bool success;
        std::string toast;
    };
    // The second password has seven characters, some of them accented, and must arrive in the
    // request unchanged.
    const Case cases[] = {{"abc123", true, "Thay đổi mật khẩu thành công!"},
                          {"mậtkhẩu", false, "Mật khẩu hiện tại không đúng!"}};
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        FadeAlpha(L("4.11"), 1);
        client->Advance(0.3);
        Fill(LC::kPasswordCurrent, "secret1");
        Fill(LC::kPasswordNew, c.password);
        Fill(LC::kPasswordConfirm, c.password);
        Send(LC::kPasswordOk);
        // Sent requests add up over the loop, so the second case waits for two; waiting for one
        // would be satisfied by the first case's request.
        ASSERT_TRUE(WaitSent("lobby.change_pass", ++sent));
        const auto request = Sent("lobby.change_pass").back();
        EXPECT_FALSE(request.Room().has_value());
        EXPECT_EQ(request.Params().GetUtfString("old_password"), "secret1");
        EXPECT_EQ(request.Params().GetUtfString("new_password"), c.password);
        ExpectNoToast();
        client->Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha("4.11"), 0) << "closed before any answer";
        EXPECT_EQ(LobbyInputText(LC::kPasswordNew), c.password) << "the inputs keep their texts";

        ParamObject answer;
        answer.PutBool("is_success", c.success);
        answer.PutUtfString("reason", c.toast);
        ASSERT_TRUE(Deliver("change_pass", answer));
        ExpectToast(c.toast, 3);
    }
    // Checked at the end, so the log covers the sending and the answers of both cases.
    EXPECT_FALSE(LogHolds("abc123")) << "a password was logged";
    EXPECT_FALSE(LogHolds("mậtkhẩu")) << "a password was logged";
}

TEST_F(LobbyServices, TheShareButtonPostsTheShareLinkThroughTheSocialNetwork) {
    EnterLobbyWithInfo();
    Config::__LINK_SHARE_ANDROID__ = "https://play.example.test/casino";
    // The fake network is marked as ready beforehand, so the tap leads straight to the share.
    facebook->initialized = true;
    Tap(LC::kShareButton);
    ASSERT_EQ(facebook->shares.size(), 1u);
    EXPECT_EQ(facebook->shares[0].url, "https://play.example.test/casino");
    // The server is told after the share, with the same link that was posted.
    ASSERT_TRUE(WaitSent("lobby.share_link_success"));
    EXPECT_EQ(Sent("lobby.share_link_success").back().Params().GetUtfString("link_share"),
              "https://play.example.test/casino");
}

TEST_F(LobbyServices, TheFanpageButtonOpensTheFanPageInTheBrowser) {
    EnterLobbyWithInfo();
    Config::__LINK_FANPAGE__ = "https://www.facebook.example.test/casino.vn";
    Tap(LC::kFanpageButton);
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0], "https://www.facebook.example.test/casino.vn");

    // Goes second, so the recorded count must stay at 1: an empty address opens nothing and takes
    // nothing away.
    Config::__LINK_FANPAGE__.clear();
    Tap(LC::kFanpageButton);
    EXPECT_EQ(browser->opened.size(), 1u) << "no address, nothing to open";
}
