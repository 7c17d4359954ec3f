/*
 * Sends presses, moves and releases at points of the virtual screen and checks which object gets
 * them. A touch goes to the topmost area that is visible, active, enabled and not clipped away,
 * and from there to the object's button, event listener and touch handlers, while drags may pass
 * to an object further up the tree. Most tests build panels and named buttons through the fixture
 * and read the clicks vector to see who answered. The press in progress is static state in Input,
 * so the fixture resets it before each test. The last test stands apart and checks how alpha
 * multiplies down the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiInput.h"

using namespace platform;
using namespace platform::ui;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::Drag;
using testing_support::FrameDriver;

namespace {

class TouchTest : public ::testing::Test {
  protected:
    // The press and drag state is static, so one left open by an earlier test must not reach this
    // one.
    void SetUp() override { Input::Reset(); }

    // A top-level object with a panel of its own; its depth ranks everything beneath it against
    // the contents of other roots.
    GameObject* Root(const std::string& name, int panelDepth) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Panel>()->depth = panelDepth;
        return o;
    }
    // A 100 x 100 button at (x, y) whose clicks are counted under its name.
    GameObject* MakeButton(const std::string& name, GameObject* parent, int depth, float x = 0,
                           float y = 0) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
        o->transform()->localPosition = {x, y, 0};
        // No dimensions are set: the 100 x 100 is the sprite's default size, which the touch area
        // follows through autoSize.
        o->AddComponent<Sprite>()->depth = depth;
        o->AddComponent<TouchArea>()->autoSize = true;
        // The name is captured by value because the parameter is gone by the time a click arrives.
        o->AddComponent<Button>()->onClick = [this, name](GameObject*) { clicks.push_back(name); };
        return o;
    }

    FrameDriver driver;
    std::vector<std::string> clicks;
};

TEST_F(TouchTest, TopmostByPanelDepthThenWidgetDepth) {
    GameObject* low = Root("Low", 1);
    GameObject* high = Root("High", 2);
    // Depth 50 loses to depth 0 here because the panels are compared first, 1 against 2; widget
    // depth only decides within equal panels.
    MakeButton("deep widget, low panel", low, 50);
    MakeButton("shallow widget, high panel", high, 0);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"shallow widget, high panel"});

    clicks.clear();
    // The deeper button is made first, so going by creation order alone would wrongly pick "depth
    // 3".
    MakeButton("depth 5", high, 5);
    MakeButton("depth 3", high, 3);
    ClickAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"depth 5"});

    clicks.clear();
    MakeButton("later tie", high, 5);  // same depth: the later one is drawn on top
    ClickAt({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"later tie"});
}

TEST_F(TouchTest, AnInvisibleBoardNeitherTakesNorBlocksTouches) {
    GameObject* screen = Root("Screen", 0);
    GameObject* under = MakeButton("under", screen, 0);
    GameObject* boardPanel = Root("BoardPanel", 10);
    GameObject* board = GameObject::Create("Board", boardPanel->transform());
    auto* boardSprite = board->AddComponent<Sprite>();
    boardSprite->SetDimensions(400, 400);
    board->AddComponent<TouchArea>()->autoSize = true;
    // Its area runs from 50 to 150 on both axes, clear of "under", which ends at 50. A click at
    // (100, 100) can thus reach only the board or this button.
    GameObject* close = MakeButton("close", board, 1, 100, 100);

    boardSprite->color.a = 0;  // closed: faded out
    // The button's own sprite is still opaque; it is the zero alpha of the board above it that
    // takes it out of the hit test.
    EXPECT_EQ(ClickAt({100, 100}), nullptr);
    EXPECT_TRUE(Click(under));
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});

    clicks.clear();
    boardSprite->color.a = 0.3f;  // fading in: it takes touches again
    EXPECT_TRUE(Click(close));
    EXPECT_FALSE(Click(under));  // the board's own area covers it
    EXPECT_EQ(clicks, std::vector<std::string>{"close"});
}

TEST_F(TouchTest, WaitMaskBlocksEverythingBeneath) {
    GameObject* screen = Root("Screen", 0);
    GameObject* button = MakeButton("button", screen, 0, 300, -200);
    GameObject* mask = Root("LoadingMask", 100);
    // The mask has neither a sprite nor a handler: an area alone is enough to stop touches, and
    // this one covers the whole 1280 x 720 screen.
    mask->AddComponent<TouchArea>()->size = {1280, 720};

    EXPECT_FALSE(Click(button));
    EXPECT_EQ(Input::HitTest({300, -200})->gameObject(), mask);
    mask->SetActive(false);
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(TouchTest, InactiveDisabledAndClippedAreasTakeNothing) {
    GameObject* screen = Root("Screen", 0);
    GameObject* under = MakeButton("under", screen, 0, 400, 0);
    GameObject* list = Root("List", 5);
    auto* panel = list->GetComponent<Panel>();
    panel->clipping = Clipping::SoftClip;
    // The region is 200 wide, so the button at (400, 0) is outside it and the one at the origin
    // inside.
    panel->clipRegion = {0, 0, 200, 200};
    GameObject* outside = MakeButton("outside the clip", list, 0, 400, 0);
    GameObject* inside = MakeButton("inside", list, 0, 0, 0);
    GameObject* hidden = MakeButton("hidden", list, 1, 0, 0);
    hidden->SetActive(false);

    // The clipped button is passed over and the same point belongs to "under", which is why that
    // name comes first in the final list.
    EXPECT_FALSE(Click(outside));
    EXPECT_TRUE(Click(inside));
    inside->GetComponent<TouchArea>()->SetEnabled(false);
    // Two buttons lie at this point, one now disabled and the other on an inactive object, so
    // nothing is hit.
    EXPECT_EQ(ClickAt({0, 0}), nullptr);
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "inside"}));
    (void)under;
}

TEST_F(TouchTest, DisabledButtonReportsNoClicksAndLetsTouchesThrough) {
    GameObject* screen = Root("Screen", 0);
    MakeButton("under", screen, 0);
    GameObject* top = MakeButton("top", screen, 5);
    int listenerClicks = 0;
    // A listener on the same object hears clicks separately from the button, so both must fall
    // silent when the button is disabled.
    EventListener::Get(top)->onClick = [&](GameObject*) { ++listenerClicks; };
    auto* button = top->GetComponent<Button>();

    button->isEnabled = false;
    // Returns false because the touch went on to "under", which counts the click in its place.
    EXPECT_FALSE(Click(top));
    button->Click();  // a click from code is refused as well
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
    EXPECT_EQ(listenerClicks, 0);

    // No frame runs before the next click: the hit test reads this flag directly.
    button->isEnabled = true;
    EXPECT_TRUE(Click(top));
    EXPECT_EQ(clicks, (std::vector<std::string>{"under", "top"}));
    EXPECT_EQ(listenerClicks, 1);
}

TEST_F(TouchTest, AssigningOnClickReplacesTheHandler) {
    GameObject* o = MakeButton("b", Root("Screen", 0), 0);
    auto* button = o->GetComponent<Button>();
    std::vector<std::string> calls;
    GameObject* sender = nullptr;
    // Never called, since the next assignment replaces it instead of adding to it.
    button->onClick = [&](GameObject*) { calls.push_back("first"); };
    button->onClick = [&](GameObject* s) {
        calls.push_back("second");
        sender = s;
        // Rebinding from inside the handler is safe and takes effect next time.
        button->onClick = [&](GameObject*) { calls.push_back("third"); };
    };
    Click(o);
    Click(o);
    // Two clicks give two calls: the new handler starts with the second click and does not also
    // run for the one that installed it.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(sender, o);
}

// The button and the listener sit on one object. Once the button's handler has destroyed that
// object, the rest of the same click is not delivered, so the listener's counter stays at 0.
TEST_F(TouchTest, AHandlerMayDestroyTheClickedObject) {
    GameObject* o = MakeButton("b", Root("Screen", 0), 0);
    int after = 0;
    o->GetComponent<Button>()->onClick = [](GameObject* s) { Destroy(s); };
    EventListener::Get(o)->onClick = [&](GameObject*) { ++after; };
    EXPECT_TRUE(Click(o));
    EXPECT_EQ(after, 0);
    // After a frame the object must be gone from the hit test as well.
    driver.Frame();
    EXPECT_EQ(ClickAt({0, 0}), nullptr);
}

// Records who was clicked. Unlike a method without arguments, the bound one receives the clicked
// object as its sender.
class Receiver : public Component {
  public:
    const char* TypeName() const override { return "TouchTestReceiver"; }
    void Clicked(GameObject* sender) { senders.push_back(sender); }
    std::vector<GameObject*> senders;
};

TEST_F(TouchTest, TemplateBindingsRunAfterTheCodeCallback) {
    RegisterUiComponents();
    ComponentRegistry::Instance()
        .Register<Receiver>("TouchTestReceiver")
        .Method("Clicked", &Receiver::Clicked);
    // The button's "ref" of "0" is counted from the root of the template, not from the button: it
    // means the first child of Board, which is Logic.
    const auto tpl = Resources::Parse(R"({
      "name": "Board", "components": [{"type": "Panel", "depth": 3}],
      "children": [
        {"name": "Logic", "components": [{"type": "TouchTestReceiver"}]},
        {"name": "Ok", "position": [50, 0, 0], "components": [
          {"type": "Sprite", "spriteName": "btn_ok", "width": 120, "height": 60, "depth": 2},
          {"type": "TouchArea", "size": [120, 60]},
          {"type": "Button", "onClick": [
            {"ref": "0", "component": "TouchTestReceiver", "method": "Clicked"}]}]}
      ]})",
                                      "board.json");
    ASSERT_NE(tpl, nullptr);
    GameObject* board = Instantiate(*tpl, nullptr);
    ASSERT_NE(board, nullptr);
    GameObject* ok = testing_support::At(board, "1");
    auto* receiver = testing_support::At(board, "0")->GetComponent<Receiver>();
    bool codeFirst = false;
    ok->GetComponent<Button>()->onClick = [&](GameObject*) {
        // The receiver has recorded nothing yet if this callback comes before the template's
        // binding.
        codeFirst = receiver->senders.empty();
    };

    // The area is centred on x = 50 and reaches 60 to each side and 30 up and down, so 55 is
    // inside and 65 outside.
    EXPECT_EQ(ClickAt({50 + 55, 25}), ok);  // inside the 120 x 60 area
    EXPECT_EQ(ClickAt({50 + 65, 0}), nullptr);
    EXPECT_TRUE(codeFirst);
    EXPECT_EQ(receiver->senders, std::vector<GameObject*>{ok});
    EXPECT_EQ(testing_support::SpriteName(ok), "btn_ok");
}

TEST_F(TouchTest, ButtonSpritesFollowItsState) {
    GameObject* o = MakeButton("b", Root("Screen", 0), 0);
    auto* sprite = o->GetComponent<Sprite>();
    auto* button = o->GetComponent<Button>();
    // Applied at once, without waiting for a frame.
    button->SetNormalSprite("btn-nan");
    EXPECT_EQ(sprite->spriteName, "btn-nan");

    button->pressedSprite = "btn-down";
    Input::Press({0, 0});
    EXPECT_EQ(sprite->spriteName, "btn-down");
    Input::Release({0, 0});
    EXPECT_EQ(sprite->spriteName, "btn-nan");

    button->disabledSprite = "btn-off";
    button->isEnabled = false;
    // isEnabled is a plain field, so the button notices the change only when a frame runs, here
    // and when it is enabled again below.
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "btn-off");
    // While disabled, the new name is only remembered; it appears once the button is enabled
    // again.
    button->SetNormalSprite("btn-nan1");
    EXPECT_EQ(sprite->spriteName, "btn-off");  // still disabled
    button->isEnabled = true;
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "btn-nan1");

    // Without state sprites the button leaves a name set by code alone.
    button->pressedSprite.clear();
    // Written straight to the sprite, past SetNormalSprite. A press, a release and a frame must
    // not put "btn-nan1" back.
    sprite->spriteName = "card_12";
    Click(o);
    driver.Frame();
    EXPECT_EQ(sprite->spriteName, "card_12");
}

TEST_F(TouchTest, DragDeliversStartDeltasAndEndButNoClick) {
    GameObject* o = MakeButton("card", Root("Screen", 0), 0);
    std::vector<std::string> events;
    Vector2 total;
    auto* listener = EventListener::Get(o);
    listener->onPress = [&](GameObject*, bool down) { events.push_back(down ? "down" : "up"); };
    listener->onClick = [&](GameObject*) { events.push_back("click"); };
    listener->onDragStart = [&](GameObject*) { events.push_back("start"); };
    listener->onDrag = [&](GameObject* s, Vector2 d) {
        // Deltas come with the object that was touched, even while the pointer moves away from it.
        EXPECT_EQ(s, o);
        events.push_back("drag");
        total.x += d.x;
        total.y += d.y;
    };
    listener->onDragEnd = [&](GameObject*) { events.push_back("end"); };

    // Four steps of (10, -5). The first already crosses the threshold, so it yields both the start
    // and a delta, and the deltas add up to the full distance with nothing lost before the start.
    EXPECT_TRUE(Drag(o, {40, -20}, 4));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "start", "drag", "drag", "drag", "drag",
                                                "end", "up"}));
    EXPECT_FLOAT_EQ(total.x, 40);
    EXPECT_FLOAT_EQ(total.y, -20);
    EXPECT_TRUE(clicks.empty());

    // A wobble within the threshold is still a click.
    events.clear();
    Input::Press({0, 0});
    // About 3.6 units from the press, too little for a drag, so the click follows the release.
    Input::Move({3, 2});
    Input::Release({3, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"card"});
}

TEST_F(TouchTest, DragsGoToTheNearestHandlerAboveWhenTheTouchedOneTakesNone) {
    GameObject* screen = Root("Screen", 0);
    // It has no touch area and can never be hit itself; drags reach it only by way of the row
    // beneath it.
    GameObject* scroll = GameObject::Create("ScrollView", screen->transform());
    Vector2 moved;
    int ends = 0;
    EventListener::Get(scroll)->onDrag = [&](GameObject*, Vector2 d) {
        moved.x += d.x;
        moved.y += d.y;
    };
    EventListener::Get(scroll)->onDragEnd = [&](GameObject*) { ++ends; };
    GameObject* grid = GameObject::Create("Grid", scroll->transform());
    GameObject* row = MakeButton("row", grid, 1);
    int rowPresses = 0;
    // This listener sets onPress alone, so having a listener does not make the row take drags;
    // they climb past it and the grid.
    EventListener::Get(row)->onPress = [&](GameObject*, bool) { ++rowPresses; };

    EXPECT_TRUE(Drag(row, {0, 90}, 3));
    EXPECT_FLOAT_EQ(moved.y, 90);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rowPresses, 2);     // press and release still reach the row
    EXPECT_TRUE(clicks.empty());  // a drag is no click
}

// Receives touches by implementing the interface instead of setting callbacks, and logs their
// order. ReceivesDrag returns true, so drags stop at this object.
class CountingHandler : public Component, public TouchHandler {
  public:
    void OnPress(bool pressed) override { log.push_back(pressed ? "press" : "release"); }
    void OnClick() override { log.push_back("click"); }
    void OnDragStart() override { log.push_back("start"); }
    void OnDrag(Vector2 d) override {
        log.push_back("drag");
        // Keeps the latest delta only, to show that it is measured from the previous point.
        last = d;
    }
    void OnDragEnd() override { log.push_back("end"); }
    bool ReceivesDrag() const override { return true; }
    std::vector<std::string> log;
    Vector2 last;
};

TEST_F(TouchTest, TouchHandlerComponentsReceiveTheEvents) {
    GameObject* slider = GameObject::Create("Slider");
    slider->AddComponent<TouchArea>()->size = {300, 40};
    auto* handler = slider->AddComponent<CountingHandler>();

    Input::Press({-100, 0});
    EXPECT_EQ(Input::Pressed(), slider);
    // 20 units are enough to begin the drag, so this one move gives "start" and "drag".
    Input::Move({-80, 0});
    EXPECT_TRUE(Input::IsDragging());
    Input::Move({-60, 5});
    EXPECT_EQ(Input::CurrentPoint(), (Vector2{-60, 5}));
    Input::Release({-60, 5});
    EXPECT_EQ(handler->log,
              (std::vector<std::string>{"press", "start", "drag", "drag", "end", "release"}));
    // The step from (-80, 0) to (-60, 5); measured from the press it would be (40, 5).
    EXPECT_EQ(handler->last, (Vector2{20, 5}));
    EXPECT_EQ(Input::Pressed(), nullptr);

    handler->log.clear();
    // The touch area stays enabled and can still be hit, but the disabled component gets no
    // events.
    handler->SetEnabled(false);
    Click(slider);
    EXPECT_TRUE(handler->log.empty());
}

TEST_F(TouchTest, ScreenPixelsMapToTheVirtualScreen) {
    // Pixels count from the top left with y going down, world points from the centre with y going
    // up, so the first pixel is (-640, 360).
    EXPECT_EQ(Input::ScreenToWorld({0, 0}), (Vector2{-640, 360}));
    EXPECT_EQ(Input::ScreenToWorld({640, 360}), (Vector2{0, 0}));
    // The second argument is the real screen size: at twice the virtual size, pixel (1280, 720) is
    // the middle.
    EXPECT_EQ(Input::ScreenToWorld({1280, 720}, {2560, 1440}), (Vector2{0, 0}));
}

}  // namespace

// The panel and the sprite sit on the same object, and each contributes its alpha: 0.5 * 0.5 =
// 0.25, for the sprite itself as for the label below it, which adds no fading of its own.
TEST(Alpha, ABoardWithBothAPanelAndASpriteFadesItsChildrenByBoth) {
    testing_support::FrameDriver driver;
    platform::GameObject* board = driver.scene().CreateObject("board");
    auto* panel = board->AddComponent<platform::ui::Panel>();
    auto* background = board->AddComponent<platform::ui::Sprite>();
    platform::GameObject* child = driver.scene().CreateObject("text", board->transform());
    auto* label = child->AddComponent<platform::ui::Label>();
    panel->alpha = 0.5f;
    background->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(background->FinalAlpha(), 0.25f) << "the panel of its own object counts";
    EXPECT_FLOAT_EQ(label->FinalAlpha(), 0.25f);
    // One zero factor is enough, whatever the panel's alpha is.
    background->SetAlpha(0);
    EXPECT_FLOAT_EQ(label->FinalAlpha(), 0) << "a board faded by its sprite hides what it holds";
}
