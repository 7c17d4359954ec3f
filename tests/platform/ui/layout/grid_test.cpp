/*
 * Checks where Grid and Table put the children of a transform and when they do it. The grid tests
 * set options on a grid, trigger a layout either by calling Reposition or by running driver
 * frames, and then compare the children's local positions with expected cells. Cells are given in
 * sibling order, with y going negative downwards. The table test works its expected positions out
 * from widget sizes and pivots. The last test scrolls a long grid through a ScrollView, and checks
 * both which rows are active and that their cells do not move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Table.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/Widget.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::ui;
using testing_support::FrameDriver;

namespace {

struct Cell {
    float x, y;
};

class GridTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite. The template test names its component by the
    // string "Grid", so the types have to be registered before it instantiates anything.
    static void SetUpTestSuite() { RegisterUiComponents(); }

    // Child i is names[i], which is what lets expected cells be listed by child index. Nothing is
    // laid out here, so a test can set its options before the first layout.
    Grid* MakeGrid(std::vector<std::string> names) {
        GameObject* root = driver.scene().CreateObject("Grid");
        Grid* grid = root->AddComponent<Grid>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        for (auto& n : names) GameObject::Create(n, root->transform());
        return grid;
    }
    // Reads positions in sibling order and includes inactive children. In a sorted grid the entry
    // at i is therefore the cell given to child i, not the i-th cell of the layout.
    static std::vector<Cell> Cells(const Grid* grid) {
        std::vector<Cell> cells;
        const Transform* t = grid->transform();
        for (int i = 0; i < t->childCount(); ++i)
            cells.push_back({t->GetChild(i)->localPosition.x, t->GetChild(i)->localPosition.y});
        return cells;
    }
    static void ExpectCells(const Grid* grid, const std::vector<Cell>& expected,
                            const std::string& what) {
        const auto cells = Cells(grid);
        // The size check guards the indexing below. A failed ASSERT leaves this helper but not the
        // test that called it.
        ASSERT_EQ(cells.size(), expected.size()) << what;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].x, expected[i].x) << what << ", child " << i;
            EXPECT_FLOAT_EQ(cells[i].y, expected[i].y) << what << ", child " << i;
        }
    }

    // A member so that it can use the driver, and void because the ASSERT macros in it return
    // without a value.
    void RowsLeaveAndComeBack(float under);

    FrameDriver driver;
};

}  // namespace

TEST_F(GridTest, CellsFillLinesOfMaxPerLineFromTheOriginRightAndDown) {
    struct Case {
        Arrangement arrangement;
        int maxPerLine;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {Arrangement::Horizontal, 2, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {Arrangement::Vertical, 2, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {Arrangement::Horizontal, 0, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {Arrangement::Vertical, 0, {{0, 0}, {0, -50}, {0, -100}, {0, -150}, {0, -200}}},
    };
    for (const auto& c : cases) {
        Grid* grid = MakeGrid({"a", "b", "c", "d", "e"});
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        // Set before the layout, so the check after it shows that Reposition writes x and y and
        // leaves z as it was.
        grid->transform()->GetChild(3)->localPosition.z = -2;
        grid->Reposition();
        ExpectCells(grid, c.cells,
                    "arrangement " + std::to_string(static_cast<int>(c.arrangement)) +
                        ", maxPerLine " + std::to_string(c.maxPerLine));
        EXPECT_EQ(grid->transform()->GetChild(3)->localPosition.z, -2) << "depth is kept";
    }
}

TEST_F(GridTest, SortedGridOrdersByNameAlphanumericallyOtherwiseChildOrder) {
    Grid* grid = MakeGrid({"row10", "row2", "b", "row1"});
    grid->arrangement = Arrangement::Vertical;
    grid->Reposition();
    ExpectCells(grid, {{0, 0}, {0, -50}, {0, -100}, {0, -150}}, "child order");

    // Sorting changes the cells and not the siblings: child 0, "row10", is last by name and goes
    // to y -150, while child 2, "b", is first and goes to 0.
    grid->sorted = true;
    grid->Reposition();
    // b, row1, row2, row10: the children themselves keep their sibling order.
    ExpectCells(grid, {{0, -150}, {0, -100}, {0, 0}, {0, -50}}, "sorted");
    std::vector<std::string> listed;
    // GetChildList gives the layout order, which differs from the sibling order once the grid is
    // sorted.
    for (Transform* t : grid->GetChildList()) listed.push_back(t->gameObject()->name());
    EXPECT_EQ(listed, (std::vector<std::string>{"b", "row1", "row2", "row10"}));

    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // Runs of digits compare as numbers, so 2 comes before 10. When the values are equal, as in
    // "x7" and "x007", the shorter run goes first. Equal names must give false both ways, as a
    // sort needs a strict order. Upper case comes before lower case, so "B" is less than "a".
    const Case order[] = {{"row2", "row10", true}, {"row10", "row2", false}, {"a", "b", true},
                          {"a", "a", false},       {"a", "a1", true},        {"9", "10", true},
                          {"x007", "x7", false},   {"x7", "x007", true},     {"", "a", true},
                          {"B", "a", true}};
    for (const auto& c : order) EXPECT_EQ(NameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(GridTest, InactiveChildrenTakeNoCellUnlessHideInactiveIsOff) {
    Grid* grid = MakeGrid({"a", "b", "c"});
    GameObject* hidden = grid->transform()->GetChild(1)->gameObject();
    hidden->SetActive(false);
    // No cell lies at (7, 7), so finding the child still there proves that the layout did not
    // touch it.
    hidden->transform()->localPosition = {7, 7, 0};
    grid->Reposition();
    ExpectCells(grid, {{0, 0}, {7, 7}, {100, 0}}, "hidden child skipped and left in place");
    EXPECT_EQ(grid->GetChildList().size(), 2u);

    // The inactive child now counts: it takes the cell at 100 and pushes "c" on to 200.
    grid->hideInactive = false;
    grid->Reposition();
    ExpectCells(grid, {{0, 0}, {100, 0}, {200, 0}}, "hidden child laid out");
}

TEST_F(GridTest, RowsAddedOneByOneAreLaidOutOnTheNextFrame) {
    Grid* grid = MakeGrid({});
    grid->arrangement = Arrangement::Vertical;
    grid->maxPerLine = 0;
    GameObject* rowTemplate = driver.scene().CreateObject("RowTemplate");
    // Far from any cell, so a row still at this position has not been laid out yet.
    rowTemplate->transform()->localPosition = {300, 300, 0};
    int repositions = 0;
    grid->onRepositioned = [&] { ++repositions; };
    driver.Frame();  // the grid starts with no rows
    // Drops what the starting layout may have counted, so the later check sees layouts caused by
    // added rows.
    repositions = 0;

    // Like a room list: row i comes i x 0.02 s later, added at the end and then shown.
    struct Adder : Component {
        // The arguments are taken by value because they must outlive the wait inside the
        // coroutine. The grid comes as a Ref so that it can be tested again after the wait, in
        // case it was destroyed meanwhile.
        Routine AddRow(Ref<Grid> grid, GameObject* rowTemplate, int i) {
            co_await Wait(0.02 * i);
            if (!grid) co_return;
            GameObject* row = GameObject::Create("room" + std::to_string(i));
            row->transform()->localPosition = rowTemplate->transform()->localPosition;
            row->SetActive(false);
            grid->AddChild(row->transform());
            row->transform()->localScale = {1, 1, 1};
            row->SetActive(true);
        }
    };
    auto* adder = driver.scene().CreateObject("Adder")->AddComponent<Adder>();
    // The four routines run side by side and wait 0, 0.02, 0.04 and 0.06 s, so after one frame
    // just row 0 has been added.
    for (int i = 0; i < 4; ++i) adder->StartRoutine(adder->AddRow(grid, rowTemplate, i));
    driver.Frame();
    ExpectCells(grid, {{300, 300}}, "the first row is in, laid out on the next frame");
    // 0.1 s is past the last wait of 0.06 s and leaves time for the layout that follows it.
    driver.Advance(0.1);
    ExpectCells(grid, {{0, 0}, {0, -50}, {0, -100}, {0, -150}}, "four rows");
    // A lower bound, since rows added close together may share one layout.
    EXPECT_GE(repositions, 1);
    EXPECT_FALSE(grid->repositionNow);

    // A row added with sort goes to its place by name; without, to the end.
    GameObject* early = GameObject::Create("room2b");
    grid->AddChild(early->transform(), true);
    EXPECT_EQ(early->transform()->GetSiblingIndex(), 3) << "after room2, before room3";
    // By name "a" would come first. Index 5, after the five rows already there, shows that the
    // name plays no part without the sort argument.
    GameObject* late = GameObject::Create("a");
    grid->AddChild(late->transform());
    EXPECT_EQ(late->transform()->GetSiblingIndex(), 5);
    driver.Frame();
    // The grid itself is not sorted, so cells follow sibling indexes: 3 x -50 = -150 and 5 x -50 =
    // -250.
    EXPECT_FLOAT_EQ(early->transform()->localPosition.y, -150);
    EXPECT_FLOAT_EQ(late->transform()->localPosition.y, -250);
}

TEST_F(GridTest, TemplateGridLaysOutWhenItStartsAndHonoursRepositionNow) {
    auto tpl = Resources::Parse(R"({
      "name": "List",
      "components": [{"type": "Grid", "arrangement": 0, "cellWidth": 40, "cellHeight": 30,
                      "maxPerLine": 2, "sorted": true}],
      "children": [{"name": "c"}, {"name": "a"}, {"name": "b"}]
    })",
                                "grid.json");
    ASSERT_TRUE(tpl);
    GameObject* list = Instantiate(*tpl, nullptr);
    ASSERT_NE(list, nullptr);
    // Nothing calls Reposition here; the grid's first frame has to do the layout by itself.
    driver.Frame();
    auto* grid = list->GetComponent<Grid>();
    ExpectCells(grid, {{0, -30}, {0, 0}, {40, 0}}, "a, b on the first line, c below");

    grid->transform()->GetChild(0)->gameObject()->SetName("0");
    // Requests a layout for the next frame, which clears the flag again. The renamed child 0 then
    // sorts first and moves from (0, -30) to (0, 0).
    grid->repositionNow = true;
    driver.Frame();
    EXPECT_FALSE(grid->repositionNow);
    ExpectCells(grid, {{0, 0}, {40, 0}, {0, -30}}, "0, a on the first line, b below");
}

TEST(Table, CellsFollowTheWidestAndTallestChildWithPadding) {
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("Table");
    auto* table = root->AddComponent<Table>();
    table->columns = 2;
    table->padding = {5, 5};
    // The pivots differ on purpose: the table has to align the edges of the widgets, not their
    // origins.
    const struct {
        int w, h;
        Pivot pivot;
    } sizes[] = {{100, 40, Pivot::Center}, {60, 80, Pivot::TopLeft}, {120, 20, Pivot::Center}};
    for (const auto& s : sizes) {
        auto* w = GameObject::Create("cell", root->transform())->AddComponent<Widget>();
        w->SetDimensions(s.w, s.h);
        w->pivot = s.pivot;
    }
    // A cell whose widget sits on a grandchild is measured through it.
    GameObject* holder = GameObject::Create("holder", root->transform());
    auto* inner = GameObject::Create("inner", holder->transform())->AddComponent<Widget>();
    inner->SetDimensions(10, 10);
    inner->transform()->localPosition = {20, 0, 0};

    driver.Frame();
    // Columns 120 and 60 wide, rows 80 and 20 tall, each cell padded by 5 on every side.
    const Vector3 expected[] = {{55, -25, 0}, {135, -5, 0}, {65, -105, 0}, {120, -100, 0}};
    // Contents sit at the top left of their padded cell. Child 0 is 100 x 40 with a centre pivot:
    // x = 5 + 50 and y = -5 - 20. Column 1 starts at 120 + 10 = 130 and row 1 at -(80 + 10) = -90,
    // so child 2 is at y -90 - 5 - 10 = -105. The holder's widget begins 20 - 5 = 15 to its right,
    // so its x is 130 + 5 - 15 = 120.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(root->transform()->GetChild(i)->localPosition.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(root->transform()->GetChild(i)->localPosition.y, expected[i].y) << i;
    }

    // Hidden cells are skipped; sorted tables go by name.
    root->transform()->GetChild(0)->gameObject()->SetActive(false);
    // Zero columns puts all cells in one row. Without padding the 60 wide child starts at 0 and
    // the 120 wide one at 60, with its centre at 120.
    table->columns = 0;
    table->padding = {};
    table->Reposition();
    EXPECT_FLOAT_EQ(root->transform()->GetChild(1)->localPosition.x, 0);
    EXPECT_FLOAT_EQ(root->transform()->GetChild(2)->localPosition.x, 60 + 60);
    // The holder's widget starts 15 to the right of the holder.
    EXPECT_FLOAT_EQ(root->transform()->GetChild(3)->localPosition.x, 60 + 120 - 15);
}

// A grid of 100 rows 50 tall in a scroll view showing six of them, on the view's object or
// on a child of it 100 higher: the rows far from the view leave it (inactive) and come
// back as the view nears them, in the move that brings the view there. They keep their
// cells and their part of the scroll range; a row the code hid stays hidden, in no cell.
TEST_F(GridTest, RowsFarOutsideTheScrollViewAreSetInactiveKeepTheirCellsAndComeBack) {
    for (const float under : {0.0f, 100.0f}) {
        SCOPED_TRACE(under != 0 ? "the grid under the view" : "the grid on the view");
        RowsLeaveAndComeBack(under);
    }
}

// Scrolls to the top, the end, the middle and the top again, then turns culling off. Row 1 is
// hidden by the code throughout, so row i has cell i - 1 from row 2 on.
void GridTest::RowsLeaveAndComeBack(float under) {
    GameObject* list = driver.scene().CreateObject("List");
    auto* panel = list->AddComponent<Panel>();
    panel->clipping = Clipping::SoftClip;
    // The area is 300 tall around its centre, from 25 down to -275 in the grid's own space:
    // exactly six rows of 50, as row 0 is centred on 0. Adding under keeps this true when the grid
    // sits higher.
    panel->clipRegion = {0, -125 + under, 400, 300};  // the rows from the grid's origin down
    auto* view = list->AddComponent<ScrollView>();
    GameObject* gridObject = list;
    if (under != 0) {
        gridObject = GameObject::Create("Grid", list->transform());
        gridObject->transform()->localPosition = {0, under, 0};
    }
    auto* grid = gridObject->AddComponent<Grid>();
    grid->arrangement = Arrangement::Vertical;
    grid->cellHeight = 50;
    grid->cullOutsideView = true;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 100; ++i) {
        rows.push_back(GameObject::Create("row" + std::to_string(i), gridObject->transform()));
        rows.back()->AddComponent<Widget>()->SetDimensions(400, 50);
    }
    // Done before the first frame, so the grid meets this row already inactive and must tell it
    // apart from the rows it switches off itself.
    rows[1]->SetActive(false);  // hidden by the code: no cell
    driver.Frame();
    const auto shown = [&] {
        std::vector<int> active;
        for (int i = 0; i < 100; ++i)
            if (rows[static_cast<size_t>(i)]->activeSelf()) active.push_back(i);
        return active;
    };
    // Checks inactive rows too, since a culled row has to keep its place. Row 2 is expected at -50
    // and row 99 at -4900.
    const auto expectCells = [&](const std::string& what) {
        for (int i = 2; i < 100; ++i)
            EXPECT_FLOAT_EQ(rows[static_cast<size_t>(i)]->transform()->localPosition.y,
                            -50.0f * static_cast<float>(i - 1))
                << what << ", row " << i;
    };
    std::vector<int> top = shown();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), 0);
    EXPECT_LT(top.size(), 30u) << "the rows far below are inactive";
    // One view below the visible area ends at -275 - 300 = -575, which is the lower edge of row 12
    // in cell 11. The limits are loose, so the exact margin is left to the grid.
    EXPECT_GE(top.back(), 12) << "the view's six rows and one view below are there";
    expectCells("at the top");
    // The range covers every row, inactive or not: the last row's bottom is at the end.
    const std::optional<Rect> bounds = view->ContentBounds();
    ASSERT_TRUE(bounds);
    // The rectangle's y is its lower edge. Row 99 is in cell 98, centred on -4900, so it ends at
    // -4925; the top is the upper edge of row 0 at 25.
    EXPECT_FLOAT_EQ(bounds->y, -50.0f * 98 - 25 + under);
    EXPECT_FLOAT_EQ(bounds->y + bounds->height, 25.0f + under);

    view->SetDragAmount(0, 1);  // no frame between: the rows are there for the next draw
    std::vector<int> end = shown();
    ASSERT_FALSE(end.empty());
    EXPECT_EQ(end.back(), 99);
    EXPECT_GT(end.front(), 60) << "the rows far above are inactive";
    EXPECT_EQ(view->ClipArea().y, -50.0f * 98 - 25 + under) << "scrolled to the last row's bottom";
    // If this layout took culled rows for hidden ones, the remaining rows would close up and lose
    // their cells.
    grid->repositionNow = true;  // laid out again with most rows inactive
    driver.Frame();
    expectCells("at the end");
    EXPECT_FALSE(rows[1]->activeSelf());

    view->SetDragAmount(0, 0.5f);
    driver.Frame();
    const std::vector<int> middle = shown();
    ASSERT_FALSE(middle.empty());
    EXPECT_GT(middle.front(), 20);
    EXPECT_LT(middle.back(), 80);

    view->SetDragAmount(0, 0);
    driver.Frame();
    // The same scroll position must give the same set of rows, whatever the view showed before.
    EXPECT_EQ(shown(), top);
    expectCells("back at the top");

    // Without the option every row the grid hid comes back; the hidden one stays hidden.
    grid->cullOutsideView = false;
    driver.Frame();
    EXPECT_EQ(shown().size(), 99u);
    EXPECT_FALSE(rows[1]->activeSelf());
    // The caller runs this twice on one driver, so the first list is removed before the second is
    // built.
    Destroy(list);
    driver.Frame();
}
