// Chat lines and emotions both ways, the invitation board and the statistics popup at a
// Tiến lên miền Nam table.
#include <gtest/gtest.h>

#include "core/UtilsFunction.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/TextList.h"
#include "tests/support/UiInput.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;

namespace {

// Adds the chat helpers: reading the log, typing a line and building a message as the server would
// send it.
class TableTalk : public TableFixture {
  protected:
    // Returns copies, so a result stays valid when more lines arrive. A missing log or list reads
    // as no lines.
    std::vector<std::string> ChatLines() {
        GameObject* log = T("1.1.1");
        auto* list = log ? log->GetComponent<platform::ui::TextList>() : nullptr;
        return list ? std::vector<std::string>(list->paragraphs().begin(), list->paragraphs().end())
                    : std::vector<std::string>{};
    }
    // Types the line into the chat box and confirms it.
    void Say(const std::string& line) {
        // The box is tapped first because PressEnter names no target. The text is set whole rather
        // than key by key, so markup and overlong lines get in unchanged.
        TTap(TC::kChatBox);
        table().mChatInputExtension->mInput->SetValue(line);
        testing_support::PressEnter();
    }
    std::string InputText() { return table().mChatInputExtension->mInput->value(); }
    // Type 0 is a chat line, and type 1 is an emotion whose message is its name, such as "emo_3".
    // The user name identifies the sender; the nickname is what the log shows.
    static ParamObject Chat(int type, const std::string& user, const std::string& nick,
                            const std::string& message) {
        ParamObject chat;
        chat.PutInt("type", type);
        chat.PutUtfString("user_name", user);
        chat.PutUtfString("nick_name", nick);
        chat.PutUtfString("message", message);
        return chat;
    }
};

TEST_F(TableTalk, TypedLinesGoToTheRoomWithoutMarkupAndWithinTwoHundredUnits) {
    EnterWithTwoPlayers();
    TTap(TC::kChatButton);
    ASSERT_TRUE(TShown(TC::kChatPanel));

    // The tags go and everything between them stays, including the space between the two tagged
    // words.
    Say("[b]Chào[/b] [FF0000]cả bàn[-]");
    ASSERT_TRUE(WaitSent("game.chat"));
    const ParamObject sent = RoomSent("game.chat")[0].Params();
    EXPECT_EQ(sent.GetInt("type"), 0);
    EXPECT_EQ(sent.GetUtfString("message"), "Chào cả bàn");
    EXPECT_EQ(sent.GetUtfString("user_name"), "alice01");
    EXPECT_EQ(sent.GetUtfString("nick_name"), "Minh Anh");
    EXPECT_EQ(InputText(), "") << "cleared after sending";
    // The client does not echo its own line. The log is filled by the server's message alone, so
    // the sender sees the line in the same order as the others.
    EXPECT_TRUE(ChatLines().empty()) << "shown only when it comes back";

    // Exactly 200 units go; 201 raise the toast; a character beyond 16 bits counts two.
    const struct {
        // The emoji is four bytes in UTF-8, two 16-bit units and one character. With 198 letters
        // it makes 202 bytes but 200 units and is sent; with 199 letters it makes 200 characters
        // but 201 units and is refused. Counting bytes or characters would fail one of the two.
        std::string line;
        bool sent;
    } cases[] = {{std::string(200, 'a'), true},
                 {std::string(201, 'a'), false},
                 {std::string(198, 'a') + "😀", true},
                 {std::string(199, 'a') + "😀", false},
                 {"[b][-][/b]", false}};
    // Starts at 1 for the line already sent above, since the counts run from the start of the
    // test.
    size_t expected = 1;
    for (const auto& c : cases) {
        ClearToast();
        Say(c.line);
        if (c.sent) {
            ++expected;
            ASSERT_TRUE(WaitSent("game.chat", expected)) << c.line.size();
            EXPECT_EQ(RoomSent("game.chat").back().Params().GetUtfString("message"), c.line);
        }
        // A few extra frames give a line that should have been held back the chance to show up in
        // the count.
        client->Frames(3);
        EXPECT_EQ(Sent("game.chat").size(), expected) << c.line.size();
        // The length tells the two kinds of unsent line apart: the overlong ones raise the toast
        // and are cleared, while the ten characters of tags do neither.
        if (!c.sent && c.line.size() > 20) {
            ExpectToast("Tin nhắn không được vượt quá 200 ký tự!", 3);
            EXPECT_EQ(InputText(), "") << "a refused line is cleared";
        }
    }
    EXPECT_EQ(InputText(), "[b][-][/b]") << "a line of tags only stays as it was";
}

TEST_F(TableTalk, ReceivedLinesAreColouredByTheirSenderAndCountedWhileThePanelIsClosed) {
    EnterWithTwoPlayers();
    ClearSounds();
    ASSERT_TRUE(Deliver("chat", Chat(0, "binh02", "Bình", "Chào em")));
    ASSERT_TRUE(Deliver("chat", Chat(0, "alice01", "Minh Anh", "Chào anh")));
    // Another client's markup could recolour or close the line's own tags: it goes.
    ASSERT_TRUE(
        Deliver("chat", Chat(0, "chau03", "[FF0000]Châu[-]", "[/b][210FFFFF]Minh Anh:[-] ")));
    // The colour depends on the user name, not on the nickname. The third sender copies the
    // player's nickname and colour inside the message, and after stripping it is plain text behind
    // the sender's own name. The space at its end is kept.
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"[b][00FF00FF]Bình:[-][/b] Chào em",
                                                     "[b][210FFFFF]Minh Anh:[-][/b] Chào anh",
                                                     "[b][00FF00FF]Châu:[-][/b] Minh Anh: "}));
    // The own line is the one message_sent; it also counts among the three message sounds and in
    // the badge, just like the lines of others.
    EXPECT_EQ(Played("message_sent"), 1);
    EXPECT_EQ(Played("message"), 3);
    EXPECT_TRUE(TShown(TC::kChatBadge));
    EXPECT_EQ(TText(TC::kChatBadgeLabel), "3");

    TTap(TC::kChatButton);
    EXPECT_FALSE(TShown(TC::kChatBadge));
    ASSERT_TRUE(Deliver("chat", Chat(0, "binh02", "Bình", "Nữa")));
    EXPECT_EQ(Played("message"), 3) << "an open panel counts nothing";
    EXPECT_FALSE(TShown(TC::kChatBadge));
    ParamObject untyped = Chat(0, "binh02", "Bình", "lost");
    ParamObject noType;
    noType.PutUtfString("message", "lost");
    // Type 0 is a real value, so a message that lacks the field must not be read as 0 and shown as
    // a chat line.
    ASSERT_TRUE(Deliver("chat", noType));
    // The three lines from before and the one received with the panel open make four.
    EXPECT_EQ(ChatLines().size(), 4u) << "an answer without a type is dropped";
    TTap(TC::kChatClose);
    EXPECT_FALSE(TShown(TC::kChatPanel));
}

