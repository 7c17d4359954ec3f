/*
 * Builds small scenes, steps them frame by frame through FrameDriver and checks what the engine
 * promises to components. Probe and Quiet write their lifecycle calls into a journal, so one
 * comparison covers both which calls came and in what order. Tests clear the journal between steps
 * to look at a single step alone. The later tests cover transforms and their cached frames, then
 * time, random numbers and the main camera. Time and Random are set through static calls, so those
 * tests put back the time scale and the random source they replace.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/Random.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using testing_support::FrameDriver;

namespace {

// Writes every call into a shared journal as "name.Call".
class Probe : public Component {
  public:
    // The journal is borrowed, not owned. The scene can still call OnDestroy while it is torn
    // down, so the vector must be declared before the driver in each test: locals are destroyed in
    // reverse order.
    Probe(std::vector<std::string>* journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    // Hooks let a test act from inside a callback. Each runs after its own call is noted, so
    // whatever it triggers appears later in the journal than the call that caused it.
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }

  private:
    void Note(const char* call) { journal->push_back(name + "." + call); }
    std::vector<std::string>* journal;
    std::string name;
};

// A component with no Update of its own.
class Quiet : public Component {
  public:
    // Only Start and OnDestroy are noted, so enabling or disabling a Quiet leaves no line in the
    // journal.
    Quiet(std::vector<std::string>* journal, std::string name)
        : journal(journal), name(std::move(name)) {}

  protected:
    void Start() override { journal->push_back(name + ".Start"); }
    void OnDestroy() override { journal->push_back(name + ".OnDestroy"); }

  private:
    std::vector<std::string>* journal;
    std::string name;
};

// Waits a frame at a time and does not end by itself, so a routine count of zero later proves that
// something stopped it.
Routine Forever() {
    for (;;) co_await NextFrame();
}

using Journal = std::vector<std::string>;

}  // namespace

TEST(Scene, LifecycleCallsComeInOrderAndStartPrecedesFirstUpdate) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* a = driver.scene().CreateObject("a");
    a->AddComponent<Probe>(&journal, "a");
    // Awake and OnEnable run inside AddComponent, before any frame.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    driver.Frames(2);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST(Scene, UpdatesRunInCreationOrderAndNewComponentsWaitForTheNextFrame) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("root");
    auto* first = root->AddComponent<Probe>(&journal, "first");
    driver.scene()
        .CreateObject("child", root->transform())
        ->AddComponent<Probe>(&journal, "second");
    first->onUpdate = [&] {
        // The frame test makes the hook add "late" once, during the first frame only.
        if (driver.scene().time().frameCount == 1) root->AddComponent<Probe>(&journal, "late");
    };
    // Drops the Awake and OnEnable lines of the setup, so the comparison below holds one frame.
    journal.clear();
    driver.Frame();
    // Awake comes at once, inside first's Update; Start and Update wait a frame.
    EXPECT_EQ(journal, (Journal{"first.Start", "second.Start", "first.Update", "late.Awake",
                                "late.OnEnable", "second.Update"}));
    journal.clear();
    driver.Frame();
    // "late" sits on the root but updates after the child's "second": the order is that in which
    // components were added, not their place in the tree.
    EXPECT_EQ(journal, (Journal{"late.Start", "first.Update", "second.Update", "late.Update"}));
}

TEST(Scene, InactiveParentStopsChildUpdatesAndAwakeWaitsForActivation) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* parent = driver.scene().CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = driver.scene().CreateObject("child", parent->transform());
    child->AddComponent<Probe>(&journal, "c");
    // activeSelf is the object's own switch, while activeInHierarchy also needs every parent to be
    // active. Here the two differ.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    driver.Frame();
    EXPECT_TRUE(journal.empty()) << "no Awake or Update under an inactive parent";

    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    driver.Frame();
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));

    journal.clear();
    parent->SetActive(false);
    driver.Frame();
    // Only the parent was switched off, yet the child's component hears OnDisable and gets no
    // Update in the frame that follows.
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
}

TEST(Scene, ComponentsWithoutUpdateStartOnceAndLeaveTheOthersInOrder) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* a = driver.scene().CreateObject("a");
    a->AddComponent<Probe>(&journal, "first");
    auto* quiet = a->AddComponent<Quiet>(&journal, "quiet");
    auto* late = driver.scene().CreateObject("b")->AddComponent<Quiet>(&journal, "late");
    // Disabled before its first frame, so its Start is held back rather than lost.
    late->SetEnabled(false);
    driver.scene().CreateObject("c")->AddComponent<Probe>(&journal, "second");
    journal.clear();
    driver.Frames(2);
    // All the Starts come before the first Update, and the second frame has Updates only. The
    // components without an Update take a turn in the first group but leave no gap in the second.
    EXPECT_EQ(journal, (Journal{"first.Start", "quiet.Start", "second.Start", "first.Update",
                                "second.Update", "first.Update", "second.Update"}));

    journal.clear();
    late->SetEnabled(true);  // never started: it still starts, before the next Update
    driver.Frame();
    EXPECT_EQ(journal, (Journal{"late.Start", "first.Update", "second.Update"}));

    journal.clear();
    // OnDestroy is noted by this call, ahead of the frame's updates. The two Probes around the
    // removed component must keep their order.
    Destroy(quiet);
    driver.Frame();
    EXPECT_EQ(journal, (Journal{"quiet.OnDestroy", "first.Update", "second.Update"}));
}

TEST(Scene, DisabledComponentGetsNoUpdate) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    auto* probe = driver.scene().CreateObject("a")->AddComponent<Probe>(&journal, "a");
    // Uses up Awake, OnEnable and Start, so the later lines show only what the switch causes.
    driver.Frame();
    journal.clear();
    probe->SetEnabled(false);
    driver.Frame();
    probe->SetEnabled(true);
    driver.Frame();
    // The disabled frame adds nothing, and enabling again calls OnEnable but not a second Start.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST(Scene, DestroyDetachesAtOnceCallsOnDestroyAndClearsRefs) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* parent = driver.scene().CreateObject("parent");
    GameObject* child = driver.scene().CreateObject("child", parent->transform());
    auto* probe = child->AddComponent<Probe>(&journal, "c");
    // A Ref turns empty once its object is destroyed, while the raw `child` pointer keeps its
    // value and can tell nothing.
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = probe;
    driver.Frame();
    journal.clear();

    Destroy(child);
    // Checked before any frame runs: the detaching, the cleared refs and the callbacks all belong
    // to the Destroy call itself, and only the memory is released later.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));

    Destroy(child);  // twice is harmless: the memory lives until the frame ends
    driver.Frame();
    // Still two lines, so the second Destroy did not repeat the callbacks either.
    EXPECT_EQ(journal.size(), 2u) << "a destroyed component is never updated";
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST(Scene, DestroyChildrenTakesEveryChildInOrderAsDestroyDoes) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* grid = driver.scene().CreateObject("grid");
    grid->AddComponent<Probe>(&journal, "grid");
    // Refs, because the rows are read again after they are gone. The raw pointers in `probes` are
    // used only while the rows are alive.
    std::vector<Ref<GameObject>> rows;
    std::vector<Probe*> probes;
    for (const char* n : {"a", "b", "c"}) {
        GameObject* row = driver.scene().CreateObject(n, grid->transform());
        probes.push_back(row->AddComponent<Probe>(&journal, n));
        // Gives each row a running routine, so the count checked at the end shows that destroying
        // a row also stops its routines.
        probes.back()->StartRoutine(Forever());
        driver.scene()
            .CreateObject(std::string(n) + "0", row->transform())
            ->AddComponent<Quiet>(&journal, std::string(n) + "0");
        rows.emplace_back(row);
    }
    driver.Frame();
    // A callback may destroy a later sibling or add a new child: both go as well.
    probes[0]->onDestroy = [&] { Destroy(rows[1].Get()); };
    // Adds a child to the very list that is being emptied, so the walk cannot rely on the child
    // count it began with.
    probes[2]->onDestroy = [&] {
        driver.scene()
            .CreateObject("added", grid->transform())
            ->AddComponent<Probe>(&journal, "added");
    };
    journal.clear();

    DestroyChildren(grid->transform());
    // b goes inside a's OnDestroy, "added" comes in inside c's and goes after c's subtree.
    EXPECT_EQ(journal,
              (Journal{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "b0.OnDestroy",
                       "a0.OnDestroy", "c.OnDisable", "c.OnDestroy", "added.Awake",
                       "added.OnEnable", "c0.OnDestroy", "added.OnDisable", "added.OnDestroy"}));
    EXPECT_EQ(grid->transform()->childCount(), 0);
    for (const auto& row : rows) EXPECT_FALSE(row);
    // Three endless routines were started; zero means each went with its row.
    EXPECT_EQ(driver.scene().routines().Count(), 0);

    journal.clear();
    driver.Frames(2);
    EXPECT_EQ(journal, (Journal{"grid.Update", "grid.Update"})) << "the grid itself stays";
    DestroyChildren(grid->transform());  // empty, then destroyed or null: nothing
    // The grid's memory lasts until the frame ends, so asking it for its transform on the next
    // line is still valid.
    Destroy(grid);
    DestroyChildren(grid->transform());
    DestroyChildren(nullptr);
}

TEST(Scene, ObjectCanDestroyItselfDuringItsOwnUpdate) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* a = driver.scene().CreateObject("a");
    auto* probe = a->AddComponent<Probe>(&journal, "a");
    // The hook being run is stored in the component it destroys. It can return normally because
    // the memory is kept until the end of the frame.
    probe->onUpdate = [a] { Destroy(a); };
    driver.Frames(3);
    EXPECT_EQ(driver.scene().rootCount(), 0);
    // Three frames but one Update: the object is gone from the second frame on.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 1);
}

TEST(Scene, DestroyingAComponentLeavesItsObject) {
    Journal journal;  // outlives the scene, which still calls OnDestroy
    FrameDriver driver;
    GameObject* a = driver.scene().CreateObject("a");
    auto* probe = a->AddComponent<Probe>(&journal, "a");
    // Removes the component alone; the object stays in the scene and can still be found by name.
    Destroy(probe);
    Destroy(a->transform());  // a transform never goes alone
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_NE(a->transform(), nullptr);
    EXPECT_EQ(driver.scene().FindRoot("a"), a);
}

TEST(Transform, ChildrenKeepOrderAndAreFoundByNameAndIndexPath) {
    FrameDriver driver;
    GameObject* root = driver.scene().CreateObject("root");
    for (const char* n : {"a", "b", "c"}) driver.scene().CreateObject(n, root->transform());
    // Child 2 is "c", so "deep" is child 0 of "c" and its index path is "2.0".
    GameObject* deep = driver.scene().CreateObject("deep", root->transform()->GetChild(2));
    EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "b");
    // An index outside the list gives null, on either side.
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    EXPECT_EQ(root->transform()->GetChild(-1), nullptr);
    EXPECT_EQ(FindChildByPath(root->transform(), "2.0"), deep->transform());
    // With no steps to take, an empty path answers with the starting transform.
    EXPECT_EQ(FindChildByPath(root->transform(), ""), root->transform());
    // In order: past the last child, past the only child of "c", not a number, a trailing dot, a
    // negative index, and steps below "b", which has no children. A path that fails at any step
    // gives null, not the last transform reached.
    for (const char* bad : {"3", "2.1", "x", "2.", "-1", "1.0.0"})
        EXPECT_EQ(FindChildByPath(root->transform(), bad), nullptr) << bad;
    // Find takes names joined by slashes and starts below the transform it is called on, while
    // Path starts with the root's own name.
    EXPECT_EQ(root->transform()->Find("c/deep"), deep->transform());
    EXPECT_EQ(deep->Path(), "root/c/deep");
    EXPECT_EQ(driver.scene().FindRoot("root"), root);
    EXPECT_EQ(driver.scene().FindRoot("nope"), nullptr);
}

TEST(Transform, WorldPositionComposesParentsAndSetParentKeepsWorldOrLocal) {
    FrameDriver driver;
    GameObject* p = driver.scene().CreateObject("p");
    p->transform()->localPosition = {100, 50, 0};
    p->transform()->localScale = {2, 2, 1};
    GameObject* c = driver.scene().CreateObject("c", p->transform());
    c->transform()->localPosition = {10, 0, 0};
    // The parent's scale applies before its position: 100 + 2 * 10 is 120, and y stays at the
    // parent's 50.
    EXPECT_EQ(c->transform()->position(), (Vector3{120, 50, 0}));

    GameObject* q = driver.scene().CreateObject("q");
    q->transform()->localPosition = {-20, 0, 0};
    // With true the world placement is kept and the local one worked out anew: 120 - (-20) gives
    // 140. The old parent's scale of 2 moves into the local scale, because the new parent has a
    // scale of 1.
    c->transform()->SetParent(q->transform(), true);
    EXPECT_EQ(c->transform()->position(), (Vector3{120, 50, 0}));
    EXPECT_EQ(c->transform()->localPosition, (Vector3{140, 50, 0}));
    EXPECT_EQ(c->transform()->localScale, (Vector3{2, 2, 1}));

    // With false the local values stay as they are and the world placement changes instead.
    c->transform()->SetParent(p->transform(), false);
    EXPECT_EQ(c->transform()->localPosition, (Vector3{140, 50, 0}));
    EXPECT_EQ(p->transform()->childCount(), 1);
    EXPECT_EQ(q->transform()->childCount(), 0);

    // Scale comes first, then the turn, then the move: (140, 50) doubles to (280, 100), turns to
    // (-100, 280) and moves by (100, 50) to (0, 330).
    p->transform()->localEulerAngles = {0, 0, 90};
    const Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 100 - 100, 1e-3);  // (280, 100) rotated a quarter turn: (-100, 280)
    EXPECT_NEAR(w.y, 50 + 280, 1e-3);
}

// The cached frame must follow every way a placement changes: a field written whole or
// by one coordinate, any ancestor moved, turned or scaled, a new parent, a parent gone.
TEST(Transform, TheCachedWorldFrameFollowsEveryChangeOfTheObjectOrAParent) {
    FrameDriver driver;
    GameObject* a = driver.scene().CreateObject("a");
    GameObject* b = driver.scene().CreateObject("b", a->transform());
    GameObject* c = driver.scene().CreateObject("c", b->transform());
    GameObject* other = driver.scene().CreateObject("other");
    other->transform()->localPosition = {-300, 40, 0};
    c->transform()->localPosition = {10, 5, 0};
    Transform* at = a->transform();
    Transform* bt = b->transform();
    Transform* ct = c->transform();
    // Takes a new pass each time, so the cache has to check for changes, then compares it with
    // TransformPoint. The two unit points are needed because the object's own turn or scale leaves
    // its origin where it was.
    const auto agrees = [&](const char* step) {
        const auto& f = ct->CachedWorldFrame(Transform::NewFramePass());
        EXPECT_EQ(f.origin, ct->TransformPoint({0, 0, 0})) << step;
        EXPECT_EQ(f.unitX, ct->TransformPoint({1, 0, 0})) << step;
        EXPECT_EQ(f.unitY, ct->TransformPoint({0, 1, 0})) << step;
    };
    // Fills the cache before the first change; otherwise the first step would have no old frame to
    // go stale.
    agrees("first");
    // The steps build on each other and must run in this order: "back under the turned parent",
    // for example, relies on the turn and scale set earlier.
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"grandparent moved",
         [&] {
             at->localPosition = {100, 50, 0};
         }},
        {"parent moved by one coordinate", [&] { bt->localPosition.y += 7; }},
        {"parent turned", [&] { bt->localEulerAngles.z = 30; }},
        {"grandparent turned about x",
         [&] {
             at->localEulerAngles = {40, 0, 0};
         }},
        {"grandparent scaled",
         [&] {
             at->localScale = {0.5f, 2, 1};
         }},
        {"own scale", [&] { ct->localScale.x = 3; }},
        {"own position back where it was",
         [&] {
             ct->localPosition = {10, 5, 0};
         }},
        {"a new parent", [&] { ct->SetParent(other->transform(), false); }},
        {"the new parent moved", [&] { other->transform()->localPosition.x = 0; }},
        {"back under the turned parent", [&] { ct->SetParent(bt, true); }},
        {"the old parent destroyed, its place taken",
         [&] {
             // The child is taken out first, since destroying b would take its children with it.
             ct->SetParent(nullptr, false);
             Destroy(b);
             GameObject* again = driver.scene().CreateObject("again");
             again->transform()->localPosition = {9, 9, 0};
             ct->SetParent(again->transform(), false);
         }},
    };
    for (const auto& s : steps) {
        s.change();
        agrees(s.step);
        agrees(s.step);  // asked again with nothing changed
    }
    // Within one pass an object is checked once: a change between two asks of the same
    // pass is not seen, and the next pass sees it.
    const std::uint64_t pass = Transform::NewFramePass();
    // This ask marks the object as checked for the pass, which is why the move below stays unseen
    // until a new pass is taken.
    const Vector3 before = ct->CachedWorldFrame(pass).origin;
    ct->localPosition.x += 100;
    EXPECT_EQ(ct->CachedWorldFrame(pass).origin, before);
    agrees("the next pass");
}

TEST(Transform, MovingUnderAnInactiveParentDeactivatesAndCyclesAreRefused) {
    FrameDriver driver;
    GameObject* hidden = driver.scene().CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* a = driver.scene().CreateObject("a");
    GameObject* b = driver.scene().CreateObject("b", a->transform());
    // The hidden parent's state takes effect on the move itself, without a frame.
    b->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(b->activeInHierarchy());
    a->transform()->SetParent(b->transform());  // b is not under a any more: allowed
    EXPECT_EQ(a->transform()->parent(), b->transform());
    b->transform()->SetParent(a->transform());  // a cycle
    // The refused move changes nothing: b keeps the parent it had. Accepting it would have left a
    // and b as each other's parent.
    EXPECT_EQ(b->transform()->parent(), hidden->transform());
}

TEST(Time, ScaledAndUnscaledTimeAndFrameCount) {
    FrameDriver driver(0.1f);
    driver.Frames(2);
    // A scale of 0 stops scaled time but not frames: two frames of 0.1 give 0.2 scaled, while all
    // five give 0.5 unscaled.
    Time::SetTimeScale(0);
    driver.Frames(3);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The scale is set to 1 again before the long frame, because at 0 the delta would be 0 and the
    // cap would go untested.
    Time::SetTimeScale(1);
    driver.Frame(5.0f);  // a stall is capped
    EXPECT_LT(Time::deltaTime(), 0.34f);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST(Random, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 5));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 5), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(-3, 3);
        // The whole-number range leaves out its upper bound, while the fractional range below may
        // reach it.
        EXPECT_TRUE(v >= -3 && v < 3);
        const float f = Random::Range(0.5f, 3.0f);
        EXPECT_TRUE(f >= 0.5f && f <= 3.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(7, 7), 7);
    // The width of this range, 2^32 - 1, does not fit in an int, so the result holds only if the
    // width is computed in a wider type.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);

    std::vector<double> injected{0.0, 0.5, 0.999};
    size_t next = 0;
    // The source supplies a fraction from 0 up to 1, which Range scales and cuts down: 0.5 * 10 is
    // 5, and 0.999 * 10 is 9.99, so 9. The remainder wraps the index so it stays inside the list.
    Random::SetSource([&] { return injected[next++ % injected.size()]; });
    EXPECT_EQ(Random::Range(0, 10), 0);
    EXPECT_EQ(Random::Range(0, 10), 5);
    EXPECT_EQ(Random::Range(0, 10), 9);
    // The source refers to locals of this test, so it must be removed before they go out of scope.
    Random::SetSource(nullptr);
}

TEST(Camera, MainPrefersTheObjectNamedMainCamera) {
    FrameDriver driver;
    auto* ui = driver.scene().CreateObject("UICamera")->AddComponent<Camera>();
    // With no object of the preferred name, another camera serves as the main one.
    EXPECT_EQ(Camera::main(), ui);
    auto* main = driver.scene().CreateObject("Main Camera")->AddComponent<Camera>();
    main->aspect = 2.0f;
    // The name decides, not the order of creation: the camera added second takes over.
    EXPECT_EQ(Camera::main(), main);
}
