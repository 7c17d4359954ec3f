/*
 * Builds small UI scenes through one fixture, asks DrawList::Collect for the widgets to draw, and
 * checks their order, alpha and clip rectangles and which widgets are left out. Each test starts
 * from a new Fixture, so it has its own scene with one panel on the root object; nested objects
 * then add panels, fades or clips. Collect reflects the scene as it stands at the call, so a test
 * collects again after it changes a depth.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::render;
using testing_support::FrameDriver;

namespace {

// Members are initialised in the order they are declared: the driver's scene has to exist before
// root is created in it, and root before its panel is added.
struct Fixture {
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("UIRoot");
    ui::Panel* panel = root->AddComponent<ui::Panel>();

    // Siblings stand in the order of the Add calls, which decides ties in depth. Without a parent
    // the sprite goes directly under root and so under the root panel.
    ui::Sprite* Add(const std::string& name, int depth, Transform* parent = nullptr) {
        GameObject* o = driver.scene().CreateObject(name, parent ? parent : root->transform());
        auto* s = o->AddComponent<ui::Sprite>();
        s->spriteName = name;
        s->depth = depth;
        return s;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const DrawItem& item : DrawList::Collect(driver.scene()))
            names.push_back(item.widget->gameObject()->name());
        return names;
    }
};

}  // namespace

TEST(DrawList, OrdersByPanelThenWidgetDepthAndKeepsHierarchyOrderOnTies) {
    Fixture f;
    f.Add("high", 5);
    f.Add("low", 1);
    auto* tieA = f.Add("tieA", 3);
    f.Add("tieB", 3, tieA->transform());  // a child draws after its parent
    f.Add("tieC", 3);
    GameObject* top = f.driver.scene().CreateObject("Top", f.root->transform());
    top->AddComponent<ui::Panel>()->depth = 10;
    f.Add("onTopPanel", -100, top->transform());
    // The panel's depth is compared first: onTopPanel has depth -100 but comes last, because its
    // panel has depth 10.
    EXPECT_EQ(f.Names(),
              (std::vector<std::string>{"low", "tieA", "tieB", "tieC", "high", "onTopPanel"}));
    // Walked again, the same order; a depth changed, a new one, even with as many items.
    EXPECT_EQ(f.Names(),
              (std::vector<std::string>{"low", "tieA", "tieB", "tieC", "high", "onTopPanel"}));
    // Depth is not inherited: tieB stays at 3 while its parent moves to 7, past high at 5 but
    // still below the panel of depth 10.
    tieA->depth = 7;
    EXPECT_EQ(f.Names(),
              (std::vector<std::string>{"low", "tieB", "tieC", "high", "tieA", "onTopPanel"}));
}

TEST(DrawList, LeavesOutWhatCannotBeSeen) {
    Fixture f;
    f.Add("shown", 0);
    f.Add("inactive", 0)->gameObject()->SetActive(false);
    f.Add("transparent", 0)->color.a = 0;
    f.Add("disabled", 0)->SetEnabled(false);
    auto* parent = f.Add("fadedParent", 0);
    parent->SetEnabled(false);  // not drawn itself, but its alpha still counts below
    parent->color.a = 0;
    f.Add("underFadedParent", 0, parent->transform());
    GameObject* loose = f.driver.scene().CreateObject("NoPanel");
    f.Add("withoutPanel", 0, loose->transform());
    // Also shows that panel alpha reaches the item: the sprite's full alpha times 0.5.
    f.panel->alpha = 0.5f;
    const auto items = DrawList::Collect(f.driver.scene());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].widget->gameObject()->name(), "shown");
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
}

TEST(DrawList, NestedClippingPanelsIntersect) {
    Fixture f;
    GameObject* outer = f.driver.scene().CreateObject("Outer", f.root->transform());
    outer->transform()->localPosition = {100, 0, 0};
    auto* outerPanel = outer->AddComponent<ui::Panel>();
    outerPanel->clipping = ui::Clipping::SoftClip;
    outerPanel->clipRegion = {0, 0, 200, 100};
    GameObject* inner = f.driver.scene().CreateObject("Inner", outer->transform());
    inner->transform()->localPosition = {50, 0, 0};
    auto* innerPanel = inner->AddComponent<ui::Panel>();
    innerPanel->clipping = ui::Clipping::SoftClip;
    innerPanel->clipRegion = {0, 0, 200, 100};
    innerPanel->clipOffset = {0, 20};
    f.Add("free", 0);
    f.Add("outerChild", 0, outer->transform());
    f.Add("innerChild", 0, inner->transform());
    std::map<std::string, DrawItem> byName;
    for (const DrawItem& item : DrawList::Collect(f.driver.scene()))
        byName[item.widget->gameObject()->name()] = item;
    // Checked before the lookups below, since operator[] would insert a default item for a missing
    // name.
    ASSERT_EQ(byName.size(), 3u);
    EXPECT_FALSE(byName["free"].clipped);
    ASSERT_TRUE(byName["outerChild"].clipped);
    // The region is given by its centre: 200 wide around x = 100 starts at 0, and 100 high around
    // y = 0 starts at -50.
    EXPECT_EQ(byName["outerChild"].clip, (Rect{0, -50, 200, 100}));
    ASSERT_TRUE(byName["innerChild"].clipped);
    // The inner region is centred on (150, 20), so it spans x 50 to 250 and y -30 to 70. Cut by
    // the outer one (x 0 to 200, y -50 to 50), it leaves x 50 to 200 and y -30 to 50.
    EXPECT_EQ(byName["innerChild"].clip, (Rect{50, -30, 150, 80}));
}

TEST(DrawList, AlphaAndOrderAreWhatTheWidgetsThemselvesReport) {
    // Panels on the widget's own object (listed after it, or destroyed), faded rects that
    // are not panels above, and nested panels: the walk carries down what each widget
    // would find by looking up.
    Fixture f;
    f.panel->alpha = 0.8f;
    auto* board = f.Add("board", 2);
    board->color.a = 0.5f;
    auto* onBoard = f.Add("onBoard", 1, board->transform());
    onBoard->color.a = 0.9f;
    auto* ownPanel = onBoard->gameObject()->AddComponent<ui::Panel>();
    ownPanel->depth = 4;
    ownPanel->alpha = 0.7f;
    auto* below = f.Add("below", 3, onBoard->transform());
    GameObject* stale = f.driver.scene().CreateObject("Stale", board->transform());
    auto* destroyedPanel = stale->AddComponent<ui::Panel>();
    destroyedPanel->depth = 9;
    auto* livePanel = stale->AddComponent<ui::Panel>();
    livePanel->depth = 6;
    livePanel->alpha = 0.6f;
    Destroy(destroyedPanel);
    f.Add("underStale", -2, stale->transform());
    f.Add("plain", 0);

    const auto items = DrawList::Collect(f.driver.scene());
    ASSERT_EQ(items.size(), 5u);
    for (const DrawItem& item : items) {
        SCOPED_TRACE(item.widget->gameObject()->name());
        EXPECT_FLOAT_EQ(item.alpha, item.widget->FinalAlpha());
        EXPECT_EQ(item.sortKey, item.widget->SortKey());
    }
    // A fixed product, 0.252, pins FinalAlpha itself; the loop above only shows that the two ways
    // agree.
    EXPECT_FLOAT_EQ(below->FinalAlpha(), 0.8f * 0.5f * 0.9f * 0.7f);
    EXPECT_EQ(items.back().widget->gameObject()->name(), "underStale");
}
