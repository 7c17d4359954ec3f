/*
 * Checks the scripts that drive a screen without a person: parsing text into steps, finding
 * objects by path, playing the steps and dumping the scene as JSON. The Script tests need text
 * alone. The Automation tests build a small login screen, and Run passes text through
 * Script::Parse to a ScriptRunner whose callback counts and runs the frames. Results are then read
 * from the widgets, from the fixture's counters or from the file that a step wrote. The input
 * focus is static and outlives a test, so it is reset before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/SdlRenderer.h"
#include "platform/render/automation/ObjectPath.h"
#include "platform/render/automation/SceneDump.h"
#include "platform/render/automation/Script.h"
#include "platform/render/automation/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchArea.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using namespace platform::render;
using testing_support::FrameDriver;
using Kind = ScriptStep::Kind;

namespace {

// Sums the drag it receives.
class DragProbe : public Component, public ui::TouchHandler {
  public:
    Vector2 moved;
    // One start and one end tell a single continuous drag from several short ones, which could add
    // up to the same distance.
    int starts = 0, ends = 0;
    void OnDragStart() override { ++starts; }
    void OnDrag(Vector2 delta) override {
        moved.x += delta.x;
        moved.y += delta.y;
    }
    void OnDragEnd() override { ++ends; }
    bool ReceivesDrag() const override { return true; }
};

// The process id and the test name keep parallel runs and other tests off the same file. It must
// be called while a test runs, because current_test_info() is null otherwise.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           (std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name);
}

// A login-like screen built in code: a button, a name field, a password field and a
// draggable strip, under "UIRoot/Camera/UIPanel/LoginPanel".
class Automation : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drops any focus left from an earlier test; the steps "type" and "enter" depend on it.
        ui::Input::Reset();
        GameObject* root = driver.scene().CreateObject("UIRoot");
        root->AddComponent<ui::Panel>();
        GameObject* camera = driver.scene().CreateObject("Camera", root->transform());
        GameObject* panel = driver.scene().CreateObject("UIPanel", camera->transform());
        login = driver.scene().CreateObject("LoginPanel", panel->transform());
        // Creation order matters, since the tests also address children by index. Body is child 0
        // of LoginPanel and Strip child 1; inside Body, BtLogin, UserName and Password are 0, 1
        // and 2. A new object placed between them would shift paths such as "LoginPanel/0.1".
        GameObject* body = driver.scene().CreateObject("Body", login->transform());

        GameObject* button = Child(body, "BtLogin", {0, -150});
        // The touch areas must not overlap, or a click could land on a neighbour. Their centres
        // lie at y -150, -20, 50 and 250 with heights of 60, 40, 40 and 80, so there is a gap
        // between each two.
        button->AddComponent<ui::TouchArea>()->size = {200, 60};
        button->AddComponent<ui::Button>()->onClick = [this](GameObject*) { ++clicks; };

        name = Field(body, "UserName", {0, 50}, ui::InputType::Standard);
        password = Field(body, "Password", {0, -20}, ui::InputType::Password);
        // Only the name field records its submits; the password field has no handler.
        name->onSubmit = [this] { submitted.push_back(name->value()); };

        GameObject* strip = Child(login, "Strip", {0, 250});
        strip->AddComponent<ui::TouchArea>()->size = {600, 80};
        probe = strip->AddComponent<DragProbe>();
    }
    void TearDown() override { ui::Input::Reset(); }

    GameObject* Child(GameObject* parent, const std::string& n, Vector2 at) {
        GameObject* o = driver.scene().CreateObject(n, parent->transform());
        o->transform()->localPosition = {at.x, at.y, 0};
        return o;
    }
    // Makes a text input with its label on a child called "Text". That child is index 0 of the
    // field, which the waittext test uses to reach the label, and it adds one more object per
    // field to the dump.
    ui::TextInput* Field(GameObject* parent, const std::string& n, Vector2 at, ui::InputType type) {
        GameObject* o = Child(parent, n, at);
        o->AddComponent<ui::TouchArea>()->size = {300, 40};
        GameObject* text = Child(o, "Text", {0, 0});
        text->AddComponent<ui::Label>();
        auto* input = o->AddComponent<ui::TextInput>();
        input->inputType = type;
        return input;
    }

    // Returns false both for a script that does not parse and for a step that fails while running;
    // the error tells which. The name "test.script" becomes the prefix of the messages the tests
    // compare. The runner is new for each call, but the scene, the focus and the counters carry
    // over from one call to the next.
    bool Run(const std::string& text, std::string& error) {
        const auto script = Script::Parse(text, "test.script", error);
        if (!script) return false;
        ScriptRunner runner(driver.scene(), {[this] {
                                                 ++frames;
                                                 driver.Frame();
                                             },
                                             driver.delta(), screenshot});
        return runner.Run(*script, error);
    }

    // Runs the dump step and reads what it wrote.
    void DumpNow(nlohmann::json& dump) {
        // The result goes out through the parameter because ASSERT_ macros need a function
        // returning void. A failed ASSERT_ leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        const auto file = TempFile("dump.json");
        std::string error;
        ASSERT_TRUE(Run("dump " + file.string() + "\n", error)) << error;
        std::ifstream in(file);
        dump = nlohmann::json::parse(in);
        std::filesystem::remove(file);
    }

    FrameDriver driver;
    GameObject* login = nullptr;
    ui::TextInput* name = nullptr;
    ui::TextInput* password = nullptr;
    DragProbe* probe = nullptr;
    int clicks = 0;
    // Adds up over several Run calls, so a test that measures a second script sets it to 0 first.
    int frames = 0;
    std::vector<std::string> submitted;
    // Empty unless a test sets it before Run. With an empty function the screenshot step fails
    // with "screenshots are not available".
    std::function<bool(const std::filesystem::path&)> screenshot;
};

}  // namespace

TEST(Script, ParsesEveryStepKeepingTypedSpacesAndPathsWithSpaces) {
    std::string error;
    const auto script = Script::Parse(
        "# a comment\n"
        "\n"
        "advance 1.5\r\n"
        "click UIRoot/Main Camera/0.3\n"
        "drag UIRoot/Scroll View/Grid -120 40.5\n"
        "type xin chào  bạn\n"
        "enter\n"
        "dump out/scene.json\n"
        "screenshot shot.png\n"
        "instantiate Lobby/Templates/LobbyPanel UIRoot/Camera\n",
        "s", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->steps();
    // Ten lines give eight steps, as the comment and the blank line produce none.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, Kind::Advance);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].target, "UIRoot/Main Camera/0.3");
    // The last two words are the distance and what precedes them is the path, so "Scroll View" may
    // contain a space.
    EXPECT_EQ(steps[2].target, "UIRoot/Scroll View/Grid");
    EXPECT_EQ(steps[2].delta, (Vector2{-120, 40.5f}));
    // Both spaces before the last word survive: typed text is not split into words and joined
    // again.
    EXPECT_EQ(steps[3].text, "xin chào  bạn");
    EXPECT_EQ(steps[4].kind, Kind::Enter);
    EXPECT_EQ(steps[5].target, "out/scene.json");
    EXPECT_EQ(steps[6].kind, Kind::Screenshot);
    EXPECT_EQ(steps[7].target, "Lobby/Templates/LobbyPanel");
    // For instantiate, target holds the template and text the parent to put it under.
    EXPECT_EQ(steps[7].text, "UIRoot/Camera");
}

TEST(Script, ABadLineFailsTheWholeScriptNamingTheLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // The rows cover an unknown step, missing arguments, an argument too many and numbers out of
    // range. "drag UIRoot 10" lacks a number, while "drag 10 20" has both numbers but no path
    // left. A negative advance is refused, though "advance 0" is valid, and "pause 61" is over the
    // limit for a pause.
    for (const Case& c :
         {Case{"jump UIRoot", "unknown step \"jump\""}, Case{"advance soon", "advance needs"},
          Case{"advance -1", "advance needs"}, Case{"click", "click needs"},
          Case{"drag UIRoot 10", "drag needs"}, Case{"drag 10 20", "drag needs"},
          Case{"type", "type needs"}, Case{"enter now", "enter takes"}, Case{"dump", "dump needs"},
          Case{"screenshot", "screenshot needs"}, Case{"instantiate", "instantiate needs"},
          Case{"wait", "wait needs"}, Case{"waitgone", "waitgone needs"},
          Case{"waittext UIRoot", "waittext needs"}, Case{"pause", "pause needs"},
          Case{"pause 61", "pause needs"}}) {
        std::string error;
        const auto script =
            Script::Parse(std::string("advance 1\n") + c.line + "\n", "login.script", error);
        EXPECT_FALSE(script) << c.line;
        // rfind from position 0 can match only at the very start, so this reads as "begins with".
        EXPECT_EQ(error.rfind("login.script:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(Automation, PathsTakeNamesAndChildIndices) {
    struct Case {
        const char* path;
        const char* found;  // path of the object found, or null
    };
    // A part made of numbers and dots steps down by child index: "LoginPanel/0.0" goes to child 0,
    // Body, and then to its child 0, BtLogin. At the start of a path the index picks a root, so
    // "0/Camera" is UIRoot/Camera. Body has only three children and LoginPanel two, so "0.9" finds
    // nothing, and neither do an empty path or the empty index in "0..1".
    for (const Case& c :
         {Case{"UIRoot/Camera/UIPanel/LoginPanel", "UIRoot/Camera/UIPanel/LoginPanel"},
          Case{"UIRoot/Camera/UIPanel/LoginPanel/0.0",
               "UIRoot/Camera/UIPanel/LoginPanel/Body/BtLogin"},
          Case{"UIRoot/0.0/LoginPanel/Body/2", "UIRoot/Camera/UIPanel/LoginPanel/Body/Password"},
          Case{"0/Camera", "UIRoot/Camera"}, Case{"UIRoot/Camera/UIPanel/LoginPanel/0.9", nullptr},
          Case{"UIRoot/Nothing", nullptr}, Case{"Other", nullptr}, Case{"", nullptr},
          Case{"UIRoot/0..1", nullptr}}) {
        GameObject* o = FindObject(driver.scene(), c.path);
        // A missing object is compared as "(none)", so an unexpected null fails this row without a
        // crash and the other rows still run.
        if (c.found == nullptr)
            EXPECT_EQ(o, nullptr) << c.path;
        else
            EXPECT_EQ(o ? o->Path() : "(none)", c.found) << c.path;
    }
}

TEST_F(Automation, ClicksTypingAndEnterReachTheScreen) {
    std::string error;
    // Typing goes to the field with the focus, so each field is clicked before its text.
    // "LoginPanel/0.1" is Body's child 1, UserName. In the second type step the first space ends
    // the command and the next one belongs to the text.
    ASSERT_TRUE(
        Run("click UIRoot/Camera/UIPanel/LoginPanel/Body/BtLogin\n"
            "click UIRoot/Camera/UIPanel/LoginPanel/0.1\n"
            "type anh ba\n"
            "type  Sài Gòn\n"
            "enter\n"
            "click UIRoot/Camera/UIPanel/LoginPanel/Body/Password\n"
            "type bí mật\n",
            error))
        << error;
    EXPECT_EQ(clicks, 1);
    // The second type step adds to the value and does not replace it: "anh ba" and " Sài Gòn" join
    // with that one leading space.
    EXPECT_EQ(name->value(), "anh ba Sài Gòn");
    // The single enter comes after both type steps, so one submit holds the whole text.
    EXPECT_EQ(submitted, std::vector<std::string>{"anh ba Sài Gòn"});
    EXPECT_EQ(password->value(), "bí mật");
}

TEST_F(Automation, AdvanceRunsFramesForTheTimeAndDragMovesByTheDelta) {
    std::string error;
    ASSERT_TRUE(Run("advance 1.5\nadvance 0\n", error)) << error;
    // At 60 frames a second, 1.5 seconds make 90 frames, and "advance 0" adds none.
    EXPECT_EQ(frames, 90);
    frames = 0;
    ASSERT_TRUE(Run("drag UIRoot/Camera/UIPanel/LoginPanel/Strip -120 40\n", error)) << error;
    EXPECT_EQ(frames, ScriptRunner::kDragFrames);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->ends, 1);
    // The strip receives the distance in parts, one frame after another, and their float sum may
    // be slightly off, hence the tolerance.
    EXPECT_NEAR(probe->moved.x, -120, 1e-3);
    EXPECT_NEAR(probe->moved.y, 40, 1e-3);
}

TEST_F(Automation, WaitTextRunsFramesUntilTheLabelReadsTheText) {
    // A label that a later frame writes, as an answer from a server would.
    auto* label = name->transform()->GetChild(0)->gameObject()->GetComponent<ui::Label>();
    label->SetText("");
    int countdown = 5;
    std::string error;
    const auto script = Script::Parse(
        "waittext UIRoot/Camera/UIPanel/LoginPanel/Body/UserName/Text Nạp thẻ thành công!\n",
        "test.script", error);
    ASSERT_TRUE(script) << error;
    // Run cannot be used here, because the label has to change from inside the frame callback.
    ScriptRunner runner(driver.scene(), {[&] {
                                             ++frames;
                                             // The text is written on the fifth call, before that
                                             // frame runs. The step must notice it right after
                                             // this frame, so the count is exactly 5; a larger
                                             // number would mean it waited too long.
                                             if (--countdown == 0)
                                                 label->SetText("Nạp thẻ thành công!");
                                             driver.Frame();
                                         },
                                         driver.delta(), screenshot});
    ASSERT_TRUE(runner.Run(*script, error)) << error;
    EXPECT_EQ(frames, 5);
}

TEST_F(Automation, AMissingObjectOrFocusStopsTheScriptAtItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    for (const Case& c :
         {Case{"click UIRoot/Camera/UIPanel/LoginPanel/Body/BtLogin\nclick UIRoot/Nope\n"
               "click UIRoot/Camera/UIPanel/LoginPanel/Body/BtLogin\n",
               "test.script:2: no object at UIRoot/Nope"},
          Case{"type hello\n", "test.script:1: no text input has the focus"},
          Case{"enter\n", "test.script:1: no text input has the focus"},
          Case{"screenshot x.png\n", "test.script:1: screenshots are not available"},
          Case{"instantiate No/Such/Template\n", "test.script:1: cannot load the template"}}) {
        // All rows share one fixture, so focus and clicks are put back before each.
        ui::Input::Reset();
        clicks = 0;
        std::string error;
        EXPECT_FALSE(Run(c.script, error)) << c.script;
        // Only the beginning is compared, which leaves room for further detail after the expected
        // words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_LE(clicks, 1) << "steps after the failing one ran";
    }
}

TEST_F(Automation, TheDumpListsEveryObjectAndMasksPasswords) {
    name->SetValue("anh ba");
    password->SetValue("bí mật");
    // Moves the whole login screen, so that the positions in the dump can be told apart from local
    // ones.
    login->transform()->localPosition = {10, 20, 0};
    GameObject* hidden = Child(login, "Hidden", {0, 0});
    hidden->AddComponent<ui::Sprite>()->spriteName = "card_52";
    // An inactive object must still be listed, with "active" false.
    hidden->SetActive(false);
    GameObject* faded = Child(login, "Faded", {0, 0});
    faded->AddComponent<ui::Label>()->text = "[FF0000]Vàng[-]";
    faded->GetComponent<ui::Label>()->color.a = 0.25f;

    nlohmann::json dump;
    ASSERT_NO_FATAL_FAILURE(DumpNow(dump));
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : dump.at("objects")) byPath[o.at("path").get<std::string>()] = o;

    const std::string base = "UIRoot/Camera/UIPanel/LoginPanel";
    // The fixture makes 11 objects: UIRoot, Camera, UIPanel, LoginPanel, Body, BtLogin, Strip, the
    // two fields and their two Text children. Hidden and Faded bring them to 13. Any object added
    // to SetUp changes this number.
    EXPECT_EQ(byPath.size(), 13u);
    EXPECT_EQ(byPath[base + "/Body/UserName"]["input"], "anh ba");
    // One star per character, not per byte: the password has six characters with its space, but
    // takes more bytes in UTF-8.
    EXPECT_EQ(byPath[base + "/Body/Password"]["input"], "******");
    EXPECT_EQ(dump.dump().find("bí mật"), std::string::npos);  // nowhere, the label neither
    EXPECT_EQ(byPath[base + "/Hidden"]["active"], false);
    EXPECT_EQ(byPath[base + "/Hidden"]["sprite"], "card_52");
    // The colour markup stays in the text as it was set.
    EXPECT_EQ(byPath[base + "/Faded"]["label"], "[FF0000]Vàng[-]");
    EXPECT_FLOAT_EQ(byPath[base + "/Faded"]["alpha"].get<float>(), 0.25f);
    // World position: the panel's (10, 20) plus the button's (0, -150) gives (10, -130), as Body
    // itself has no offset.
    EXPECT_EQ(byPath[base + "/Body/BtLogin"]["position"], (nlohmann::json{10, -130, 0}));
    EXPECT_EQ(byPath[base]["name"], "LoginPanel");
    EXPECT_EQ(byPath[base]["active"], true);
}

// What the eye sees beyond the position: the world scale, a widget's tint and depth, how
// far a sprite is filled and where a slider stands; objects without them have no key.
TEST_F(Automation, TheDumpShowsScaleTintDepthFillAndSliderValue) {
    // The parent's scale doubles everything below it, so a dump of local scales would fail the
    // checks.
    login->transform()->localScale = {2, 2, 1};
    GameObject* ring = Child(login, "Ring", {0, 0});
    ring->transform()->localScale = {0.5f, 0.25f, 1};
    auto* sprite = ring->AddComponent<ui::Sprite>();
    sprite->color = {1, 0.5f, 0, 0.5f};
    sprite->depth = 7;
    sprite->SetFillAmount(0.375f);
    GameObject* volume = Child(login, "Volume", {0, 0});
    GameObject* bar = Child(volume, "Bar", {0, 0});
    // The slider sits on Volume and its foreground sprite on the child Bar. This separates the
    // keys: Volume gets "slider" but no "color", Bar the reverse.
    auto* slider = volume->AddComponent<ui::Slider>();
    slider->foreground = bar->AddComponent<ui::Sprite>();
    slider->SetValue(0.75f);

    nlohmann::json dump;
    ASSERT_NO_FATAL_FAILURE(DumpNow(dump));
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : dump.at("objects")) byPath[o.at("path").get<std::string>()] = o;

    const std::string base = "UIRoot/Camera/UIPanel/LoginPanel";
    // The reference stays valid while later byPath[...] lookups add entries, since a std::map does
    // not move its elements.
    const auto& r = byPath[base + "/Ring"];
    // Ring's own 0.5 and 0.25 times the panel's 2 give 1.0 and 0.5; z stays 1.
    EXPECT_EQ(r["scale"], (nlohmann::json{1.0, 0.5, 1.0}));
    // The order is red, green, blue, alpha with two hex digits each. 1 becomes FF, 0 becomes 00,
    // and 0.5 of 255 is 127.5, rounded up to 128, or 80 in hex.
    EXPECT_EQ(r["color"], "#FF800080");
    EXPECT_EQ(r["depth"], 7);
    EXPECT_FLOAT_EQ(r["fill"].get<float>(), 0.375f);
    EXPECT_FALSE(r.contains("slider"));
    EXPECT_FLOAT_EQ(byPath[base + "/Volume"]["slider"].get<float>(), 0.75f);
    EXPECT_FALSE(byPath[base + "/Volume"].contains("color"));
    // Bar's colour was never set, so this is the sprite's default, opaque white.
    EXPECT_EQ(byPath[base + "/Volume/Bar"]["color"], "#FFFFFFFF");
    // Body has no widget and no scale of its own: it shows the panel's 2 and none of the widget
    // keys.
    const auto& plain = byPath[base + "/Body"];
    EXPECT_EQ(plain["scale"], (nlohmann::json{2.0, 2.0, 1.0}));
    for (const char* key : {"color", "depth", "fill", "slider"})
        EXPECT_FALSE(plain.contains(key)) << key;
}

TEST_F(Automation, AScreenshotStepWritesThePngOfTheFrame) {
    auto offscreen = SdlRenderer::CreateOffscreen();
    ASSERT_NE(offscreen, nullptr);
    // Must be set before Run, which hands the function to the runner it creates. It draws the
    // fixture's scene, the same one the steps act on.
    screenshot = [&](const std::filesystem::path& f) {
        return offscreen->Screenshot(driver.scene(), f);
    };
    const auto file = TempFile("shot.png");
    std::string error;
    ASSERT_TRUE(Run("screenshot " + file.string() + "\n", error)) << error;
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file starts with one non-text byte followed by the letters "PNG", so the comparison
    // skips the first byte. If nothing could be read, the buffer keeps its zeros and the check
    // fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(file);
}
