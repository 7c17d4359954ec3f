// The operators' panel against the loopback peer: it opens from its own button, asks for
// the requests, lists them, approves and revokes a device by the row's device id and shows
// the server's answer; while it is hidden its answers wait in the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObjectManager.h"
#include "lobby/AdminToolController.h"
#include "platform/resources/Resources.h"
#include "tests/lobby/LobbyFixture.h"

using namespace lobby_test;

namespace {

// The tests work on a panel instantiated from its template under the hub's UI transform and reach
// its parts by path from the template's root. The open button sits outside the panel's branch, so
// it can be clicked while the panel is hidden; the grid and the ask and close buttons sit inside
// it. A list travels from an answer queued at the peer, through a click and a sent request, to the
// grid. Each row's object name is the device id, which lets the same grid serve both for reading
// the list and for finding the row to click.
constexpr const char* kOpen = "0";
constexpr const char* kPanel = "1";
constexpr const char* kGrid = "1.0.0";
constexpr const char* kAsk = "1.1";
constexpr const char* kClose = "1.2";

struct Request {
    std::string imei;
    std::string description;
    std::string avatar;
};

// Builds the answer in the shape the panel reads. With no requests it still holds a "list_request"
// array, only an empty one, and that is what AskFor({}) relies on to empty the grid.
ParamObject RequestList(const std::vector<Request>& requests) {
    ParamArray list;
    for (const auto& r : requests) {
        ParamObject entry;
        entry.PutUtfString("imei", r.imei);
        entry.PutUtfString("description", r.description);
        entry.PutUtfString("avatar", r.avatar);
        list.AddParamObject(std::move(entry));
    }
    ParamObject answer;
    answer.PutParamArray("list_request", std::move(list));
    return answer;
}

class AdminTool : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // A fatal assertion inside EnterLobby leaves only that function, so the wrapper is needed
        // to stop here too.
        ASSERT_NO_FATAL_FAILURE(EnterLobby());
        const auto source = platform::Resources::Load("Lobby/Templates/AdminToolPanel");
        ASSERT_TRUE(source) << "the template does not load";
        tool = platform::Instantiate(*source, SceneObjectManager::Instance().UIPanelTransform());
        ASSERT_NE(tool, nullptr);
        client->Frame();
    }

    GameObject* At(const std::string& path) const { return testing_support::At(tool.Get(), path); }
    // Asks for the effective state, so the panel also counts as hidden when a parent is inactive.
    bool PanelShown() const { return At(kPanel)->activeInHierarchy(); }
    void TapOn(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(At(path))) << path << " is not touchable";
        client->Frame();
    }
    // The listed rows: device id, description.
    std::vector<std::pair<std::string, std::string>> Listed() const {
        std::vector<std::pair<std::string, std::string>> rows;
        const platform::Transform* grid = At(kGrid)->transform();
        for (int i = 0; i < grid->childCount(); ++i) {
            GameObject* row = grid->GetChild(i)->gameObject();
            rows.emplace_back(row->name(),
                              testing_support::LabelText(testing_support::At(row, "0")));
        }
        return rows;
    }
    // Gives null when no row has the id. The callers use the result at once, so the row must
    // already be listed.
    GameObject* RowOf(const std::string& imei) const {
        const platform::Transform* grid = At(kGrid)->transform();
        for (int i = 0; i < grid->childCount(); ++i)
            if (grid->GetChild(i)->gameObject()->name() == imei)
                return grid->GetChild(i)->gameObject();
        return nullptr;
    }
    // Opens the panel and asks for the list, which the peer answers with these rows.
    void AskFor(const std::vector<Request>& requests) {
        // The answer is queued before the click, so that the peer has it ready when the request
        // arrives.
        peer.QueueAnswer("lobby.get_user_request_active",
                         {"get_user_request_active", RequestList(requests), false});
        // Counted before the tap, because earlier calls in the same test have sent the command
        // too: the third call finds 2 and waits for 3.
        const size_t asked = Sent("lobby.get_user_request_active").size();
        TapOn(kAsk);
        ASSERT_TRUE(WaitSent("lobby.get_user_request_active", asked + 1));
        // The row count tells the new list from the old one, so it has to change between calls, as
        // it does here with 2, 1 and 0 rows. The queue must also be empty, which shows that the
        // answer was consumed.
        ASSERT_TRUE(Pump([&] {
            return Listed().size() == requests.size() && Queued("get_user_request_active") == 0;
        })) << "the list did not arrive";
    }

    platform::Ref<GameObject> tool;
};

