// The shared mini-game panel: built under the UI panel with the frame's components, its
// room, depths, one answer a frame while open, the close that leaves the room, and
// delayed steps that never reach a closed or reopened panel.
#include <string>

#include "core/Config.h"
#include "core/SceneObjectManager.h"
#include "minigames/ButtonMiniGamesController.h"
#include "minigames/MiniGamePanel.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/MinigamesPanelController.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/Panel.h"
#include "tests/lobby/LobbyFixture.h"

using namespace lobby_test;

namespace {

// A stand-in game on the menu's template (any template will do), in Tài Xỉu's place.
class TestPanel : public MiniGamePanel<TestPanel> {
  public:
    static const ResponseTable<TestPanel>& Answers() {
        static const ResponseTable<TestPanel> table{{{"test_info", &TestPanel::OnInfo}}};
        return table;
    }
    void Open(const platform::net::RoomHandle& room) { OpenPanel("MiniGame/MinigamesPanel", room); }
    void Close() {
        LeaveRoom("test.leave_room");
        DestroyScreen();
    }
    using MiniGamePanel::PollAnswers;

    int infos = 0;

  private:
    friend class CreateInstance<TestPanel>;
    TestPanel() : MiniGamePanel("TestPanel", MiniGame::TaiXiu, {"0", "0.0"}) {}
    void OnInfo(const ParamObject&) { ++infos; }
};

class PanelTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        EnterLobbyWithInfo();
        // The menu joins the game's real room; the stand-in takes it over.
        ButtonMiniGamesController::Instance().BtTaiXiuOnClick(nullptr);
        ASSERT_TRUE(Pump([] { return !MiniTaiXiuController::Instance().mRoom.name.empty(); }));
        ASSERT_TRUE(Pump([&] { return !MaskShown(); }));
        // The game's own panel makes way for the stand-in, which keeps the room.
        MiniTaiXiuController::Instance().Destroy(false);
        panel().infos = 0;
        panel().Open(MiniTaiXiuController::Instance().mRoom);
        ASSERT_TRUE(panel().IsPanelOpen());
    }
    void TearDown() override {
        if (panel().IsPanelOpen()) panel().Close();
        LobbyFixture::TearDown();
    }
    static TestPanel& panel() { return TestPanel::Instance(); }
    static GameObject* Root() { return panel().m_ScreenObject.Get(); }
    static int UIPanelChildrenNamed(const std::string& name) {
        platform::Transform* ui = SceneObjectManager::Instance().UIPanelTransform();
        int n = 0;
        for (int i = 0; i < ui->childCount(); ++i)
            n += ui->GetChild(i)->gameObject()->name() == name;
        return n;
    }
};

TEST_F(PanelTest, OpensUnderTheFrameWithItsNameDragAndDepths) {
    GameObject* root = Root();
    EXPECT_EQ(root->name(), "taixiu") << "the frame finds the panel by its name";
    EXPECT_NE(root->GetComponent<platform::ui::DragMove>(), nullptr);
    EXPECT_NE(root->GetComponent<MinigamesPanelController>(), nullptr);
    EXPECT_EQ(panel().mRoom.name, "Room Minigame Tai Xiu");

    panel().SetDepthPanel(215);
    EXPECT_EQ(root->GetComponent<platform::ui::Panel>()->depth, 215);
    // The inner panels that the game names get + 1, + 2 (where they carry a panel).
    for (const auto& [path, depth] : {std::pair{"0", 216}, std::pair{"0.0", 217}}) {
        GameObject* inner = panel().Child(path);
        ASSERT_NE(inner, nullptr) << path;
        if (!inner->GetComponent<platform::ui::Panel>()) inner->AddComponent<platform::ui::Panel>();
    }
    panel().SetDepthPanel(200);
    EXPECT_EQ(panel().Child("0")->GetComponent<platform::ui::Panel>()->depth, 201);
    EXPECT_EQ(panel().Child("0.0")->GetComponent<platform::ui::Panel>()->depth, 202);
}

TEST_F(PanelTest, TakesOneAnswerAFrameOnlyWhileOpen) {
    peer.PushExtensionResponse("test_info", ParamObject());
    peer.PushExtensionResponse("test_info", ParamObject());
    ASSERT_TRUE(Pump([] { return Connector::ExtReponse().size() >= 2; }));
    EXPECT_TRUE(panel().PollAnswers());
    EXPECT_EQ(panel().infos, 1) << "one a call";

    panel().Close();
    EXPECT_FALSE(panel().PollAnswers()) << "a closed panel takes nothing";
    EXPECT_EQ(panel().infos, 1);
}

TEST_F(PanelTest, CloseLeavesTheRoomClearsTheFlagAndStopsEveryDelayedStep) {
    int steps = 0;
    panel().Delay(0.5f, [&] { ++steps; });
    panel().Close();
    EXPECT_FALSE(Config::__TURN_ON_TAI_XIU__);
    ASSERT_TRUE(Pump([&] { return !peer.ExtensionRequests("test.leave_room").empty(); }));
    EXPECT_EQ(peer.ExtensionRequests("test.leave_room").back().Room(), panel().mRoom.id);

    // Reopened before the old step's time: only the new panel's step runs.
    panel().Open(panel().mRoom);
    panel().Delay(0.5f, [&] { steps += 10; });
    client->Advance(1);
    EXPECT_EQ(steps, 10);

    // Reopening replaces the panel and stops the earlier one's steps too.
    panel().Delay(0.5f, [&] { ++steps; });
    panel().Open(panel().mRoom);
    client->Advance(1);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(UIPanelChildrenNamed("taixiu"), 1);
}

}  // namespace