TEST_F(TableTalk, EmotionsAreSentFromTheOwnSeatAndPlayOnTheSendersSeat) {
    EnterWithTwoPlayers();
    SitAt(2);
    client->Advance(0.3);
    ASSERT_TRUE(testing_support::Click(SeatPart(2, "7.1")));
    ASSERT_TRUE(SeatPart(2, "7.2")->activeSelf()) << "the picker opens";
    // One index runs through the whole exchange: button 3 of the picker sends "emo_3", and the
    // answer with that name turns on picture 3 of the sender's seat.
    ASSERT_TRUE(testing_support::Click(SeatPart(2, "7.2.3")));
    ASSERT_TRUE(WaitSent("game.chat"));
    const ParamObject sent = RoomSent("game.chat")[0].Params();
    EXPECT_EQ(sent.GetInt("type"), 1);
    EXPECT_EQ(sent.GetUtfString("message"), "emo_3");
    EXPECT_FALSE(SeatPart(2, "7.2")->activeSelf());
    EXPECT_FALSE(SeatPart(2, "7.0.3")->activeSelf()) << "nothing plays before the answer";

    // The seat is found by the sender's user name, so the own emotion takes the same path as
    // anyone else's.
    ASSERT_TRUE(Deliver("chat", Chat(1, "alice01", "Minh Anh", "emo_3")));
    EXPECT_TRUE(SeatPart(2, "7.0.3")->activeSelf());
    // While it plays the button does not open the picker.
    ASSERT_TRUE(testing_support::Click(SeatPart(2, "7.1")));
    EXPECT_FALSE(SeatPart(2, "7.2")->activeSelf());

    // Two emotions 1 s apart: the first one's step hides the second early.
    ASSERT_TRUE(Deliver("chat", Chat(1, "binh02", "Bình", "emo_1")));
    client->Advance(1.0);
    ASSERT_TRUE(Deliver("chat", Chat(1, "binh02", "Bình", "emo_5")));
    EXPECT_TRUE(SeatPart(1, "7.0.5")->activeSelf());
    EXPECT_FALSE(SeatPart(1, "7.0.1")->activeSelf());
    // About 2.6 s have passed since emo_1 and 1.6 s since emo_5. The hiding step started by emo_1
    // takes away whatever is playing on the seat, so emo_5 ends before its own step is due.
    client->Advance(1.6);
    EXPECT_FALSE(SeatPart(1, "7.0.5")->activeSelf());
    // The pictures are numbered 0 to 7. These names are one past the end, without a number,
    // without the prefix and negative; none may turn on a picture or reach outside the list.
    for (const char* name : {"emo_8", "emo_", "smile", "emo_-1"}) {
        ASSERT_TRUE(Deliver("chat", Chat(1, "chau03", "Châu", name)));
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(SeatPart(3, "7.0." + std::to_string(i))->activeSelf()) << name;
    }
    EXPECT_FALSE(SeatPart(1, "7.1")->activeSelf()) << "no emotion button on others' seats";
}

