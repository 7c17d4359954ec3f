/*
 * Runs small UI components through a TestClient and checks the positions, alphas, tweens and texts
 * they leave behind. Most tests build a template from JSON under the UI panel, let a frame pass so
 * its components start, advance the client by seconds, and read children back by index path such
 * as "0". Time steps are picked to land inside a delay, halfway through a movement or slightly
 * past its end, so an expected value depends on the sum of all advances so far. The random source,
 * the time scale and the SetResolution statics live outside the client and have to be put back
 * after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoardButtonController.h"
#include "core/FinishTweenSetActiveObject.h"
#include "core/LabalLeftRunInScroll.h"
#include "core/LabalRunCenterScroll.h"
#include "core/SceneObjectManager.h"
#include "core/SetResolution.h"
#include "core/UtilsFunction.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Random.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPosition.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

using platform::GameObject;
using platform::ui::Label;
using platform::ui::Panel;
using platform::ui::Sprite;
using platform::ui::TweenAlpha;
using platform::ui::TweenPosition;
using testing_support::At;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::TestClient;

namespace {

class BehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override { client.Frame(); }
    // The random source and the time scale are global, so a test that sets them would otherwise
    // change the delays and frame times of the tests that run after it.
    void TearDown() override {
        platform::Random::SetSource(nullptr);
        platform::Time::SetTimeScale(1);
    }

    // Builds a template given as text under the UI panel, as a screen would.
    GameObject* Build(const std::string& json) {
        std::string error;
        auto parsed = platform::Resources::Parse(json, "test board", &error);
        EXPECT_TRUE(parsed) << error;
        // EXPECT_TRUE records a failure but does not leave the function, so this return keeps the
        // empty parse result from being dereferenced. Callers check for nullptr with ASSERT_NE.
        if (!parsed) return nullptr;
        return platform::Instantiate(*parsed, SceneObjectManager::Instance().UIPanelTransform());
    }
    // A touchable object beneath everything, counting its clicks.
    GameObject* Beneath(int& clicks) {
        GameObject* o = client.scene().CreateObject(
            "Beneath", SceneObjectManager::Instance().UIPanelTransform());
        // Depth 1 puts this panel below the test board's depth of 30, so a press gets here only
        // when the board lets it through.
        o->AddComponent<Panel>()->depth = 1;
        o->AddComponent<platform::ui::TouchArea>()->size = {1280, 720};
        // The handler holds a reference to the caller's counter, which therefore has to outlive
        // every click on this object.
        platform::ui::EventListener::Get(o)->onClick = [&clicks](GameObject*) { ++clicks; };
        return o;
    }

    TestClient client;
};

// A board with a panel and a background, its close button (child 0) and an action
// button (child 1).
const char* kBoard = R"({
  "name": "Board",
  "components": [
    {"type": "Panel", "depth": 30},
    {"type": "Sprite", "spriteName": "panel_bg", "width": 600, "height": 400}
  ],
  "children": [
    {"name": "BtClose", "position": [270, 170, 0], "components": [
      {"type": "Sprite", "spriteName": "button", "depth": 2, "width": 60, "height": 60},
      {"type": "TouchArea", "autoSize": true},
      {"type": "Button"},
      {"type": "BoardButtonController"}]},
    {"name": "BtAction", "position": [0, -100, 0], "components": [
      {"type": "Sprite", "spriteName": "button", "depth": 2, "width": 200, "height": 60},
      {"type": "TouchArea", "autoSize": true}]}
  ]
})";

// Builds kBoard for each test and counts the presses that reach its action button. Alpha() reads
// the board's own sprite, while Tweens() searches the whole board, so a leftover fade on a child
// would be counted too.
class BoardTest : public BehaviourTest {
  protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        board = Build(kBoard);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use board
        // without checking it again.
        ASSERT_NE(board, nullptr);
        platform::ui::EventListener::Get(At(board, "1"))->onClick = [this](GameObject*) {
            ++actions;
        };
        client.Frame();  // the close button starts and listens
    }
    float Alpha() { return board->GetComponent<Sprite>()->GetAlpha(); }
    BoardButtonController* Closer() {
        return At(board, "0")->GetComponent<BoardButtonController>();
    }
    int Tweens() { return static_cast<int>(board->GetComponentsInChildren<TweenAlpha>().size()); }

    GameObject* board = nullptr;
    int actions = 0;
};

}  // namespace

// --- board close button ---

TEST_F(BoardTest, ClosedBoardIsInvisibleInPlaceAndTakesNoTouches) {
    int beneath = 0;
    Beneath(beneath);
    // Proves that the action button works while the board is open; without this, the refused press
    // further down would show nothing.
    ASSERT_TRUE(Click(At(board, "1")));
    ASSERT_EQ(actions, 1);

    ASSERT_TRUE(Click(At(board, "0")));  // the close button
    // 0.1 s is the middle of the 0.2 s fade. The wide bounds of 0.2 and 0.8 accept frame rounding
    // but reject both an instant jump and a fade that has not begun.
    client.Advance(0.1);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    // The total is now 0.25 s, just past the end of the fade, so the alpha must be exactly 0 and
    // the tween gone.
    client.Advance(0.15);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Tweens(), 0) << "the fade removes itself";
    EXPECT_TRUE(board->activeSelf()) << "closed by fading, not hidden";

    EXPECT_FALSE(Click(At(board, "1")));
    // The point is the action button's own position on the board, so the press would hit that
    // button if the board still took touches.
    EXPECT_EQ(ClickAt({0, -100}), board->transform()->parent()->Find("Beneath")->gameObject());
    EXPECT_EQ(actions, 1);
    // Two is also proof for the open board: the two clicks made before it faded did not leak
    // through, or the count would be higher.
    EXPECT_EQ(beneath, 2) << "both presses went through the closed board";
}

TEST_F(BoardTest, EnableBoardTrueBringsTheBoardBackOverAFifthOfASecond) {
    // Closes the board by a direct call instead of a click, and 0.3 s lets the 0.2 s fade finish,
    // so the way back starts from alpha 0 with no tween running.
    Closer()->EnableBoard(false);
    client.Advance(0.3);
    ASSERT_EQ(Alpha(), 0);

    Closer()->EnableBoard(true);
    client.Advance(0.1);
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    client.Advance(0.15);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Click(At(board, "1")));
    EXPECT_EQ(actions, 1);
}

TEST_F(BoardTest, SecondEnableBoardDuringAFadeDecidesTheEndValue) {
    struct Case {
        float startAlpha;
        bool first;
        bool second;
        float end;
    };
    // Each row is start alpha, first call, second call and end alpha. The first row closes an open
    // board and reopens it midway, the second does the reverse, and the third closes twice, which
    // must still end at 0.
    const std::vector<Case> cases = {
        {1, false, true, 1}, {0, true, false, 0}, {1, false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        // Setting the alpha by hand frees each case from the end state of the one before: the
        // first ends at 1, but the second needs to start at 0.
        board->GetComponent<Sprite>()->SetAlpha(c.startAlpha);
        Closer()->EnableBoard(c.first);
        // Stops halfway through the first 0.2 s fade, so the second call meets a tween that is
        // still running.
        client.Advance(0.1);
        Closer()->EnableBoard(c.second);
        EXPECT_EQ(Tweens(), 1) << "the second fade replaces the first";
        // 0.4 s outlasts either fade, so a first tween that had survived would have had time to
        // show in the end value or in the tween count.
        client.Advance(0.4);
        EXPECT_FLOAT_EQ(Alpha(), c.end);
        EXPECT_EQ(Tweens(), 0);
    }
}

TEST_F(BoardTest, BoardWithoutAWidgetFadesItsPanelFromZero) {
    platform::Destroy(board->GetComponent<Sprite>());
    // Read in the same frame as the Destroy: a destroyed sprite must already be ignored. With no
    // sprite, texture or label left the result is 0, and that is the value the fade starts from.
    EXPECT_EQ(UtilsFunction::Instance().GetAlphaByTranfrom(board->transform()), 0);
    Closer()->EnableBoard(false);
    // Two frames are far less than 0.2 s, so a panel fading from 1 would still be visible here. It
    // reads 0 because the fade runs from 0 to 0.
    client.Frames(2);
    EXPECT_EQ(board->GetComponent<Panel>()->GetAlpha(), 0) << "nothing to fade from";
}

TEST_F(BoardTest, ButtonWithoutABoardChangesNothing) {
    // Created with no parent, so there is no board to fade. The check below also makes sure the
    // fade does not land on the button itself.
    GameObject* lone = client.scene().CreateObject("LoneButton");
    auto* closer = lone->AddComponent<BoardButtonController>();
    closer->EnableBoard(false);
    client.Frame();
    EXPECT_EQ(lone->GetComponent<TweenAlpha>(), nullptr);
}

TEST(GetAlphaByTranfrom, ReadsTheSpriteElseTheTextureElseTheLabel) {
    TestClient client;
    auto& utils = UtilsFunction::Instance();
    EXPECT_EQ(utils.GetAlphaByTranfrom(nullptr), 0);
    GameObject* o = client.scene().CreateObject("widget");
    EXPECT_EQ(utils.GetAlphaByTranfrom(o->transform()), 0);
    // Components are added from the lowest priority to the highest, each with its own alpha, so
    // the value read tells which one was used: 0.25 for the label, 0.5 once a texture exists, 0.75
    // once a sprite does. An order based on which was added first would stay at 0.25.
    o->AddComponent<Panel>()->alpha = 0.9f;
    EXPECT_EQ(utils.GetAlphaByTranfrom(o->transform()), 0) << "a panel is not read";
    o->AddComponent<Label>()->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(utils.GetAlphaByTranfrom(o->transform()), 0.25f);
    o->AddComponent<platform::ui::Texture>()->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(utils.GetAlphaByTranfrom(o->transform()), 0.5f);
    o->AddComponent<Sprite>()->SetAlpha(0.75f);
    EXPECT_FLOAT_EQ(utils.GetAlphaByTranfrom(o->transform()), 0.75f);
}

// --- close button that only fades ---

TEST_F(BehaviourTest, CloseButtonOpacityFadesTheBoardsSpriteAndPanel) {
    struct Case {
        const char* name;
        bool sprite;
    };
    // The sprite decides where the fade starts. With it the panel fades gradually; without it the
    // start alpha is read as 0 and the panel goes dark at once.
    for (const Case c : {Case{"panel and sprite", true}, Case{"panel only", false}}) {
        SCOPED_TRACE(c.name);
        // The fragment brings its own leading comma, so leaving it out still gives a valid
        // component list.
        const std::string sprite =
            c.sprite
                ? R"(, {"type": "Sprite", "spriteName": "panel_bg", "width": 600, "height": 400})"
                : "";
        GameObject* board =
            Build(R"({"name": "Board", "components": [{"type": "Panel", "depth": 30})" + sprite +
                  R"(], "children": [
            {"name": "BtClose", "components": [
              {"type": "Sprite", "spriteName": "button", "width": 60, "height": 60},
              {"type": "TouchArea", "autoSize": true},
              {"type": "CloseButtonOpacity"}]}]})");
        ASSERT_NE(board, nullptr);
        client.Frame();
        ASSERT_TRUE(Click(At(board, "0")));
        auto* panel = board->GetComponent<Panel>();
        // Two frames are enough for the click to take effect but too few for a full fade, which is
        // what separates the two cases.
        client.Frames(2);
        if (c.sprite) {
            EXPECT_GT(panel->GetAlpha(), 0) << "fades over time";
        } else {
            EXPECT_EQ(panel->GetAlpha(), 0) << "a bare panel drops at once";
        }
        client.Advance(0.25);
        EXPECT_EQ(panel->GetAlpha(), 0);
        if (c.sprite) {
            EXPECT_EQ(board->GetComponent<Sprite>()->GetAlpha(), 0);
        }
        EXPECT_EQ(board->GetComponent<TweenAlpha>(), nullptr);
        EXPECT_FALSE(Click(At(board, "0")));
        // Removes the faded board so that the next case starts without it.
        platform::Destroy(board);
    }
}

// --- centred marquee (the seat's nick) ---

namespace {

// The label starts off centre at (7, 3) with a left pivot, so a centred result shows that the
// marquee moved x to 0, left y at 3 and changed the pivot.
const char* kNick = R"({
  "name": "NickPanel",
  "components": [
    {"type": "Panel", "depth": 20, "clipping": 1, "clipRegion": [0, 0, 160, 30]},
    {"type": "LabalRunCenterScroll"}
  ],
  "children": [
    {"name": "Nick", "position": [7, 3, 0], "components": [
      {"type": "Label", "text": "", "fontSize": 20, "pivot": 3}]}
  ]
})";

// Gives each test a fresh marquee whose overflow is set exactly, whatever width the font gives the
// text.
class MarqueeTest : public BehaviourTest {
  protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        root = Build(kNick);
        ASSERT_NE(root, nullptr);
        marquee = root->GetComponent<LabalRunCenterScroll>();
        label = At(root, "0")->GetComponent<Label>();
    }
    // Sets the text and makes the panel `excess` units narrower than it.
    void SetNick(const std::string& text, int excess) {
        label->SetText(text);
        // The printed width is cut to whole units before the excess is taken off: text 200.6 units
        // wide with an excess of 40 gives a panel of 160. A negative excess leaves spare room.
        root->GetComponent<Panel>()->clipRegion.width =
            static_cast<float>(static_cast<int>(label->printedSize().x) - excess);
        // Has to come last, because RunLabel works from the text and the panel width as they are
        // at the time of the call.
        marquee->RunLabel();
    }
    float X() { return At(root, "0")->transform()->localPosition.x; }
    int PositionTweens() {
        return static_cast<int>(At(root, "0")->GetComponentsInChildren<TweenPosition>().size());
    }

    GameObject* root = nullptr;
    LabalRunCenterScroll* marquee = nullptr;
    Label* label = nullptr;
};

}  // namespace

TEST_F(MarqueeTest, NickThatFitsIsCentredAndStill) {
    // 0 is the boundary where text and panel are equally wide, and -30 leaves 30 units of room.
    // Neither may start a swing.
    for (const int excess : {0, -30}) {
        SCOPED_TRACE(excess);
        SetNick("Tiểu Long", excess);
        EXPECT_EQ(X(), 0);
        EXPECT_EQ(At(root, "0")->transform()->localPosition.y, 3) << "y stays";
        EXPECT_EQ(label->pivot, platform::ui::Pivot::Center);
        EXPECT_EQ(PositionTweens(), 0);
        // 6 s is longer than the longest delay of 3 s plus a 2 s leg, so a swing started by
        // mistake would have moved the label by now.
        client.Advance(6);
        EXPECT_EQ(X(), 0);
    }
}

TEST_F(MarqueeTest, NickFortyTooWideSwingsBetweenPlus20AndMinus20PausingAtEachEnd) {
    // The draw is spread evenly over 0.5 to 3 s, so 0.2 gives 0.5 + 0.2 * 2.5 = 1 s. The source
    // must be set before SetNick, which makes the draw.
    platform::Random::SetSource([] { return 0.2; });  // a delay of 1 s
    SetNick("Người chơi có tên rất dài", 40);
    // Centred text that is 40 too wide sticks out by 20 on each side, so moving it 20 to the right
    // lines up the left ends, and -20 lines up the right ends.
    EXPECT_EQ(X(), 20) << "the text's left end at the panel's left edge";
    EXPECT_EQ(marquee->from.x, 20);
    EXPECT_EQ(marquee->to.x, -20);
    ASSERT_NE(marquee->CurrentTween(), nullptr);
    EXPECT_FLOAT_EQ(marquee->CurrentTween()->delay, 1.0f);
    EXPECT_FLOAT_EQ(marquee->CurrentTween()->duration, 2.0f);

    client.Advance(0.9);
    EXPECT_EQ(X(), 20) << "waits its delay";
    client.Advance(1.1);  // 2 s: half of the first leg
    EXPECT_NEAR(X(), 0, 1);
    client.Advance(1.1);  // 3.1 s: at the far end, pausing
    EXPECT_FLOAT_EQ(X(), -20);
    EXPECT_TRUE(marquee->isReverse) << "the leg back is waiting its delay";
    // 3.6 s in total. The leg back began waiting at about 3 s and does not move until about 4 s.
    client.Advance(0.5);
    EXPECT_FLOAT_EQ(X(), -20);
    client.Advance(2.6);  // 6.2 s: back at the start
    EXPECT_FLOAT_EQ(X(), 20);
    client.Advance(3.1);  // 9.3 s: out again
    EXPECT_FLOAT_EQ(X(), -20);
    // After three legs a single tween remains, so turning round does not pile up components.
    EXPECT_EQ(PositionTweens(), 1);
}

TEST_F(MarqueeTest, DelayIsDrawnBetweenHalfASecondAndThreeSeconds) {
    // The lowest draw, the middle and one just under 1 give about 0.5, 1.75 and 3 s, which covers
    // both ends of the range.
    for (const double v : {0.0, 0.5, 0.999999}) {
        platform::Random::SetSource([v] { return v; });
        SetNick("Một cái tên dài hơn khung", 10);
        ASSERT_NE(marquee->CurrentTween(), nullptr);
        EXPECT_GE(marquee->CurrentTween()->delay, 0.5f);
        EXPECT_LE(marquee->CurrentTween()->delay, 3.0f);
    }
}

TEST_F(MarqueeTest, RunLabelAgainStopsTheOldSwing) {
    platform::Random::SetSource([] { return 0.0; });  // a delay of 0.5 s
    SetNick("Người chơi có tên rất dài", 40);
    // The 0.5 s delay and half of the 2 s leg have passed, so x is near 0. Being below 15 proves
    // that the swing had left its start at 20.
    client.Advance(1.5);  // mid-swing
    ASSERT_LT(X(), 15);

    SetNick("Tên mới còn dài hơn nhiều lắm", 100);
    EXPECT_EQ(X(), 50) << "starts again from the new text's start";
    EXPECT_EQ(PositionTweens(), 1) << "the old swing is gone";
    EXPECT_FALSE(marquee->isReverse);
    // 0.5 s of delay plus a 2 s leg end at 2.5 s, so 2.6 s is just past the far end of the new
    // swing.
    client.Advance(2.6);
    EXPECT_FLOAT_EQ(X(), -50);

    // A text that now fits must also remove the running tween, or the old swing would carry the
    // centred label away again.
    SetNick("Ngắn", 0);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(PositionTweens(), 0);
    client.Advance(5);
    EXPECT_EQ(X(), 0);
}

TEST_F(MarqueeTest, OddExcessUsesWholeUnits) {
    // Half of 41 is cut to 20 for the start, and the end is 20 - 41 = -21, so the swing still
    // covers the full 41 units.
    SetNick("Người chơi có tên rất dài", 41);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(marquee->to.x, -21);
}

TEST_F(MarqueeTest, RunLabelOnADestroyedPanelDoesNothing) {
    SetNick("Người chơi có tên rất dài", 40);
    // Destroy only marks the object until the frame ends, so the marquee pointer can still be
    // called on the next line. The Frame afterwards checks that the call left nothing behind that
    // breaks the real removal.
    platform::Destroy(root);
    marquee->RunLabel();  // the memory stays until the frame ends
    client.Frame();
}

// --- marquee in a scroll view ---

TEST_F(BehaviourTest, ScrollMarqueeRunsLeftByTheExcessAndBackWithOneSecondPauses) {
    const char* scroll = R"({
      "name": "Scroll",
      "components": [
        {"type": "Panel", "depth": 20, "clipping": 1, "clipRegion": [0, 0, 200, 30]},
        {"type": "ScrollView", "movement": 0},
        {"type": "LabalLeftRunInScroll"}
      ],
      "children": [
        {"name": "Text", "position": [-100, 0, 0], "components": [
          {"type": "Label", "text": "%TEXT%", "fontSize": 20, "pivot": 3}]}
      ]
    })";
    struct Case {
        const char* text;
        bool moves;
    };
    for (const Case c :
         {Case{"Ngắn", false}, Case{"Thông báo: máy chủ sẽ bảo trì lúc 23 giờ đêm nay", true}}) {
        SCOPED_TRACE(c.text);
        std::string json = scroll;
        // 6 is the length of the %TEXT% mark being replaced.
        json.replace(json.find("%TEXT%"), 6, c.text);
        GameObject* root = Build(json);
        ASSERT_NE(root, nullptr);
        // How far the text sticks out of the 200-wide panel. It is not used for the short text,
        // which is expected to stay at -100.
        const int d = static_cast<int>(At(root, "0")->GetComponent<Label>()->printedSize().x) - 200;
        auto x = [&] { return At(root, "0")->transform()->localPosition.x; };
        client.Frame();  // starts
        auto* marquee = root->GetComponent<LabalLeftRunInScroll>();
        EXPECT_EQ(marquee->CurrentTween() != nullptr, c.moves);
        EXPECT_EQ(At(root, "0")->GetComponent<Label>()->pivot, platform::ui::Pivot::Left)
            << "the template's pivot stays";
        client.Advance(0.9);
        EXPECT_FLOAT_EQ(x(), -100);
        client.Advance(2.2);  // 1 s delay + 2 s leg
        EXPECT_FLOAT_EQ(x(), c.moves ? static_cast<float>(-100 - d) : -100.0f);
        // About 3.9 s in total, still inside the 1 s wait that began at 3 s. The last advance
        // reaches 6.1 s, past the end of the leg back at 6 s.
        client.Advance(0.8);
        EXPECT_FLOAT_EQ(x(), c.moves ? static_cast<float>(-100 - d) : -100.0f) << "pauses";
        client.Advance(2.2);
        EXPECT_FLOAT_EQ(x(), -100);
        platform::Destroy(root);
    }
}

// --- layout and display ---

TEST_F(BehaviourTest, FixPositionMenuPutsFourChildrenInEqualSlots) {
    struct Case {
        int width;
        std::vector<float> xs;
    };
    // A slot is a quarter of the sprite's width and each child sits at its slot's centre. Width
    // 400 gives slots of 100 centred at -150, -50, 50 and 150. Width 100 gives -37.5 and -12.5,
    // whose fractions are cut towards zero to -37 and -12.
    const std::vector<Case> cases = {{400, {-150, -50, 50, 150}}, {100, {-37, -12, 12, 37}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string w = std::to_string(c.width);
        GameObject* menu = Build(R"({"name": "Menu", "components": [
            {"type": "Sprite", "spriteName": "panel_bg", "width": )" +
                                 w + R"(, "height": 80},
            {"type": "FixPositionMenu"}], "children": [
            {"name": "A", "position": [500, 40, 2]}, {"name": "B", "position": [1, 1, 1]},
            {"name": "C"}, {"name": "D"}, {"name": "E", "position": [9, 9, 9]}]})");
        ASSERT_NE(menu, nullptr);
        client.Frame();
        // A starts at (500, 40, 2) and B at (1, 1, 1), so the zeros also show that y and z are
        // overwritten and not kept.
        for (int i = 0; i < 4; ++i) {
            const platform::Vector3 p = At(menu, std::to_string(i))->transform()->localPosition;
            EXPECT_EQ(p.x, c.xs[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(p.y, 0);
            EXPECT_EQ(p.z, 0);
        }
        EXPECT_EQ(At(menu, "4")->transform()->localPosition.x, 9) << "a fifth child stays";
        platform::Destroy(menu);
    }
}

TEST_F(BehaviourTest, FixPositionMenuWithFewerChildrenPlacesThoseThereAre) {
    GameObject* menu = Build(R"({"name": "Menu", "components": [
        {"type": "Sprite", "spriteName": "panel_bg", "width": 800, "height": 80},
        {"type": "FixPositionMenu"}], "children": [{"name": "A"}, {"name": "B"}]})");
    ASSERT_NE(menu, nullptr);
    client.Frame();
    // The width is still split into four with two children: slots of 200 are centred at -300,
    // -100, 100 and 300, and B takes the second. Splitting by child count would put it at 200.
    EXPECT_EQ(At(menu, "1")->transform()->localPosition.x, -100);
}

TEST_F(BehaviourTest, SetResolutionAsksForItsSizeFullScreenOnlyWhenTheScreenDiffers) {
    std::vector<std::pair<int, int>> asked;
    // These statics stand for the current screen. They are set first so that the outcome does not
    // depend on earlier tests.
    SetResolution::screenWidth = 1280;
    SetResolution::screenHeight = 720;
    SetResolution::applyScreen = [&](int w, int h) { asked.emplace_back(w, h); };
    client.device().fullScreen = false;

    // With no size in the template the component asks for 1280 x 720, which equals the screen, so
    // neither the callback nor full screen is touched.
    Build(R"({"name": "Same", "components": [{"type": "SetResolution"}]})");
    client.Frame();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(client.device().fullScreen);

    Build(R"({"name": "Other", "components": [
        {"type": "SetResolution", "width": 1920, "height": 1080}]})");
    client.Frame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(1920, 1080));
    EXPECT_TRUE(client.device().fullScreen);
    // The statics follow the applied size, so a later request is compared with the new screen.
    EXPECT_EQ(SetResolution::screenWidth, 1920);
    EXPECT_EQ(SetResolution::screenHeight, 1080);

    // The callback refers to the local list asked, so it must be cleared before that list goes out
    // of scope.
    SetResolution::applyScreen = nullptr;
    SetResolution::screenWidth = 1280;
    SetResolution::screenHeight = 720;
}

TEST_F(BehaviourTest, UpdateFPSShowsTheWholeFrameRateAndKeepsItsTextOnAFrameOfNoTime) {
    GameObject* fps = Build(R"({"name": "FPS", "components": [
        {"type": "Label", "text": "", "fontSize": 18}, {"type": "UpdateFPS"}]})");
    ASSERT_NE(fps, nullptr);
    auto* label = fps->GetComponent<Label>();
    client.driver().Frame(0);  // the very first frame of no time: nothing to show yet
    EXPECT_EQ(label->text, "");
    struct Case {
        float delta;
        const char* text;
    };
    // The rate is 1 / delta cut to a whole number: 1 / 0.03125 = 32, 1 / 0.25 = 4, and 1 / 0.3 =
    // 3.33 shows as 3. The first two deltas are exact in binary, so their quotients do not fall
    // just below the whole number.
    for (const Case c : {Case{0.03125f, "FPS: 32"}, Case{0.25f, "FPS: 4"}, Case{0.3f, "FPS: 3"}}) {
        client.driver().Frame(c.delta);
        EXPECT_EQ(label->text, c.text);
    }
    client.driver().Frame(0);
    EXPECT_EQ(label->text, "FPS: 3") << "no division by zero: the last text stays";
    platform::Time::SetTimeScale(0);  // frozen game: frames of no scaled time
    // 0.1 s of real time passes but no scaled time. A rate taken from real time would read 10, so
    // the unchanged text shows that scaled time is used.
    client.driver().Frame(0.1f);
    EXPECT_EQ(label->text, "FPS: 3");
    platform::Time::SetTimeScale(1);
    client.driver().Frame(0.125f);
    EXPECT_EQ(label->text, "FPS: 8");
}

TEST_F(BehaviourTest, FinishedTweenShowsItsTargetObject) {
    GameObject* root = Build(R"({"name": "Popup", "components": [
        {"type": "Sprite", "spriteName": "panel_bg", "alpha": 0},
        {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.2,
         "onFinished": [{"ref": "", "component": "FinishTweenSetActiveObject", "method": "OnFinished"}]},
        {"type": "FinishTweenSetActiveObject", "target": "0"}],
        "children": [{"name": "Hidden", "active": false}]})");
    ASSERT_NE(root, nullptr);
    // Half of the 0.2 s tween: the target must still be hidden. The next advance brings the total
    // to 0.3 s, past the end, when the finish hook has run.
    client.Advance(0.1);
    EXPECT_FALSE(At(root, "0")->activeSelf());
    client.Advance(0.2);
    EXPECT_TRUE(At(root, "0")->activeSelf());
}

TEST_F(BehaviourTest, FinishedTweenWithItsTargetGoneDoesNothing) {
    GameObject* root = Build(R"({"name": "Popup", "components": [
        {"type": "FinishTweenSetActiveObject", "target": "0"}],
        "children": [{"name": "Hidden", "active": false}]})");
    ASSERT_NE(root, nullptr);
    // The child is gone from its parent's list as soon as Destroy is called, so OnFinished runs
    // with a target that no longer resolves and must return quietly.
    platform::Destroy(At(root, "0"));
    root->GetComponent<FinishTweenSetActiveObject>()->OnFinished();
    EXPECT_EQ(root->transform()->childCount(), 0);
}
