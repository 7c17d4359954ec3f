// The mail board (personal and system mail, reading them, gifts) and the announcement
// pop-ups shown one after the other.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/FormatMoney.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Sprite.h"
#include "tests/lobby/MoneyFixture.h"

using namespace lobby_test;
using LC = LobbyController;

namespace {

// One row of test data. The two flags are int because Mails sends them with PutInt, as 0 or 1.
struct Mail {
    int id;
    int isRead;
    int isGift;
    const char* title;
    const char* content;
};

// 2026-12-27 08:30:05 UTC, in milliseconds.
constexpr int64_t kDate = 1798360205000LL;

// Builds a whole mail answer. The key chooses the tab it is for: the tests pass "user_message"
// with get_user_message and "admin_message" with get_admin_message. Sender, date and type are the
// same for each mail, so a test can vary just the id, the flags and the texts.
ParamObject Mails(const char* key, const std::vector<Mail>& mails) {
    ParamArray list;
    for (const auto& m : mails)
        list.AddParamObject(Obj()
                                .PutInt("is_read", m.isRead)
                                .PutLong("gen_date", kDate)
                                .PutUtfString("name", "admin")
                                .PutInt("id", m.id)
                                .PutUtfString("title", m.title)
                                .PutInt("type", 0)
                                .PutUtfString("content", m.content)
                                .PutInt("is_recharge", 0)
                                .PutInt("is_gift", m.isGift));
    // With this extra entry a test that passes three mails sends four list entries and still
    // expects three rows.
    list.AddInt(7);  // not a mail: skipped
    ParamObject answer;
    answer.PutParamArray(key, std::move(list));
    return answer;
}

// Each entry must hold title, content and link in that order, because the three are indexed
// without a size check. An empty link is still passed as "".
ParamObject Popups(const std::vector<std::vector<std::string>>& entries) {
    ParamArray list;
    for (const auto& e : entries)
        list.AddParamObject(Obj()
                                .PutUtfString("title", e[0])
                                .PutUtfString("content", e[1])
                                .PutUtfString("link", e[2]));
    ParamObject answer;
    answer.PutParamArray("list_popup", std::move(list));
    return answer;
}

class LobbyMail : public MoneyFixture {
  protected:
    // A missing row, icon child or sprite gives "<no icon>", so a comparison fails with a readable
    // text instead of a null pointer stopping the run.
    static std::string Icon(GameObject* row) {
        GameObject* icon = row ? ScreenBase::ChildOf(row, "2") : nullptr;
        auto* sprite = icon ? icon->GetComponent<platform::ui::Sprite>() : nullptr;
        return sprite ? sprite->spriteName : "<no icon>";
    }
    // In a mail row the child "0" holds the title, "1" the date and "3" the content, while "2" is
    // the icon read above.
    static std::string TextOf(GameObject* row, const char* child) {
        return testing_support::LabelText(ScreenBase::ChildOf(row, child));
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    void TapRow(GameObject* row) { ASSERT_TRUE(testing_support::Click(row)); }
    // Opens the board on the personal tab, which the server answers with these mails.
    void OpenMail(const std::vector<Mail>& mails) {
        Open(LC::kMailButton, LC::kMailBoard);
        // The answer is delivered after the request has gone out, in the order a real server would
        // keep.
        ASSERT_TRUE(WaitSent("lobby.get_user_message"));
        ASSERT_TRUE(Deliver("get_user_message", Mails("user_message", mails)));
    }
};

TEST_F(LobbyMail, PersonalMailListsEveryMailWithItsStateDateAndText) {
    EnterLobbyWithInfo();
    // The request sent on opening the board carries this name, so it has to be set before
    // OpenMail.
    Config::__USER_NAME__ = "alice01";
    OpenMail({{41, 0, 0, "Chào mừng", "Chào mừng bạn đến với trò chơi."},
              {42, 1, 0, "Thông báo", "Bảo trì lúc 2 giờ."},
              {43, 1, 1, "Quà Tết", "Bạn nhận được 50.000 Vàng."}});
    EXPECT_EQ(Sent("lobby.get_user_message").front().Params().GetUtfString("user_name"), "alice01");
    EXPECT_TRUE(Shown(LC::kMailPersonalMark));
    EXPECT_FALSE(Shown(LC::kMailSystemMark));
    EXPECT_TRUE(Shown(LC::kMailPersonalList));
    EXPECT_FALSE(Shown(LC::kMailSystemList));
    EXPECT_FALSE(Shown(LC::kMailContent));

    const auto rows = Rows(LC::kMailPersonalGrid);
    ASSERT_EQ(rows.size(), 3u);
    // The expected icon by row: 41 is unread, 42 is read and 43 is a gift. Mail 43 also has
    // is_read 1, so it would show email_icon1 if the read flag were looked at first.
    const char* icons[] = {"email_icon0", "email_icon1", "email_icon2"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // A row object is named after its mail id, so row 0 is "41" and row 2 is "43".
        EXPECT_EQ(rows[i]->name(), std::to_string(41 + i));
        EXPECT_TRUE(rows[i]->activeInHierarchy());
        EXPECT_EQ(Icon(rows[i]), icons[i]) << "a gift shows whatever is_read says";
        // The local time of the device, as the date texts are everywhere.
        EXPECT_EQ(TextOf(rows[i], "1"),
                  FormatMoney::Instance().formatDate(kDate, "yyyy-MM-dd hh:mm:ss"));
    }
    EXPECT_EQ(TextOf(rows[0], "0"), "Chào mừng");
    EXPECT_EQ(TextOf(rows[2], "3"), "Bạn nhận được 50.000 Vàng.");

    // A new answer rebuilds the list.
    ASSERT_TRUE(Deliver("get_user_message", Mails("user_message", {{50, 0, 0, "Mới", "Mới"}})));
    // The grid is asked again because the pointers in rows were taken before the rebuild.
    ASSERT_EQ(Rows(LC::kMailPersonalGrid).size(), 1u);
    EXPECT_EQ(Rows(LC::kMailPersonalGrid)[0]->name(), "50");
}

// The cases run in order on one open board, and each builds on what the earlier taps changed. That
// is how a second tap on the same mail is tested.
TEST_F(LobbyMail, OpeningAMailSendsOneReadRequestLowersTheCountAndCreditsAGift) {
    EnterLobbyWithInfo();
    OpenMail({{41, 0, 0, "Chưa đọc", "Nội dung 41"},
              {42, 1, 0, "Đã đọc", "Nội dung 42"},
              {43, 1, 1, "Quà", "Nội dung 43"}});
    struct Case {
        size_t row;
        bool sends;
        bool gift;
    };
    // Mail 41 sends on its first tap and not on its second, and 42 arrived as read and sends
    // nothing. Mail 43 sends although its is_read is 1, because an unopened gift still counts as
    // unread, and its second tap must not credit it again.
    const Case cases[] = {
        {0, true, false}, {0, false, false}, {1, false, false}, {2, true, true}, {2, false, false}};
    // Requests expected so far over all cases, not per case; it ends at 2, for mails 41 and 43.
    size_t reads = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Set afresh each round, so the expected value is 4 after a mail that sends and 5 after
        // one that does not.
        Config::__NUMBER_EMAIL_NOT_READ__ = 5;
        GameObject* row = Rows(LC::kMailPersonalGrid)[c.row];
        TapRow(row);
        EXPECT_TRUE(Shown(LC::kMailContent));
        EXPECT_FALSE(Shown(LC::kMailPersonalList));
        EXPECT_EQ(Text(LC::kMailContent), "Nội dung " + std::to_string(41 + c.row));
        // An opened mail ends with the read icon whatever it had before, so the gift goes from
        // email_icon2 to email_icon1.
        EXPECT_EQ(Icon(row), "email_icon1");
        EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, c.sends ? 4 : 5);
        // The gift has to queue two updates over both names together. The last case opens the same
        // mail and expects 0, so the earlier two must have left the queue by then.
        EXPECT_EQ(Queued("update_money_now") + Queued("update_diamond_now"), c.gift ? 2 : 0);
        if (c.sends) {
            ++reads;
            // The second argument is the running total, so the gift's round waits for the second
            // request and is not satisfied by the first one.
            ASSERT_TRUE(WaitSent("lobby.read_personal_message", reads));
            EXPECT_EQ(Sent("lobby.read_personal_message").back().Params().GetInt("id"),
                      static_cast<int>(41 + c.row));
        }
        // A few more frames give an unwanted request time to go out; without them the count could
        // be checked too early to see it.
        client->Frames(3);
        EXPECT_EQ(Sent("lobby.read_personal_message").size(), reads);
        // Back to the personal list.
        Tap(LC::kMailContentClose);
        EXPECT_TRUE(Shown(LC::kMailPersonalList));
        EXPECT_FALSE(Shown(LC::kMailContent));
    }
}

