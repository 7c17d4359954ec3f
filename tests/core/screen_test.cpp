// The screen helper under a screen of its own on the running hub: children by position,
// the log of a path the template lacks, bound buttons, labels, inputs, and delayed steps
// that the screen's end stops.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/Connector.h"
#include "core/MoneyCountUp.h"
#include "core/ScreenController.h"
#include "platform/scene/Log.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "tests/support/TestClient.h"

using platform::GameObject;

namespace {

// A screen of two boards, the first with a label and an input: "0", "0.0", "0.1", "1".
class TestScreen : public ScreenController<TestScreen> {
  public:
    // Registers the extra scope with the screen, so that closing the screen drops its steps along
    // with the screen's own.
    TestScreen() : ScreenController("TestScreen") { HoldScope(held); }

    // Creation order decides the paths, because children are addressed by position: swapping the
    // label and the input would swap "0.0" and "0.1".
    void Show(platform::Scene& scene) {
        GameObject* root = scene.CreateObject("TestScreen");
        GameObject* board = GameObject::Create("board", root->transform());
        GameObject::Create("label", board->transform())->AddComponent<platform::ui::Label>();
        GameObject::Create("input", board->transform())->AddComponent<platform::ui::TextInput>();
        GameObject::Create("other", root->transform());
        m_ScreenObject = root;
    }
    // Several tests close the screen themselves and TearDown closes it again, so a second call has
    // to do no harm.
    void Close() { DestroyScreen(); }
    // Board "0" is bound twice on purpose, by its path and as a child of the root; one click must
    // still be reported once.
    void BindBoth() {
        Bind("0", &TestScreen::Pressed);
        BindChildren("", &TestScreen::Pressed);
    }
    void Pressed(GameObject* go) { pressed.push_back(go ? go->name() : "<none>"); }

    std::vector<std::string> pressed;
    // A scope of the screen's own, as a table's match steps.
    StepScope held;
};

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Connector::ClearResponsesForTest();
        // The sink is set before the first frame, so lines from the hub's start are caught too.
        // The view is copied into a string because it need not outlive the call, and the lock
        // covers lines logged from another thread.
        platform::log::SetSink([this](platform::LogLevel, std::string_view line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.emplace_back(line);
        });
        client.Frame();  // the hub starts
        screen.Show(client.scene());
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed; the
    // screen closes first, while its lines can still be logged.
    void TearDown() override {
        screen.Close();
        platform::log::SetSink(nullptr);
    }
    // Returns copies, so a test can look at them without holding the lock.
    std::vector<std::string> LinesWith(const std::string& text) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::vector<std::string> found;
        for (const auto& line : logLines)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    std::mutex logMutex;
    std::vector<std::string> logLines;
    // Members are destroyed in reverse order: the screen goes before the client, and the log lines
    // and their lock outlive both.
    testing_support::TestClient client;
    TestScreen screen;
};

}  // namespace

TEST_F(ScreenTest, ChildrenAreFoundByPositionAndAMissingPathIsLoggedOnceWithTheScreensName) {
    EXPECT_EQ(screen.Child("0.1")->name(), "input");
    EXPECT_EQ(screen.Child("")->name(), "TestScreen");
    EXPECT_TRUE(LinesWith("TestScreen").empty()) << "found children are not logged";

    // Two different lookups repeat three times each, one direct and one through SetLabel; each
    // missing path must still give a single line.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(screen.Child("0.7"), nullptr);
        screen.SetLabel("2", "nowhere");
    }
    EXPECT_EQ(LinesWith("TestScreen: the template has no child 0.7").size(), 1u);
    EXPECT_EQ(LinesWith("TestScreen: the template has no child 2").size(), 1u);

    // Without a screen nothing is looked for, so nothing is missing.
    screen.Close();
    EXPECT_EQ(screen.Child("0"), nullptr);
    // Path "5" has not been asked for before, so the absence of a line cannot come from the
    // once-per-path rule.
    EXPECT_EQ(screen.Child("5"), nullptr);
    EXPECT_TRUE(LinesWith("child 5").empty());
}

