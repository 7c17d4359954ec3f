/*
 * Checks how JSON templates become scene objects and how preferences are kept on disk. A test
 * component registers its fields and methods by name; templates that use them are parsed,
 * instantiated and copied, and the tests follow where the references inside each copy lead.
 * Reference paths are child indexes joined by dots, and an empty path is the root itself. The
 * preferences tests work in a data folder of their own and call Reload to play a restart, so that
 * values have to come back from the file. Both fixtures gather log lines, since many failures are
 * reported there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataFolder.h"
#include "platform/resources/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Log.h"
#include "tests/support/FrameDriver.h"

using namespace platform;
using testing_support::FrameDriver;

namespace {

// A component with one field of each kind that the templates set: plain values, references to an
// object and to a component, and method bindings. Its methods only record what they were called
// with, so a test can tell which instance was reached and by whom.
class Widget : public Component {
  public:
    const char* TypeName() const override { return "TestWidget"; }
    std::string text;
    int count = 0;
    Vector3 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<Widget> partner;
    std::vector<BoundMethod> onClick;
    std::vector<Ref<GameObject>> links;  // set through the "links" property
    // Counts calls of the "links" setter, so that a list set twice on one copy would show even
    // when its content is right.
    int linkSets = 0;
    int clicks = 0;
    GameObject* lastSender = nullptr;
    GameObject* lastArgument = nullptr;
    bool awakeSawText = false;

    void Clicked() { ++clicks; }
    // With a single parameter a binding passes its own argument if it has one, otherwise the
    // sender.
    void ClickedBy(GameObject* sender) { lastSender = sender; }
    // With two parameters the binding's argument comes first and the sender second.
    void Picked(GameObject* argument, GameObject* sender) {
        lastArgument = argument;
        lastSender = sender;
    }

  protected:
    // Remembers whether the text was already there, which proves that fields are filled in before
    // Awake runs.
    void Awake() override { awakeSawText = !text.empty(); }
};

class ResourcesTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, as the registry is a single instance shared by
    // all of them. The names given here are the ones the JSON must use.
    static void SetUpTestSuite() {
        ComponentRegistry::Instance()
            .Register<Widget>("TestWidget")
            .Field("text", &Widget::text)
            .Field("count", &Widget::count)
            .Field("offset", &Widget::offset)
            .Field("tint", &Widget::tint)
            .Field("target", &Widget::target)
            .Field("partner", &Widget::partner)
            .Field("onClick", &Widget::onClick)
            .Property<std::vector<Ref<GameObject>>>(
                "links",
                [](Widget& w, std::vector<Ref<GameObject>> links) {
                    // A property goes through this setter instead of straight into a member; it
                    // replaces the whole list.
                    w.links = std::move(links);
                    ++w.linkSets;
                })
            .Method("Clicked", &Widget::Clicked)
            .Method("ClickedBy", &Widget::ClickedBy)
            .Method("Picked", &Widget::Picked);
    }
    void SetUp() override {
        // Keeps lines of every level. The sink points to this fixture, so TearDown must put the
        // old one back before the fixture is gone.
        old = log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    void TearDown() override { log::SetSink(std::move(old)); }

    // Messages name the source as "test.json", which the tests on errors look for.
    std::shared_ptr<const Template> Parse(const std::string& text, std::string* error = nullptr) {
        return Resources::Parse(text, "test.json", error);
    }

    std::vector<std::string> lines;
    log::Sink old;
    FrameDriver driver;
};

// Here "1.0" is child 1, Box, and then its child 0, Inner. The second binding has an empty path
// and so calls the root's own component.
const char* kPanel = R"({
  "name": "Panel", "position": [10, 20, 0],
  "components": [{"type": "TestWidget", "text": "root", "target": {"ref": "1.0"},
                  "partner": {"ref": "1.0"},
                  "onClick": [{"ref": "1.0", "component": "TestWidget", "method": "Clicked"},
                              {"ref": "", "component": "TestWidget", "method": "ClickedBy"}]}],
  "children": [
    {"name": "Hidden", "active": false},
    {"name": "Box", "scale": [2, 2, 1], "children": [
       {"name": "Inner", "components": [{"type": "TestWidget", "count": 7, "tint": "#FF000080"}]}
    ]}
  ]
})";

}  // namespace

TEST_F(ResourcesTest, InstantiateBuildsTheTreeWithPlacementFlagsAndReferences) {
    auto tpl = Parse(kPanel);
    ASSERT_TRUE(tpl);
    GameObject* parent = driver.scene().CreateObject("UI");
    // Moved away from the origin, so a position taken as a world position would differ from the
    // local one checked below.
    parent->transform()->localPosition = {100, 0, 0};
    GameObject* panel = Instantiate(*tpl, parent->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent(), parent->transform());
    EXPECT_EQ(panel->transform()->localPosition, (Vector3{10, 20, 0}));
    EXPECT_FALSE(panel->transform()->GetChild(0)->gameObject()->activeSelf());

    auto* root = panel->GetComponent<Widget>();
    auto* inner = FindChildByPath(panel->transform(), "1.0")->gameObject()->GetComponent<Widget>();
    ASSERT_TRUE(root && inner);
    // An assertion on a flag set during Instantiate: looking at the text now would not tell when
    // it was filled in.
    EXPECT_TRUE(root->awakeSawText) << "fields are set before Awake";
    EXPECT_EQ(inner->count, 7);
    EXPECT_NEAR(inner->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(root->target.Get(), inner->gameObject());
    EXPECT_EQ(root->partner.Get(), inner);

    // The first binding calls Clicked on Inner, which takes no sender; the second calls ClickedBy
    // on the panel's own component and hands it the panel.
    for (const auto& m : root->onClick) EXPECT_TRUE(m.Invoke(panel));
    EXPECT_EQ(inner->clicks, 1);
    EXPECT_EQ(root->lastSender, panel);

    // Each instance is its own copy, with references inside itself.
    GameObject* second = Instantiate(*tpl, parent->transform());
    EXPECT_NE(second->GetComponent<Widget>()->target.Get(), inner->gameObject());
    Destroy(panel);
    // No frame has run since Destroy, so the binding must treat its target as gone from the moment
    // of that call.
    EXPECT_FALSE(root->onClick[0].Invoke()) << "a binding to a destroyed target does nothing";
}

TEST_F(ResourcesTest, ABindingHandsItsArgumentInPlaceOfTheSenderInEveryCopy) {
    // An argument may be written as a bare path or as an object with "ref"; the two bindings use
    // one form each.
    auto tpl = Parse(R"({"name": "Board", "components": [{"type": "TestWidget", "onClick": [
        {"ref": "", "component": "TestWidget", "method": "ClickedBy", "argument": "0"},
        {"ref": "", "component": "TestWidget", "method": "Picked", "argument": {"ref": "1"}}]}],
        "children": [{"name": "List"}, {"name": "Other"}]})");
    ASSERT_TRUE(tpl);
    // Two copies, so that an argument tied to the first copy's children would show up in the
    // second.
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* board = Instantiate(*tpl, nullptr);
        ASSERT_NE(board, nullptr);
        auto* widget = board->GetComponent<Widget>();
        GameObject* sender = driver.scene().CreateObject("Item");
        ASSERT_TRUE(widget->onClick[0].Invoke(sender));
        // ClickedBy has room for one object, so the binding's argument, the List child, takes the
        // place of the sender.
        EXPECT_EQ(widget->lastSender, board->transform()->GetChild(0)->gameObject());
        ASSERT_TRUE(widget->onClick[1].Invoke(sender));
        EXPECT_EQ(widget->lastArgument, board->transform()->GetChild(1)->gameObject());
        EXPECT_EQ(widget->lastSender, sender);
        // A destroyed argument is handed as none, not replaced by the sender.
        Destroy(board->transform()->GetChild(1)->gameObject());
        ASSERT_TRUE(widget->onClick[1].Invoke(sender));
        EXPECT_EQ(widget->lastArgument, nullptr);
    }
    std::string error;
    // The argument's path is checked when the template is parsed, even though Clicked takes no
    // parameter and would not use it.
    EXPECT_FALSE(Parse(R"({"name": "A", "components": [{"type": "TestWidget", "onClick":
        [{"ref": "", "component": "TestWidget", "method": "Clicked", "argument": "3"}]}]})",
                       &error));
    EXPECT_NE(error.find("no object at path \"3\""), std::string::npos) << error;
}

TEST_F(ResourcesTest, ABuiltObjectCopiesAsItsTemplateMadeIt) {
    auto tpl = Parse(kPanel);
    ASSERT_TRUE(tpl);
    GameObject* panel = Instantiate(*tpl, nullptr);
    ASSERT_NE(panel, nullptr);
    GameObject* box = FindChildByPath(panel->transform(), "1")->gameObject();
    // The changes are made on the live object only; the copy below must not show them.
    box->SetName("Renamed");
    box->transform()->GetChild(0)->gameObject()->GetComponent<Widget>()->count = 99;

    // This form of Instantiate takes a live object and builds from the part of the template that
    // the object came from.
    GameObject* copy = Instantiate(*box, panel->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), panel->transform());
    EXPECT_EQ(copy->name(), "Box") << "the template's object, not its later changes";
    EXPECT_EQ(copy->transform()->localScale, (Vector3{2, 2, 1}));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Widget>()->count, 7);
    // A copy of a copy comes from the same place, and the copy is a new object.
    GameObject* again = Instantiate(*copy->transform()->GetChild(0)->gameObject(), nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "Inner");
    EXPECT_NE(again, copy->transform()->GetChild(0)->gameObject());

    GameObject* made = driver.scene().CreateObject("InCode");
    // An object created in code has no template behind it, so there is nothing to build: the
    // result is null and a line is logged.
    EXPECT_EQ(Instantiate(*made, nullptr), nullptr) << "nothing to copy from";
    EXPECT_FALSE(lines.empty()) << "logged";
}

// Every reference kind, inside a part that is copied alone as well: its paths name
// other objects then.
const char* kLinked = R"({
  "name": "Root",
  "components": [{"type": "TestWidget", "target": "0.1", "links": ["", "0", "0.1"]}],
  "children": [
    {"name": "Part", "components": [{"type": "TestWidget", "target": "1", "partner": "1",
                                     "links": ["1", ""],
                                     "onClick": [{"ref": "1", "component": "TestWidget",
                                                  "method": "Clicked"}]}],
     "children": [{"name": "First"},
                  {"name": "Second", "components": [{"type": "TestWidget"}]}]},
    {"name": "Other", "components": [{"type": "TestWidget"}]}
  ]
})";

// Turns the references into plain pointers, so that a whole list can be compared with one ==.
std::vector<GameObject*> Targets(const std::vector<Ref<GameObject>>& links) {
    std::vector<GameObject*> targets;
    for (const auto& l : links) targets.push_back(l.Get());
    return targets;
}

TEST_F(ResourcesTest, EveryCopyOfATemplateOrOfAPartRefersIntoItself) {
    std::string error;
    auto tpl = Parse(kLinked, &error);
    ASSERT_TRUE(tpl) << error;
    // Finds an object by its path below a root, or null when the path leads nowhere.
    auto at = [](GameObject* root, const char* path) {
        Transform* t = FindChildByPath(root->transform(), path);
        return t ? t->gameObject() : nullptr;
    };
    std::vector<GameObject*> roots;
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* root = Instantiate(*tpl, nullptr);
        ASSERT_NE(root, nullptr);
        roots.push_back(root);
        auto* w = root->GetComponent<Widget>();
        EXPECT_EQ(w->target.Get(), at(root, "0.1"));
        // The written paths "", "0" and "0.1" are the copy's root, Part and Second.
        EXPECT_EQ(Targets(w->links),
                  (std::vector<GameObject*>{root, at(root, "0"), at(root, "0.1")}));
        EXPECT_EQ(w->linkSets, 1) << "the property is set once on each copy";
        auto* inPart = at(root, "0")->GetComponent<Widget>();
        // In the whole tree a path counts from the template's root, wherever it is written. So "1"
        // in Part is Other, not Part's own second child.
        EXPECT_EQ(inPart->partner.Get(), at(root, "1")->GetComponent<Widget>());
        // For the same reason the empty path means the whole tree's root here, not Part.
        EXPECT_EQ(Targets(inPart->links), (std::vector<GameObject*>{at(root, "1"), root}));
    }

    // The part alone: its paths start at the copy's own root.
    GameObject* part = at(roots[0], "0");
    // Runs once for the part that stands in a whole tree and once for a part that was itself
    // copied alone; both must copy alike.
    for (GameObject* original : {part, Instantiate(*part, nullptr)}) {
        GameObject* copy = Instantiate(*original, roots[1]->transform());
        ASSERT_NE(copy, nullptr);
        // The origin tells the place in the template, not in the copy: Part stays "0" and its
        // second child "0.1", though the copy has no parent level above it.
        EXPECT_EQ(copy->origin().path, "0");
        EXPECT_EQ(at(copy, "1")->origin().path, "0.1");
        auto* w = copy->GetComponent<Widget>();
        auto* second = at(copy, "1")->GetComponent<Widget>();
        ASSERT_TRUE(w && second);
        // The same "1" that meant Other in the whole tree now means Second, the part's own child
        // 1.
        EXPECT_EQ(w->target.Get(), at(copy, "1"));
        EXPECT_EQ(w->partner.Get(), second);
        EXPECT_EQ(Targets(w->links), (std::vector<GameObject*>{at(copy, "1"), copy}));
        ASSERT_EQ(w->onClick.size(), 1u);
        EXPECT_TRUE(w->onClick[0].Invoke());
        EXPECT_EQ(second->clicks, 1) << "the copy's own target was clicked";
    }
    // Both clicks went to the copies; the part they were made from has seen none.
    EXPECT_EQ(at(part, "1")->GetComponent<Widget>()->clicks, 0);
}

// A part's references written from the whole template's root, as the whole template
// needs them, name the same objects of each copy of the part alone.
TEST_F(ResourcesTest, APartsReferencesFromTheTemplateRootNameTheCopysOwnObjects) {
    // Seat is child 1 of the root, so "1.0" and "1.1" are its Label and its Board. Counted from
    // Seat itself both would look below Board, which has no children.
    auto tpl = Parse(R"({"name": "Root", "children": [
        {"name": "Other"},
        {"name": "Seat", "active": false,
         "components": [{"type": "TestWidget", "target": "1.0", "partner": "1.1",
                         "links": ["1", "1.1"]}],
         "children": [{"name": "Label"}, {"name": "Board", "components": [{"type": "TestWidget"}]}]}
    ]})");
    ASSERT_TRUE(tpl);
    GameObject* root = Instantiate(*tpl, nullptr);
    ASSERT_NE(root, nullptr);
    GameObject* seat = root->transform()->GetChild(1)->gameObject();
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* made = Instantiate(*seat, root->transform());
        ASSERT_NE(made, nullptr);
        auto* w = made->GetComponent<Widget>();
        EXPECT_EQ(w->target.Get(), made->transform()->GetChild(0)->gameObject());
        EXPECT_EQ(w->partner.Get(),
                  made->transform()->GetChild(1)->gameObject()->GetComponent<Widget>());
        // In this list "1" is the copy itself. Counted from Seat it would be Board, but it stands
        // beside "1.1", which only fits when counted from the template's root, and the list is
        // read in one way as a whole.
        EXPECT_EQ(Targets(w->links),
                  (std::vector<GameObject*>{made, made->transform()->GetChild(1)->gameObject()}));
    }
}

TEST_F(ResourcesTest, APartThatReachesOutsideItselfFailsEachCopyWithTheSameMessage) {
    auto tpl = Parse(R"({"name": "Root", "children": [
        {"name": "Cell", "components": [{"type": "TestWidget", "target": "1"}]},
        {"name": "Other"}]})");
    ASSERT_TRUE(tpl);
    GameObject* root = Instantiate(*tpl, nullptr);
    ASSERT_NE(root, nullptr);
    GameObject* cell = root->transform()->GetChild(0)->gameObject();
    // In the whole tree the reference is good: "1" is Other, a sibling of Cell.
    EXPECT_EQ(cell->GetComponent<Widget>()->target.Get(),
              root->transform()->GetChild(1)->gameObject());
    // Taken after the whole tree was built, so it shows whether a failed copy left an object
    // behind.
    const int rootsBefore = driver.scene().rootCount();
    // The second attempt must give the very same line, so an earlier failure neither silences nor
    // changes the report.
    for (int attempt = 0; attempt < 2; ++attempt) {
        lines.clear();
        EXPECT_EQ(Instantiate(*cell, nullptr), nullptr);
        // The whole log is compared, so exactly one line may appear. It names the part's place in
        // the file, '0', and then the object's path inside the part, which is empty for its root.
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "test.json '0', object '' 'Cell', component TestWidget, field "
                             "\"target\": no object at path \"1\""}));
    }
    EXPECT_EQ(driver.scene().rootCount(), rootsBefore);
}

TEST_F(ResourcesTest, BadTemplatesFailWithTheFileAndThePlaceAndBuildNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each case holds one mistake and a piece of the message it must give: broken JSON, unknown
    // types, keys and methods, wrong value types, and references without a matching object or
    // component.
    const Case cases[] = {
        {R"({"name": "A", "children": [)", "not valid JSON"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "object '0' 'B', component 0: unknown component type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "TestWidget", "colour": 1}]})",
         "unknown field \"colour\""},
        {R"({"name": "A", "components": [{"type": "TestWidget", "count": "x"}]})",
         "field \"count\": expected a whole number"},
        {R"({"name": "A", "components": [{"type": "TestWidget", "target": {"ref": "0.3"}}]})",
         "no object at path \"0.3\""},
        {R"({"name": "A", "components": [{"type": "TestWidget", "onClick":
             [{"ref": "", "component": "TestWidget", "method": "Missing"}]}]})",
         "no bindable method \"Missing\""},
        {R"({"name": "A", "children": [{"name": "B", "position": [1, 2]}]})",
         "object '0' 'B', \"position\": expected 3 numbers"},
        {R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
        {R"({"name": "A", "children": [{"name": "B"}],
             "components": [{"type": "TestWidget", "partner": {"ref": "0"}}]})",
         "component TestWidget, field \"partner\": no component of the wanted type on the "
         "referenced object"},
        {R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "TestWidget",
             "onClick": [{"ref": "0", "component": "TestWidget", "method": "Clicked"}]}]})",
         "field \"onClick\": no component TestWidget on the referenced object"},
    };
    // Parsing checks references as well, so this confirms that the checking leaves no root objects
    // in the scene.
    const int rootsBefore = driver.scene().rootCount();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.json, &error)) << c.json;
        // Both the file's name and the place have to be in the message, or the mistake is hard to
        // find among many templates.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(driver.scene().rootCount(), rootsBefore);
}

TEST_F(ResourcesTest, LoadReadsFromTheResourcesFolderAndLogsFailures) {
    // The seed and the fixture's address make the folder's name differ between runs and between
    // tests.
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("casino-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir / "Area/Templates");
    std::ofstream(dir / "Area/Templates/Panel.json") << kPanel;
    Resources::SetRoot(dir);
    // Templates loaded earlier under another root must not answer for this one.
    Resources::ClearCache();
    auto tpl = Resources::Load("Area/Templates/Panel");
    ASSERT_TRUE(tpl);
    // Compares the shared pointers: the second call must return the same template object, not an
    // equal one parsed anew.
    EXPECT_EQ(Resources::Load("Area/Templates/Panel"), tpl) << "kept once loaded";

    lines.clear();
    EXPECT_FALSE(Resources::Load("Area/Templates/Missing"));
    // Stops the test when nothing was logged, since the next line reads the first entry.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Resource Manager load object fail. Path: Area/Templates/Missing");
    Resources::SetRoot({});
    // The cached template belongs to a folder that is about to be removed, so later loads must not
    // get it.
    Resources::ClearCache();
    std::filesystem::remove_all(dir);
}

// Gives each test an empty data folder. Preferences are reached through static calls and keep
// their values between tests, so the fixture reloads them after each change of the folder's
// content and again at the end.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("casino-prefs-" + std::to_string(reinterpret_cast<uintptr_t>(this)) +
               std::to_string(::getpid()));
        // Clears what an earlier run under the same name may have left, so each test starts
        // without a store.
        std::filesystem::remove_all(dir);
        SetDataFolder(dir);
        Preferences::Reload();
        old = log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    void TearDown() override {
        log::SetSink(std::move(old));
        Preferences::Reload();
        SetDataFolder({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<std::string> lines;
    log::Sink old;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAndSurviveARestart) {
    Preferences::SetInt("sound", 1);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("user_name", "Nguyễn Văn A");
    // Drops the values held in memory, so the checks below read what was really written to the
    // file.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("sound"), 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("user_name"), "Nguyễn Văn A");
    EXPECT_EQ(Preferences::GetInt("user_name", 9), 9) << "another type reads as the default";
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    EXPECT_TRUE(Preferences::HasKey("sound"));
    Preferences::DeleteKey("sound");
    // Reloading again shows that the deletion reached the file too and not just the memory.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("sound"));
    EXPECT_EQ(Preferences::GetInt("sound", 1), 1);
}

TEST_F(PreferencesTest, AWriteLeavesNoTemporaryAndALeftoverTemporaryIsIgnored) {
    Preferences::SetInt("music", 1);
    // A crash between write and rename leaves only a temporary beside the store.
    std::ofstream(dir / "preferences.json.tmp999") << "{\"music\": {\"int\"";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("music"), 1);
    int files = 0;
    // Names that begin like a temporary add nothing, so the one file counted is the store itself,
    // whether or not the leftover is still there.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().filename().string().starts_with("preferences.json.tmp") ? 0 : 1;
    EXPECT_EQ(files, 1);
}

TEST_F(PreferencesTest, CorruptStoreIsMovedAsideAndAFreshOneStarts) {
    // SetUp removed the folder, and the stores here are written directly, without a Set call
    // before them.
    std::filesystem::create_directories(dir);
    // A text that breaks off, valid JSON that is not an object, and an entry whose value has the
    // wrong type.
    for (const char* body : {"{\"sound\": ", "[1, 2]", "{\"sound\": {\"int\": \"x\"}}"}) {
        std::ofstream(dir / "preferences.json") << body;
        Preferences::Reload();
        // Cleared after the reload, so the single line below has to come from GetInt: the file is
        // read on first use.
        lines.clear();
        EXPECT_EQ(Preferences::GetInt("sound", 3), 3) << body;
        ASSERT_EQ(lines.size(), 1u) << body;
        EXPECT_NE(lines[0].find("moved to"), std::string::npos);
        // Writing after the corrupt store was moved aside must work as on a first start, and the
        // value must survive a reload.
        Preferences::SetInt("sound", 0);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("sound", 3), 0);
    }
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
    // One file for each round: a store moved aside later gets its own name and does not replace an
    // earlier one.
    EXPECT_EQ(aside, 3);
}

// A store that is not a small regular file (a FIFO no one writes, a link to an endless
// device, a directory, a huge file) is neither waited on nor read: it reads as empty at
// once, is said and moved aside, and the next value lands in a fresh file.
TEST_F(PreferencesTest, OnlyASmallRegularFileIsRead) {
    // make puts the unsuitable item where the store belongs, and said is the reason the log line
    // must give.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"endless device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"directory", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "not a regular file"},
        {"huge file",
         [](const std::filesystem::path& f) {
             // 2 << 20 is 2097152 spaces after valid JSON that holds "sound" as 1. Reading the
             // file would give 1, so the default of 3 proves that it was refused for its size
             // alone.
             std::ofstream(f) << "{\"sound\": {\"int\": 1}}" << std::string(2 << 20, ' ');
         },
         "too large"},
    };
    for (const auto& c : cases) {
        // The round before left a good store here, and the makers need the name to be free. For a
        // link, remove_all takes away the link and not what it points to.
        std::filesystem::remove_all(Preferences::File());
        c.make(Preferences::File());
        Preferences::Reload();
        lines.clear();
        EXPECT_EQ(Preferences::GetInt("sound", 3), 3) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("moved to"), std::string::npos) << lines[0];
        Preferences::SetInt("sound", 0);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("sound", 3), 0) << c.name;
        // symlink_status looks at the entry itself, so a link to a regular file would not pass.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(Preferences::File())))
            << c.name;
    }
}

// A write killed before its rename leaves a temporary named for its process. The next
// start removes those of processes that are gone and keeps one that another running
// instance may be writing now.
TEST_F(PreferencesTest, TemporariesOfAKilledWriteAreRemovedAtStart) {
    Preferences::SetInt("music", 1);
    // The largest 32-bit process id, above any that Linux hands out, so it stands for a process
    // that is gone.
    const std::filesystem::path dead = Preferences::File().string() + ".tmp2147483647";
    // The parent process runs as long as this test does, so its id stands for another living
    // instance.
    const std::filesystem::path live =
        Preferences::File().string() + ".tmp" + std::to_string(::getppid());
    const std::filesystem::path other = dir / "credentials.bin.tmp2147483647";  // not the store's
    // The unfinished JSON would be reported as corrupt if one of these files were taken for the
    // store.
    for (const auto& f : {dead, live, other}) std::ofstream(f) << "{\"music\": {\"int\"";
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("music"), 1);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    // The message is only built when the check fails, which means the list has a first line to
    // show.
    EXPECT_TRUE(lines.empty()) << lines.front();
}
