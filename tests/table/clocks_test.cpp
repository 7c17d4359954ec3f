// The table's ring or bar countdown on a screen of its own: the fill follows the share of
// the window left, two windows may share one bar, and the bar hides when its time runs out
// or the scope it was started in stops.
#include <gtest/gtest.h>

#include "core/Connector.h"
#include "core/ScreenController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "table/TableClocks.h"
#include "tests/support/TestClient.h"

using platform::GameObject;

namespace {

// A bar "0" with its fill "0.0", a frame "0.1" and its caption "0.2".
class BarScreen : public ScreenController<BarScreen> {
  public:
    BarScreen() : ScreenController("BarScreen") {}
    void Show(platform::Scene& scene) {
        GameObject* root = scene.CreateObject("BarScreen");
        GameObject* bar = GameObject::Create("bar", root->transform());
        GameObject::Create("fill", bar->transform())->AddComponent<platform::ui::Sprite>();
        GameObject::Create("frame", bar->transform());
        GameObject::Create("caption", bar->transform())->AddComponent<platform::ui::Label>();
        bar->SetActive(false);
        m_ScreenObject = root;
    }
    void Close() { DestroyScreen(); }
};

class Clocks : public ::testing::Test {
  protected:
    void SetUp() override {
        Connector::ClearResponsesForTest();
        client.Frame();
        screen.Show(client.scene());
    }
    void TearDown() override { screen.Close(); }
    bool BarShown() { return screen.Child("0")->activeSelf(); }
    float Fill() { return screen.Child("0.0")->GetComponent<platform::ui::Sprite>()->fillAmount(); }
    std::string Caption() { return screen.Child("0.2")->GetComponent<platform::ui::Label>()->text; }

    testing_support::TestClient client;
    BarScreen screen;
    StepScope scope;
};

TEST_F(Clocks, ABarEmptiesOverItsWindowAndHidesWhenItRunsOut) {
    RingCountdown open(screen, "0", "0.0", "0.2", "Nặn bài");
    open.Start(10, scope);
    open.Update(2.5f);
    EXPECT_TRUE(BarShown());
    EXPECT_NEAR(Fill(), 0.75f, 1e-4f);
    EXPECT_EQ(Caption(), "Nặn bài");
    open.Update(7.5f);
    EXPECT_FALSE(BarShown()) << "the window ran out";
    client.Advance(0.1);
    EXPECT_EQ(scope.Pending(), 0u) << "a window that ran out lets go of its scope";

    // A window of no length never shows.
    open.Start(0, scope);
    open.Update(0.1f);
    EXPECT_FALSE(BarShown());
}

TEST_F(Clocks, TwoWindowsShareOneBarAndTheOneUpdatedLastIsShown) {
    RingCountdown open(screen, "0", "0.0", "0.2", "Nặn bài");
    RingCountdown stake(screen, "0", "0.0", "0.2", "Đặt Cược");
    open.Start(10, scope);
    stake.Start(4, scope);
    open.Update(1);
    stake.Update(1);
    EXPECT_EQ(Caption(), "Đặt Cược");
    EXPECT_NEAR(Fill(), 0.75f, 1e-4f);
    // The stake window runs out; the open-card window shows again the next frame.
    open.Update(3);
    stake.Update(3);
    EXPECT_FALSE(BarShown());
    open.Update(1);
    stake.Update(1);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Caption(), "Nặn bài");
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
}

TEST_F(Clocks, TheScopesStopHidesTheBarAndACancelLeavesItAsShown) {
    RingCountdown ring(screen, "0", "0.0");
    ring.Start(10, scope);
    ring.Update(1);
    ASSERT_TRUE(BarShown());
    ring.Cancel();
    ring.Update(1);
    EXPECT_TRUE(BarShown()) << "a cancelled window stands still";
    EXPECT_NEAR(Fill(), 0.9f, 1e-4f);

    ring.Start(10, scope);
    ring.Update(1);
    scope.Stop();
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(ring.Running());
    ring.Update(1);
    EXPECT_FALSE(BarShown());
}

}  // namespace
