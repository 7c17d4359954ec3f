/*
 * Checks that a ScrollView moves its content inside a clipped panel, keeps it within bounds, and
 * stays in step with a Slider used as scroll bar. The fixture puts Panel and ScrollView on one
 * object and a vertical grid of rows beneath it, so moving the view's transform moves the rows,
 * while the panel's clipOffset moves the opposite way to hold the window still on screen. Tests
 * scroll by calling the drag methods, through simulated touches, or by setting the bar's value,
 * and then compare view position, clip offset and row positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/Resources.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/Widget.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;

namespace {

// A list 400 x 300 on screen (y from -150 to 150), rows 100 tall laid out by a grid whose
// origin is the list's top edge.
class ScrollViewTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterUiComponents(); }
    void SetUp() override {
        // Input is used through static calls, so a press left over from another test has to be
        // cleared.
        Input::Reset();
        GameObject* view = driver.scene().CreateObject("RoomList");
        panel = view->AddComponent<Panel>();
        panel->clipping = Clipping::SoftClip;
        panel->clipRegion = {0, 0, 400, 300};
        scroll = view->AddComponent<ScrollView>();
        GameObject* gridObject = GameObject::Create("Grid", view->transform());
        // Puts the first cell at the clip area's top edge: the region is 300 tall around 0, so its
        // top is y = 150.
        gridObject->transform()->localPosition = {0, 150, 0};
        grid = gridObject->AddComponent<Grid>();
        grid->arrangement = Arrangement::Vertical;
        grid->cellHeight = 100;
    }
    // Adds n rows under the grid and lays them out at once, so positions can be read without
    // running a frame. The view is not reset here.
    void AddRows(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* row = GameObject::Create("row" + std::to_string(i));
            auto* w = row->AddComponent<Widget>();
            // With the pivot at the top, a row's position is its upper edge, and RowTop can read
            // it directly. Unscrolled, row i begins at 150 - 100 x i.
            w->pivot = Pivot::Top;
            w->SetDimensions(400, 100);
            row->AddComponent<TouchArea>()->autoSize = true;
            grid->AddChild(row->transform());
        }
        grid->Reposition();
    }
    // The view's own offset: 0 at the start, and growing in y as a vertical list scrolls towards
    // its end.
    Vector3 Position() const { return scroll->transform()->localPosition; }
    // Screen height of a row's upper edge, with the view's movement included.
    float RowTop(int i) const { return grid->transform()->GetChild(i)->position().y; }

    FrameDriver driver;
    Panel* panel = nullptr;
    ScrollView* scroll = nullptr;
    Grid* grid = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, DragSlidesTheContentUnderAFixedClipAreaWithinItsBounds) {
    AddRows(6);  // 600 tall: it can scroll 300
    driver.Frame();

    scroll->OnDragStart();
    EXPECT_TRUE(scroll->isDragging());
    scroll->OnDrag({30, 100});  // a vertical list ignores the sideways part
    // Position and clip offset are opposite and add up to zero, which is what keeps the window in
    // place while the content slides.
    EXPECT_EQ(Position(), (Vector3{0, 100, 0}));
    EXPECT_EQ(panel->clipOffset, (Vector2{0, -100}));
    EXPECT_FLOAT_EQ(RowTop(1), 150) << "the second row is now at the top";
    EXPECT_TRUE(panel->IsVisible({0, 149}));
    EXPECT_FALSE(panel->IsVisible({0, 151})) << "the clip area stays where it was on screen";
    EXPECT_FALSE(panel->IsVisible({0, -151}));

    // From 100 the drag would reach 1100; it is cut to 600 - 300 = 300, the content height beyond
    // the window.
    scroll->OnDrag({0, 1000});
    EXPECT_FLOAT_EQ(Position().y, 300) << "the last row's bottom stops at the clip's bottom";
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -300);
    scroll->OnDrag({0, -1000});
    EXPECT_FLOAT_EQ(Position().y, 0) << "the first row's top stops at the clip's top";
    EXPECT_FLOAT_EQ(panel->clipOffset.y, 0);
    scroll->OnDrag({0, 40});
    scroll->OnDragEnd();
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FLOAT_EQ(Position().y, 40);

    scroll->ResetPosition();
    EXPECT_EQ(Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(panel->clipOffset, (Vector2{0, 0}));

    // Unrestricted, a drag may pull the content past its end.
    scroll->restrictWithinPanel = false;
    scroll->OnDrag({0, -50});
    EXPECT_FLOAT_EQ(Position().y, -50);
    scroll->RestrictWithinBounds();
    EXPECT_FLOAT_EQ(Position().y, 0);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheClipAreaStaysAtItsTop) {
    // Two rows are 200 tall in a window of 300, which leaves nothing to scroll, so a drag in
    // either direction ends at 0.
    AddRows(2);
    driver.Frame();
    scroll->OnDragStart();
    scroll->OnDrag({0, 60});
    scroll->OnDrag({0, -60});
    scroll->OnDragEnd();
    EXPECT_FLOAT_EQ(Position().y, 0);
    EXPECT_FLOAT_EQ(RowTop(0), 150);

    // Content placed below the top by hand is put back at the top.
    grid->transform()->localPosition.y = 100;
    scroll->ResetPosition();
    EXPECT_FLOAT_EQ(RowTop(0), 150);
    EXPECT_FLOAT_EQ(Position().y, 50);
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -50);
}

TEST_F(ScrollViewTest, HorizontalViewResetsItsLeftEdgeAndKeepsY) {
    scroll->movement = ScrollMovement::Horizontal;
    GameObject* text = GameObject::Create("Text", scroll->transform());
    auto* label = text->AddComponent<Widget>();
    label->pivot = Pivot::Left;
    label->SetDimensions(600, 40);
    // With a left pivot the text begins at -100, while the window begins at -200; the reset has to
    // move the view left by 100.
    text->transform()->localPosition = {-100, 0, 0};
    driver.Frame();

    scroll->ResetPosition();
    EXPECT_FLOAT_EQ(text->transform()->position().x, -200) << "left edge at the clip's left";
    EXPECT_FLOAT_EQ(panel->clipOffset.x, 100);
    // The text is 600 wide in a window of 400, so 200 of the requested 500 can be used: the left
    // edge goes from -200 to -400 and the right edge stops at 200. The -30 in y is ignored.
    scroll->OnDrag({-500, -30});
    EXPECT_FLOAT_EQ(text->transform()->position().x, -400) << "right edge at the clip's right";
    EXPECT_FLOAT_EQ(Position().y, 0);
}

TEST_F(ScrollViewTest, ScrollBarShowsThePositionAndMovesTheView) {
    GameObject* barObject = driver.scene().CreateObject("Bar");
    auto* bar = barObject->AddComponent<Slider>();
    bar->direction = SliderDirection::Vertical;
    auto* fill = GameObject::Create("Fill", barObject->transform())->AddComponent<Sprite>();
    fill->type = SpriteType::Filled;
    bar->foreground = fill;
    // The link works both ways: a drag updates the bar's value, and a new value moves the view.
    scroll->verticalScrollBar = bar;
    AddRows(6);
    driver.Frame();

    // The range is 600 - 300 = 300, so 150 is half of it. Setting the bar afterwards moves the
    // view immediately, with no frame in between.
    scroll->OnDrag({0, 150});
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(Position().y, 300);
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(Position().y, 0);

    // Refilled like the room list: rows cleared while scrolled down, the bar set to 0
    // before the new rows arrive; the view is back at its start and the rows come in at
    // the top.
    scroll->OnDrag({0, 250});
    for (Transform* row : grid->GetChildList()) Destroy(row->gameObject());
    bar->SetValue(0);
    EXPECT_EQ(Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(panel->clipOffset, (Vector2{0, 0}));
    AddRows(3);
    EXPECT_FLOAT_EQ(RowTop(0), 150);
}

TEST_F(ScrollViewTest, RowsWithTouchAreasHandTheirDragsToTheScrollView) {
    AddRows(6);
    driver.Frame();
    // The first row covers y from 50 to 150. The touch lands on the row's TouchArea, and the drag
    // has to reach the ScrollView from there.
    Input::Press({0, 100});  // on the first row
    Input::Move({0, 105});   // within the drag threshold: no drag yet
    EXPECT_FLOAT_EQ(Position().y, 0);
    Input::Move({0, 170});  // above the list: the finger may leave it
    EXPECT_TRUE(scroll->isDragging());
    // Measured from the press at 100 to 170, including the 5 units that were held back under the
    // threshold.
    EXPECT_FLOAT_EQ(Position().y, 70) << "the whole move since the press";
    Input::Release({0, 170});
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_FLOAT_EQ(Position().y, 70);

    // A row scrolled out of the clip area takes no touch.
    EXPECT_EQ(Input::HitTest({0, 100}),
              grid->transform()->GetChild(1)->gameObject()->GetComponent<TouchArea>());
    // The first row does reach y = 160, but the window ends at 150, so the clipped part is not
    // hit.
    EXPECT_EQ(Input::HitTest({0, 160}), nullptr);
}

TEST_F(ScrollViewTest, TemplateScrollViewIsMovedByItsBar) {
    // Components refer to others by child indexes from the template's root: "1" is the Bar object
    // and "1.0" its Fill child. The text hangs from y = 100, the top of a window 200 tall.
    auto tpl = Resources::Parse(R"({
      "name": "Terms",
      "children": [
        {"name": "View",
         "components": [{"type": "Panel", "clipping": 1, "clipRegion": [0, 0, 300, 200]},
                        {"type": "ScrollView", "movement": 1, "verticalScrollBar": "1"}],
         "children": [{"name": "Text", "position": [0, 100, 0],
                       "components": [{"type": "Sprite", "pivot": 1, "width": 300,
                                       "height": 500}]}]},
        {"name": "Bar", "components": [{"type": "Slider", "direction": 1, "foreground": "1.0"}],
         "children": [{"name": "Fill", "components": [{"type": "Sprite", "height": 200}]}]}
      ]
    })",
                                "terms.json");
    ASSERT_TRUE(tpl);
    GameObject* terms = Instantiate(*tpl, nullptr);
    driver.Frame();
    GameObject* viewObject = terms->transform()->GetChild(0)->gameObject();
    auto* view = viewObject->GetComponent<ScrollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->movement, ScrollMovement::Vertical);
    EXPECT_FLOAT_EQ(view->panel()->width(), 300);
    Slider* bar = view->verticalScrollBar.Get();
    ASSERT_NE(bar, nullptr);
    // The text is 500 tall, so the range is 500 - 200 = 300; the full value gives 300 and half of
    // it 150.
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(viewObject->transform()->localPosition.y, 300) << "the text's end in view";
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(viewObject->transform()->localPosition.y, 150);
}
