/*
 * Builds a small panel from a JSON template, plays drags on its children and checks where the
 * panel and the children end up. SetUp clears the shared input state and makes a new panel for
 * each test. The tests then set callbacks on a child's DragMove, call Drag with an offset and
 * compare local positions, which should be the template's plus that offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiInput.h"

using namespace platform;
using namespace platform::ui;
using testing_support::Drag;
using testing_support::FrameDriver;

namespace {

// A panel at (100, 50) with a 200 x 200 touch area; its child "Handle" carries a drag
// handler that moves the whole panel, and "Cover" one that moves only itself.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "position": [100, 50, 0],
  "components": [{"type": "Panel"}, {"type": "Sprite", "spriteName": "white", "width": 200,
                  "height": 200}, {"type": "TouchArea", "autoSize": true}],
  "children": [
    {"name": "Handle", "position": [0, 80, 0],
     "components": [{"type": "Sprite", "spriteName": "white", "width": 200, "height": 40,
                     "depth": 1},
                    {"type": "TouchArea", "autoSize": true},
                    {"type": "DragMove", "target": ""}]},
    {"name": "Cover", "position": [0, -40, 0],
     "components": [{"type": "Sprite", "spriteName": "white", "width": 60, "height": 60,
                     "depth": 2},
                    {"type": "TouchArea", "autoSize": true},
                    {"type": "DragMove", "enabled": false}]}
  ]
})";

class DragMoveTest : public ::testing::Test {
  protected:
    // Must come before the first Instantiate, as the template refers to its components by type
    // name.
    static void SetUpTestSuite() { RegisterUiComponents(); }
    void SetUp() override {
        Input::Reset();
        std::string error;
        auto tpl = Resources::Parse(kPanel, "drag.json", &error);
        // A fatal failure in SetUp skips the test body, so the tests can use the three pointers
        // unchecked.
        ASSERT_TRUE(tpl) << error;
        panel = Instantiate(*tpl, nullptr);
        ASSERT_NE(panel, nullptr);
        // Children come in the order the template lists them; swapping them there would swap
        // handle and cover.
        handle = panel->transform()->GetChild(0)->gameObject();
        cover = panel->transform()->GetChild(1)->gameObject();
        driver.Frame();
    }

    FrameDriver driver;
    GameObject* panel = nullptr;
    GameObject* handle = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(DragMoveTest, MovesItsTargetWithTheFingerAndReportsEachMoveAndTheEnd) {
    std::vector<std::string> calls;
    auto* drag = handle->GetComponent<DragMove>();
    ASSERT_NE(drag, nullptr);
    // The callbacks get the object that carries the DragMove, here the handle, though it is the
    // panel that moves.
    drag->onMove = [&](GameObject* go) { calls.push_back("move " + go->name()); };
    drag->onDragEnd = [&](GameObject* go) { calls.push_back("end " + go->name()); };

    ASSERT_TRUE(Drag(handle, {40, -30}, 4));
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.x, 140);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.y, 20);
    // The handle rides along with its panel.
    EXPECT_FLOAT_EQ(handle->transform()->localPosition.y, 80);
    // At least one move and the end; the number of moves in between is left open.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "move Handle");
    EXPECT_EQ(calls.back(), "end Handle");
}

TEST_F(DragMoveTest, SwitchedOffItTakesNoDragUntilSwitchedOn) {
    auto* drag = cover->GetComponent<DragMove>();
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->enabled()) << "the template switches it off";
    int moves = 0;
    drag->onMove = [&](GameObject*) { ++moves; };

    Drag(cover, {0, -50}, 4);
    EXPECT_EQ(moves, 0);
    EXPECT_FLOAT_EQ(cover->transform()->localPosition.y, -40);

    drag->SetEnabled(true);
    ASSERT_TRUE(Drag(cover, {0, -50}, 4));
    EXPECT_GT(moves, 0);
    // The -40 from the template plus the -50 of the drag; the 50 checked next is the panel's own
    // y, untouched.
    EXPECT_FLOAT_EQ(cover->transform()->localPosition.y, -90);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition.y, 50) << "only the cover moves";

    // The program puts it back by its local position.
    cover->transform()->localPosition = {0, -40, 0};
    EXPECT_FLOAT_EQ(cover->transform()->position().y, 10);
}

TEST_F(DragMoveTest, ACallbackThatDestroysTheObjectEndsTheDragSafely) {
    auto* drag = cover->GetComponent<DragMove>();
    drag->SetEnabled(true);
    // The object is destroyed while its own callback is still running and the drag is not yet
    // over, so DragMove must not touch it afterwards.
    drag->onMove = [](GameObject* go) { platform::Destroy(go); };
    Drag(cover, {0, -50}, 4);
    // The count is taken a frame later: two children less the destroyed cover.
    driver.Frame();
    EXPECT_EQ(panel->transform()->childCount(), 1);
}

}  // namespace