TEST_F(ScreenTest, ButtonsLabelsAndInputsActOnTheirChildren) {
    screen.BindBoth();
    for (const char* path : {"0", "1"}) {
        GameObject* button = screen.Child(path);
        platform::ui::EventListener::Get(button)->onClick(button);
    }
    // The names follow the order of the clicks, and "board" appears once despite its two bindings.
    EXPECT_EQ(screen.pressed, (std::vector<std::string>{"board", "other"}));

    screen.SetLabel("0.0", "Xin chào");
    EXPECT_EQ(screen.Child("0.0")->GetComponent<platform::ui::Label>()->text, "Xin chào");
    screen.SetInputValue("0.1", "mã quà");
    EXPECT_EQ(screen.InputValue("0.1"), "mã quà");
    screen.ClearInput("0.1");
    EXPECT_EQ(screen.InputValue("0.1"), "");
    EXPECT_EQ(screen.InputValue("0.0"), "") << "a child without an input reads as empty";
}

TEST_F(ScreenTest, DelayedStepsRunOnceUnlessStoppedOrTheScreenEnds) {
    std::vector<std::string> ran;
    // Due at 0.5 s: after 0.4 s nothing may have run, and at 0.6 s only the step that was not
    // stopped.
    screen.Delay(0.5f, [&] { ran.push_back("kept"); });
    const auto stopped = screen.Delay(0.5f, [&] { ran.push_back("stopped"); });
    screen.Steps().Stop(stopped);
    EXPECT_FALSE(screen.Steps().IsPending(stopped));
    client.Advance(0.4);
    EXPECT_TRUE(ran.empty()) << "too early";
    client.Advance(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));

    screen.Delay(0.5f, [&] { ran.push_back("after the end"); });
    screen.Close();
    client.Advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"})) << "a step outlived its screen";
}

TEST_F(ScreenTest, AStoppedStepLeavesItsFinalStateAndADroppedOneNothing) {
    std::vector<std::string> ran;
    // Keeps only the pointer to the text, which is enough for the string literals passed here.
    const auto add = [&ran](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    StepScope& scope = screen.held;
    // The third argument is the final state: Stop runs it in place of the step, whereas a step
    // without one, like "plain", just disappears.
    scope.Delay(1, add("board"), add("board closed"));
    scope.Delay(1, add("plain"));
    auto* label = screen.Child("0.0")->GetComponent<platform::ui::Label>();
    CountMoneyUpIn(scope, label, 0, 2100, 1, ".", true);
    // A final state that starts a step: the step is the scope's again and runs.
    scope.Delay(2, add("never"), [&] { scope.Delay(0.5f, add("restarted")); });
    client.Advance(0.5);
    EXPECT_NE(label->text, "+ 2.100") << "the count-up is under way";
    // Four entries: "board", "plain", the count-up and "never".
    EXPECT_EQ(scope.Pending(), 4u);

    scope.Stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"board closed"}));
    EXPECT_EQ(label->text, "+ 2.100") << "a stopped count-up shows its last value";
    // The one left is "restarted", which was added while Stop was running the final states and
    // must not be swept away by that same Stop.
    EXPECT_EQ(scope.Pending(), 1u);
    // This brings the clock to 1.5 s, past the 1 s at which "board" and "plain" would have run had
    // they not been stopped.
    client.Advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"board closed", "restarted"}));
    EXPECT_EQ(scope.Pending(), 0u);

    // A step that stops its own scope has run: its final state does not follow.
    scope.Delay(
        0.2f,
        [&] {
            // The running step no longer counts as pending, so this Stop finds nothing of it to
            // finish.
            scope.Stop();
            ran.push_back("self");
        },
        add("self closed"));
    client.Advance(0.3);
    EXPECT_EQ(ran.back(), "self");

    // The screen's end drops its scopes: no step and no final state runs.
    ran.clear();
    // One step in each scope, both with a final state, shows that closing drops steps where Stop
    // would finish them.
    scope.Delay(0.5f, add("held"), add("held closed"));
    screen.Delay(0.5f, add("own"), add("own closed"));
    screen.Close();
    client.Advance(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(scope.Pending(), 0u);
}

TEST_F(ScreenTest, StepsThatHaveRunLetGoOfTheirEntries) {
    int ran = 0;
    // Many short steps, so entries kept after their run would show in Pending; the count-up checks
    // the same for a step that spans several frames.
    for (int i = 0; i < 5000; ++i) screen.Delay(0.1f, [&ran] { ++ran; });
    auto* label = screen.Child("0.0")->GetComponent<platform::ui::Label>();
    CountMoneyUpIn(screen.Steps(), label, 0, 10, 0.2f, " ", false);
    client.Advance(1);
    EXPECT_EQ(ran, 5000);
    EXPECT_EQ(screen.Steps().Pending(), 0u);
    EXPECT_EQ(label->text, "10");
}