TEST_F(AdminTool, OpensFromItsButtonAndListsTheRequestsOfTheLatestAnswer) {
    EXPECT_FALSE(PanelShown());
    TapOn(kOpen);
    ASSERT_TRUE(PanelShown());

    ASSERT_NO_FATAL_FAILURE(AskFor(
        {{"imei-1", "Máy của Lan", ""}, {"imei-2", "Máy của Tuấn", "http://127.0.0.1:9/a.png"}}));
    EXPECT_TRUE(Sent("lobby.get_user_request_active").back().Params().Keys().empty());
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(Listed(), (std::vector<Row>{{"imei-1", "Máy của Lan"}, {"imei-2", "Máy của Tuấn"}}));
    for (const auto& [imei, text] : Listed()) EXPECT_TRUE(RowOf(imei)->activeInHierarchy()) << imei;

    // A second answer replaces the rows; an empty one empties the grid.
    ASSERT_NO_FATAL_FAILURE(AskFor({{"imei-3", "Máy của Hà", ""}}));
    // One row after two means that the old rows were removed and not added to.
    EXPECT_EQ(Listed(), (std::vector<Row>{{"imei-3", "Máy của Hà"}}));
    ASSERT_NO_FATAL_FAILURE(AskFor({}));
    EXPECT_TRUE(Listed().empty());

    TapOn(kClose);
    EXPECT_FALSE(PanelShown());
}

TEST_F(AdminTool, ApprovesAndRevokesByTheRowsDeviceIdAndShowsTheServersAnswer) {
    TapOn(kOpen);
    ASSERT_NO_FATAL_FAILURE(
        AskFor({{"imei-1", "Máy của Lan", ""}, {"imei-2", "Máy của Tuấn", ""}}));

    struct Case {
        const char* imei;
        const char* button;
        int isActive;
        bool success;
        const char* toast;
    };
    // The first case clicks the second row, so a handler that took the first row's id would fail.
    // The next two share one row and differ in the button, which must turn into is_active 0 and 1;
    // the last is refused by the server.
    const Case cases[] = {
        {"imei-2", AdminToolController::kRowApprove, 1, true, "Đã mở thẻ cho máy"},
        {"imei-1", AdminToolController::kRowRevoke, 0, true, "Đã khóa thẻ của máy"},
        {"imei-1", AdminToolController::kRowApprove, 1, false, "Bạn không có quyền"},
    };
    // Runs on through the cases, so each waits for its own request (1, 2, 3) and back() is the one
    // just sent.
    size_t sent = 0;
    for (const auto& c : cases) {
        ParamObject answer;
        answer.PutBool("success", c.success);
        // Only the field of the outcome is shown: the other one is a decoy.
        answer.PutUtfString(c.success ? "message" : "reason", c.toast);
        answer.PutUtfString(c.success ? "reason" : "message", "decoy");
        peer.QueueAnswer("lobby.set_user_active_card_controller",
                         {"set_user_active_card_controller", answer, false});
        // Without this, a text left by an earlier case could end the wait below too early.
        ClearToast();
        ASSERT_TRUE(testing_support::Click(testing_support::At(RowOf(c.imei), c.button)))
            << c.imei << " " << c.button;
        ASSERT_TRUE(WaitSent("lobby.set_user_active_card_controller", ++sent));
        const ParamObject p = Sent("lobby.set_user_active_card_controller").back().Params();
        // The comparison covers the order as well, and a further parameter would fail it.
        EXPECT_EQ(p.Keys(), (std::vector<std::string>{"is_active", "imei"}));
        EXPECT_EQ(p.GetInt("is_active"), c.isActive) << c.imei;
        EXPECT_EQ(p.GetUtfString("imei"), c.imei);
        ASSERT_TRUE(Pump([&] { return ToastText() == c.toast; })) << c.toast;
        ExpectToast(c.toast, 3);
        // The list is not refreshed by itself.
        EXPECT_EQ(Listed().size(), 2u);
    }
}

TEST_F(AdminTool, WhileHiddenItsAnswersWaitInTheQueue) {
    ASSERT_TRUE(DeliverAndStay("get_user_request_active", RequestList({{"imei-9", "Máy", ""}})));
    // Several frames give a hidden panel the chance to take the answer wrongly before the queue is
    // checked.
    client->Frames(5);
    EXPECT_EQ(Queued("get_user_request_active"), 1) << "taken while the panel is hidden";
    EXPECT_TRUE(Listed().empty());
    // Only the open button is tapped and no list is asked for, so the row that appears can come
    // only from the waiting answer.
    TapOn(kOpen);
    ASSERT_TRUE(Pump([&] { return Listed().size() == 1; })) << "the waiting answer was not taken";
    EXPECT_EQ(Queued("get_user_request_active"), 0);
}

}  // namespace