TEST_F(LobbyMail, SystemMailIsReadWithoutARequestAndItsTabComesBackAfterReading) {
    EnterLobbyWithInfo();
    Open(LC::kMailButton, LC::kMailBoard);
    Tap(LC::kMailSystemTab);
    ASSERT_TRUE(WaitSent("lobby.get_admin_message"));
    // Unlike the personal request, this one carries no user name or any other parameter.
    EXPECT_TRUE(Sent("lobby.get_admin_message").front().Params().Keys().empty());
    EXPECT_FALSE(Shown(LC::kMailPersonalMark));
    EXPECT_TRUE(Shown(LC::kMailSystemMark));
    EXPECT_TRUE(Shown(LC::kMailSystemList));
    EXPECT_FALSE(Shown(LC::kMailPersonalList));
    // A gift flag means nothing on system mail.
    ASSERT_TRUE(
        Deliver("get_admin_message",
                Mails("admin_message", {{7, 0, 1, "Hệ thống", "Bảo trì"}, {8, 1, 0, "Cũ", "Cũ"}})));
    const auto rows = Rows(LC::kMailSystemGrid);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Icon(rows[0]), "email_icon0");
    // The two tabs fill separate grids, so system mail must not turn up in the personal one.
    EXPECT_TRUE(Rows(LC::kMailPersonalGrid).empty());

    // Starting from 2, unread mail 7 lowers the count to 1, and mail 8, which arrived as read,
    // leaves it there.
    Config::__NUMBER_EMAIL_NOT_READ__ = 2;
    TapRow(rows[0]);
    EXPECT_EQ(Text(LC::kMailContent), "Bảo trì");
    EXPECT_EQ(Icon(rows[0]), "email_icon1");
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, 1);
    Tap(LC::kMailContentClose);
    EXPECT_TRUE(Shown(LC::kMailSystemList));
    TapRow(rows[1]);
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, 1);
    // A count the server set at the lowest value stays there rather than overflowing.
    Tap(LC::kMailContentClose);
    ASSERT_TRUE(Deliver("get_admin_message", Mails("admin_message", {{9, 0, 0, "Mới", "Mới"}})));
    // Mail 9 is unread, so this tap is one that would lower the count, and subtracting 1 from the
    // smallest int64_t is signed overflow. The value is set right before the tap so that nothing
    // delivered earlier can replace it.
    Config::__NUMBER_EMAIL_NOT_READ__ = std::numeric_limits<int64_t>::min();
    TapRow(Rows(LC::kMailSystemGrid)[0]);
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, std::numeric_limits<int64_t>::min());
    // The frames let a late request appear before its absence is checked, for all the taps of this
    // test.
    client->Frames(3);
    EXPECT_TRUE(Sent("lobby.read_personal_message").empty());
    EXPECT_EQ(Queued("update_money_now"), 0);
}