TEST_F(TableTalk, TheInvitationListOffersEachUserOnceInvited) {
    EnterWithTwoPlayers();
    SitAt(2);
    // For a seated player an empty seat stands for inviting someone, where an onlooker would be
    // choosing it.
    TTap("2.0.0");
    ASSERT_TRUE(WaitSent("game.get_list_invite"));
    ParamArray list;
    for (const auto& [name, nick, money] :
         std::vector<std::tuple<std::string, std::string, int64_t>>{{"hoa05", "Hoa", 1234567},
                                                                    {"khanh06", "Khánh", 500}}) {
        ParamObject entry;
        entry.PutLong("money", money);
        entry.PutUtfString("name", name);
        entry.PutUtfString("user_nick", nick);
        list.AddParamObject(std::move(entry));
    }
    ParamObject answer;
    answer.PutParamArray("list_invite", list);
    ClearSounds();
    ASSERT_TRUE(Deliver("get_list_invite", answer));
    client->Advance(0.3);
    GameObject* grid = T(TC::kInviteGrid);
    ASSERT_EQ(grid->transform()->childCount(), 2);
    GameObject* first = grid->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(testing_support::LabelText(testing_support::At(first, "0")), "Hoa");
    EXPECT_EQ(testing_support::LabelText(testing_support::At(first, "1")), "1.234.567");
    EXPECT_EQ(Played("Button_Click"), 1);
    // The 0.3 s before this are enough for the board to fade in, so its alpha is compared with 1.
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(T(TC::kInviteBoard)->transform()), 1,
                0.01f);

    ASSERT_TRUE(testing_support::Click(testing_support::At(first, "2")));
    ASSERT_TRUE(WaitSent("game.game_invite"));
    // The row shows the nickname "Hoa", but the request carries the user name, which is what
    // identifies the player to the server.
    EXPECT_EQ(RoomSent("game.game_invite")[0].Params().GetUtfString("name"), "hoa05");
    EXPECT_EQ(testing_support::LabelText(testing_support::At(first, "2.0")), "Đã Mời");
    // Click reports false because the button no longer takes a tap, so the same user cannot be
    // invited twice from one list.
    EXPECT_FALSE(testing_support::Click(testing_support::At(first, "2"))) << "once";

    // A second list replaces the rows.
    ParamObject again;
    again.PutParamArray("list_invite", ParamArray{});
    ASSERT_TRUE(Deliver("get_list_invite", again));
    // The old rows are counted two frames later, which leaves time for their removal to take
    // effect.
    client->Frames(2);
    EXPECT_EQ(grid->transform()->childCount(), 0);
}

