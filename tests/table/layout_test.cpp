// What stands around the own seat at a Tiến lên miền Nam table with a 13-card hand: the
// name plate, the marks on the avatar, the emotion board, the hand, the chat and the
// server-notice strip must not lie over one another.
#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/NotifyServerController.h"
#include "minigames/ButtonMiniGamesController.h"
#include "platform/resources/Resources.h"
#include "tests/support/UiInput.h"
#include "tests/table/TableFixture.h"

using namespace table_test;
using TC = TableController;
using platform::Rect;
using testing_support::WorldRect;

namespace {

// Builds a table through the fixture's server answers and taps, then compares where the finished
// screen parts stand. The first test has the hand, the chat and the emotion board all out before
// it takes a rectangle, so those steps must stay ahead of the measuring. The second follows one
// notice strip from the table back to the lobby and checks its place against the panel's template.
class TableLayout : public TableFixture {
  protected:
    // The turn goes to seat 1, while the test that uses this deal sits at seat 2, so the own seat
    // is not the one to play.
    static ParamObject Deal(std::vector<int> cards) {
        ParamObject deal;
        deal.PutIntArray("cards", std::move(cards));
        deal.PutInt("time_wait", 15000);
        deal.PutInt("fight_turn", 1);
        return deal;
    }
};

// Shared edges count as inside: in a screen from -640 to 640, a board at x 400 and 240 wide ends
// at 640 and passes, and one unit more fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

TEST_F(TableLayout, NothingAroundTheOwnSeatAndItsHandLiesOverAnotherControlOrLabel) {
    EnterWithTwoPlayers();
    SitAt(2);
    // The host star is one of the measured parts, so the own seat has to become the host first.
    ASSERT_TRUE(Deliver("update_host", With({{"host_id", 2}})));
    ASSERT_TRUE(Deliver("deal_card", Deal({0, 13, 26, 39, 1, 14, 27, 40, 2, 15, 28, 41, 3})));
    client->Advance(1.6);
    TTap(std::string(TC::kChatButton));
    ASSERT_TRUE(testing_support::Click(SeatPart(2, "7.1"))) << "the own emotion button";
    client->Advance(0.5);
    ASSERT_TRUE(SeatPart(2, "2.0.0")->activeInHierarchy()) << "the own seat is the host";
    ASSERT_TRUE(SeatPart(2, "7.2")->activeInHierarchy()) << "the emotion board is open";

    NotifyServerController* banner = NotifyServerController::Instance.Get();
    ASSERT_NE(banner, nullptr);
    GameObject* corner = ButtonMiniGamesController::Instance().m_ScreenObject.Get();
    ASSERT_NE(corner, nullptr) << "the mini-game button";
    // The index is a card id: 3 is the last id dealt above, so changing the deal means changing
    // this index too.
    const CardController& lastCard = table().mCardController[3];
    const Rect plate = WorldRect(SeatPart(2, "3"));
    const Rect screen{-640, -360, 1280, 720};
    struct Pair {
        const char* what;
        Rect a, b;
    };
    const Pair apart[] = {
        {"the notice strip over the own plate", WorldRect(banner->gameObject()), plate},
        {"the mini-game button over the own plate",
         WorldRect(corner->transform()->GetChild(0)->gameObject()), plate},
        {"the host star over the emotion button", WorldRect(SeatPart(2, "2.0.0")),
         WorldRect(SeatPart(2, "7.1"))},
        {"the emotion board over the left seat's plate", WorldRect(SeatPart(2, "7.2")),
         WorldRect(SeatPart(1, "3"))},
        {"the last card over the chat button", WorldRect(lastCard.m_CardObject.Get()),
         WorldRect(T(TC::kChatButton))},
        {"the chat's close over its lines", WorldRect(T(TC::kChatClose)), WorldRect(T("1.1.1.0"))},
    };
    for (const Pair& p : apart) {
        // An empty rectangle overlaps nothing and would pass unnoticed, so both sides must have a
        // width first. Rectangles that only touch share an area of width or height 0 and count as
        // apart.
        EXPECT_GT(p.a.width, 0) << p.what;
        EXPECT_GT(p.b.width, 0) << p.what;
        const Rect shared = testing_support::Overlap(p.a, p.b);
        EXPECT_TRUE(shared.width <= 0 || shared.height <= 0) << p.what;
    }
    EXPECT_TRUE(Inside(WorldRect(SeatPart(2, "7.2")), screen)) << "the emotion board on screen";
}

TEST_F(TableLayout, TheNoticeStripLeavesTheLobbysBarForTheTableAndComesBackWithTheLobby) {
    EnterWithTwoPlayers();
    const auto panel = platform::Resources::Load("NotifyServer/Templates/NotifyServerPanel");
    ASSERT_NE(panel, nullptr);
    const auto inLobby = panel->Tree().at("position");
    client->Advance(0.1);
    NotifyServerController* banner = NotifyServerController::Instance.Get();
    ASSERT_NE(banner, nullptr);
    // If both places had the same height, the y checks below could not tell the table from the
    // lobby.
    EXPECT_NE(banner->tablePosition.y, inLobby[1].get<float>());
    EXPECT_EQ(banner->transform()->localPosition.x, banner->tablePosition.x) << "at the table";
    EXPECT_EQ(banner->transform()->localPosition.y, banner->tablePosition.y) << "at the table";
    // Queued before the tap, because leaving the table brings the lobby's request for its room
    // list.
    peer.QueueAnswer("lobby.get_full_list_table",
                     {"get_full_list_table", lobby_test::RoomList({{"tlmn_a"}}), false});
    TTap(TC::kBackButton);
    ASSERT_TRUE(WaitSent("game.leave_room"));
    ASSERT_TRUE(InLobby());
    client->Advance(0.1);
    // The pointer taken at the table is read again here, so the strip has to outlive the change of
    // screen.
    EXPECT_EQ(banner->transform()->localPosition.x, inLobby[0].get<float>()) << "in the lobby";
    EXPECT_EQ(banner->transform()->localPosition.y, inLobby[1].get<float>()) << "in the lobby";
}