TEST_F(LobbyMail, AnnouncementsShowInTurnWithTheirLinksAndFadeOutAfterTheLast) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(Deliver("pop_up", Popups({{"Khuyến mãi", "Nạp thẻ x2", "https://example.test/km"},
                                          {"Bảo trì", "Tối nay", "abcde"},
                                          {"Sự kiện", "Tết", ""}})));
    // The pop-up waits half a second before it shows, so at 0.45 s it must still be transparent.
    // The next step brings the total to 0.8 s, which leaves 0.3 s for the fade-in.
    client->Advance(0.45);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 0) << "shown before its half second";
    client->Advance(0.35);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 1);
    EXPECT_EQ(Text(LC::kPopupTitle), "Khuyến mãi");
    EXPECT_EQ(Text(LC::kPopupContent), "Nạp thẻ x2");
    EXPECT_TRUE(Shown(LC::kPopupOk));
    // OK opens the link and the announcement stays.
    Tap(LC::kPopupOk);
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.test/km"});
    EXPECT_EQ(Text(LC::kPopupTitle), "Khuyến mãi");

    // Closing moves on to the next announcement at once: its texts are checked without running
    // time in between.
    Tap(LC::kPopupClose);
    EXPECT_EQ(Text(LC::kPopupTitle), "Bảo trì");
    EXPECT_FALSE(Shown(LC::kPopupOk)) << "five characters are no link";
    Tap(LC::kPopupClose);
    EXPECT_EQ(Text(LC::kPopupTitle), "Sự kiện");
    Tap(LC::kPopupClose);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 0) << "the last close fades the pop-up out";
    // Still the one page from the OK tap, so none of the three closes opened a link.
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(LobbyMail, APopUpJustBeforeTheLobbyGoesShowsNothingAndOddListsAreSafe) {
    EnterLobbyWithInfo();
    // No time is run between this delivery and Destroy, so the lobby goes while the half-second
    // wait is pending. Advancing a full second then passes the moment at which the pop-up would
    // have shown.
    ASSERT_TRUE(Deliver("pop_up", Popups({{"A", "B", ""}})));
    lobby().Destroy();
    client->Advance(1);
    EXPECT_EQ(LobbyScreen(), nullptr);

    // An empty list fades out at once; an entry that is no object shows empty.
    lobby().Init(0);
    ASSERT_TRUE(Deliver("pop_up", Obj().PutParamArray("list_popup", ParamArray{})));
    // A filled pop-up is fully visible after the same 0.8 s, so an alpha of 0 here means the empty
    // list did not stay up.
    client->Advance(0.8);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 0);
    // The number counts as an entry of its own: the pop-up opens for it with an empty title and no
    // OK button, and it takes a close to fade out.
    ParamArray odd;
    odd.AddInt(3);
    ASSERT_TRUE(Deliver("pop_up", Obj().PutParamArray("list_popup", std::move(odd))));
    client->Advance(0.8);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 1);
    EXPECT_EQ(Text(LC::kPopupTitle), "");
    EXPECT_FALSE(Shown(LC::kPopupOk));
    Tap(LC::kPopupClose);
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(Alpha(LC::kPopupBoard), 0);
}

}  // namespace