TEST_F(TableTalk, ATappedSeatAsksForThatPlayersStatisticsAndThePopupShowsThem) {
    EnterWithTwoPlayers();
    client->Frame();  // the seat binds its click when it starts
    ASSERT_TRUE(testing_support::Click(SeatPart(3, "6")));
    ASSERT_TRUE(WaitSent("lobby.get_user_statistic"));
    const auto asked = Sent("lobby.get_user_statistic")[0];
    EXPECT_EQ(asked.Params().GetUtfString("user_name"), "chau03");
    EXPECT_FALSE(asked.Room()) << "a zone request";

    ParamArray stats;
    // The middle entry is for a game without a row, and the last has a level_percent above 100 and
    // no wins, so skipped entries and odd values are covered together.
    const struct {
        int game, level, percent, win, lose, draw;
    } rows[] = {{GameID::__TLMN__, 3, 40, 7, 2, 1},
                {16, 1, 0, 1, 0, 0},
                {GameID::__SAM__, 2, 150, 0, 5, 2}};
    for (const auto& r : rows) {
        ParamObject e;
        e.PutInt("game_id", r.game);
        e.PutInt("level", r.level);
        e.PutInt("level_percent", r.percent);
        e.PutInt("win", r.win);
        e.PutInt("lose", r.lose);
        e.PutInt("draw", r.draw);
        stats.AddParamObject(std::move(e));
    }
    ParamObject answer;
    answer.PutLong("money", 9876543);
    answer.PutInt("user_id", 42);
    answer.PutUtfString("nick_name", "Châu");
    answer.PutUtfString("user_name", "chau03");
    answer.PutUtfString("avatar", "http://127.0.0.1:1/not-the-seats.png");
    answer.PutParamArray("statistic", stats);
    ClearSounds();
    ASSERT_TRUE(Deliver("get_user_statistic", answer));
    client->Advance(0.3);
    EXPECT_EQ(TText("4.2.1"), "Châu");
    EXPECT_EQ(TText("4.2.2"), "9 876 543");
    EXPECT_EQ(TText("4.2.3"), "") << "no id for another player";
    GameObject* list = T("4.2.4.0");
    ASSERT_EQ(list->transform()->childCount(), 2) << "the slot machine gets no row";
    GameObject* first = list->transform()->GetChild(0)->gameObject();
    // The total is wins, losses and draws together: 7 + 2 + 1 = 10, and 7 of 10 is 70%.
    EXPECT_EQ(testing_support::LabelText(testing_support::At(first, "2")), "7 / 10 (70%)");
    GameObject* third = list->transform()->GetChild(1)->gameObject();
    // Without a win the row reads 0 / 0, although five losses and two draws were sent; no division
    // by a total is needed for it.
    EXPECT_EQ(testing_support::LabelText(testing_support::At(third, "2")), "0 / 0 (0%)");
    // A row takes its place from the entry's position in the answer, not from the number of rows
    // built so far. The skipped second entry therefore leaves a gap.
    EXPECT_EQ(third->transform()->localPosition.y, T("4.2.4.1.2")->transform()->localPosition.y)
        << "the third entry keeps the third slot";
    EXPECT_EQ(Played("Button_Click"), 1);
    EXPECT_NEAR(UtilsFunction::Instance().GetAlphaByTranfrom(T(TC::kProfileBoard)->transform()), 1,
                0.01f);

    // The own profile shows the id.
    answer.PutUtfString("user_name", "alice01");
    // Only the user name has changed and the nickname is still that of the other player, so the
    // user name alone decides whether the id is shown.
    ASSERT_TRUE(Deliver("get_user_statistic", answer));
    EXPECT_EQ(TText("4.2.3"), "(ID: 42)");
}

TEST_F(TableTalk, ATaiXiuRoundSummaryAtTheTableShowsTheNewBalanceOnTheOwnSeat) {
    EnterWithTwoPlayers();
    SitAt(2);
    ParamObject round;
    round.PutLong("mw", 0);
    round.PutLong("mr", 0);
    round.PutLong("ml", 20000);
    round.PutLong("m", 7654321);
    Config::__TURN_ON_TAI_XIU__ = true;
    ASSERT_TRUE(DeliverAndStay("minigame_taixiu_finish_match", round));
    // While the flag is on the table leaves the message in the queue, because taking it here would
    // keep it from the panel.
    EXPECT_EQ(Queued("minigame_taixiu_finish_match"), 1) << "left for the open panel";
    // Turning the flag off lets the table take the waiting message itself. That the queue empties
    // shows the message was held and not lost.
    Config::__TURN_ON_TAI_XIU__ = false;
    ASSERT_TRUE(Pump([&] { return Queued("minigame_taixiu_finish_match") == 0; }));
    // The amount comes from "ml", 20000 shortened to 20K, and the new balance on the seat from
    // "m".
    ExpectToast("Kết quả phiên Tài Xỉu thua: 20K ", 3);
    EXPECT_EQ(SeatText(2, "1"), "7.654.321");
}

}  // namespace

TEST_F(TableTalk, LinesOfATableLeftNeverReachTheNextTable) {
    EnterWithTwoPlayers();
    // The id is copied now because the table's room is replaced on entering the next one, and the
    // late lines below must carry the old id.
    const int firstRoom = table().mRoom->id;
    peer.QueueAnswer(
        "lobby.get_full_list_table",
        {"get_full_list_table", lobby_test::RoomList({{"tlmn_a"}, {"tlmn_b"}}), false});
    // One line is queued as the player leaves, one is still on its way.
    peer.PushExtensionResponse("chat", Chat(0, "binh02", "Bình", "Chào cả bàn"), firstRoom);
    // Pumping stops as soon as the line is in the queue, so the player leaves with it still
    // unread.
    ASSERT_TRUE(Pump([&] { return Queued("chat") > 0; }));
    TTap(TC::kBackButton);
    ASSERT_FALSE(TableScreen());
    EXPECT_EQ(Queued("chat"), 0) << "the left table's answers went with it";
    peer.PushExtensionResponse("chat", Chat(0, "chau03", "Châu", "Tạm biệt"), firstRoom);
    ASSERT_TRUE(Pump([&] { return Rows(LobbyController::kRoomGrid).size() == 2; }));
    // Messages arrive in the order they were sent, so once this one is here the late chat line has
    // been received too, and the empty queue below means it was dropped.
    ASSERT_TRUE(Deliver("update_money_now", {})) << "everything sent before it has arrived";
    EXPECT_EQ(Queued("chat"), 0);

    ASSERT_TRUE(testing_support::Click(Rows(LobbyController::kRoomGrid)[0]));
    ASSERT_TRUE(Pump([&] { return TableScreen() != nullptr; }));
    // Lines are told apart by room id. Were both tables to have the same one, the empty log below
    // would show nothing.
    ASSERT_NE(table().mRoom->id, firstRoom) << table().mRoom->name;
    client->Frames(5);
    EXPECT_TRUE(ChatLines().empty());
    // The next table's own lines still come.
    peer.PushExtensionResponse("chat", Chat(0, "binh02", "Bình", "Chào"), table().mRoom->id);
    EXPECT_TRUE(Pump([&] { return ChatLines().size() == 1; }));
}

TEST_F(TableTalk, AFloodOfLinesNeverHoldsTheNextAnswerBackAndBuildsOnlyTheLinesKept) {
    EnterWithTwoPlayers();
    for (int i = 0; i < 3000; ++i)
        peer.PushExtensionResponse("chat", Chat(0, "binh02", "Bình", "dòng " + std::to_string(i)));
    // The leave is sent behind all 3000 lines. A table that took one chat line per frame would
    // reach it only after thousands of frames.
    peer.PushExtensionResponse("player_leave", With({{"seat", 3}, {"reason", 0}}));
    // Sent last: once it is queued, every line has arrived.
    ASSERT_TRUE(Pump([&] { return Queued("player_leave") > 0 || !table().Seat(3); }));
    // Two frames have to do for the whole backlog and the leave behind it.
    client->Frames(2);
    EXPECT_EQ(table().Seat(3), nullptr) << "the leave waited behind the lines";
    EXPECT_EQ(Queued("chat"), 0);
    const std::vector<std::string> lines = ChatLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 100u);
    // The log keeps at most 100 lines, and the last must be the newest: what is dropped from a
    // flood is its older part.
    EXPECT_NE(lines.back().find("dòng 2999"), std::string::npos) << lines.back();
}
