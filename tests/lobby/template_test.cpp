// The lobby screen's template as the lobby code uses it: every child that the code
// reaches by position carries what the code reads or binds, the buttons take a tap
// where they stand, the room list scrolls under its slider, and the boards start closed
// and open and close without letting taps through to the lobby beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/BoardButtonController.h"
#include "core/FadeAlpha.h"
#include "core/SceneObjectManager.h"
#include "core/UtilsFunction.h"
#include "games/TableGames.h"
#include "minigames/MiniGames.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/TouchArea.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using testing_support::Click;
using testing_support::ClickAt;

namespace {

// What a child must carry. A bound button's click is set by code, so no close behaviour
// may sit on it: its start would take the click over.
enum : unsigned {
    // No bit is set, so such a child only has to exist and be active.
    kObject = 0,
    kLabel = 1u << 0,
    kSprite = 1u << 1,
    kTexture = 1u << 2,
    kTouch = 1u << 3,
    kGrid = 1u << 4,
    kSlider = 1u << 5,
    kInput = 1u << 6,
    // Has an effect only together with kInput, as the input type is looked at for inputs alone.
    kPassword = 1u << 7,
    // A closer must also have a touch area, even where kTouch is not given.
    kCloser = 1u << 8,
    // Asks for something to be absent: the object must have no BoardButtonController.
    kBound = 1u << 9,
    kHidden = 1u << 10,  // starts inactive
    kButton = kTouch | kBound,
};

// A path is a chain of child positions counted from the screen's root, so "0.0.2" is the third
// child of the first child of the first child. Inserting or moving a sibling in the template
// shifts every path behind it.
struct Child {
    const char* path;
    // Bits left out are not checked, with two exceptions: without kHidden the child must be
    // active, and an input without kPassword must not be a password field.
    unsigned needs;
};

const Child kChildren[] = {
    // Top bar.
    {"0.0.0", kButton},
    {"0.0.0.0.0", kTexture},
    {"0.0.1", kLabel},
    {"0.0.2", kLabel | kButton},
    {"0.0.3", kLabel | kButton},
    {"0.0.4", kLabel},
    {"0.0.5", kButton | kHidden},
    {"0.1.0", kButton},
    {"0.1.1", kButton},
    {"0.1.2", kButton},
    {"0.1.3", kButton},
    {"0.1.4", kButton | kHidden},
    {"0.1.5", kButton},
    {"0.1.6", kButton},
    {"0.1.7", kButton | kHidden},
    // Game list and room list.
    {"1", kObject},
    {"1.0", kObject},
    {"2", kHidden},
    {"2.0.0", kGrid},
    {"2.0.1", kSprite | kButton | kHidden},
    {"2.0.1.0", kLabel},
    {"2.0.1.1", kLabel},
    {"2.0.1.2", kLabel},
    {"2.0.1.3", kLabel},
    {"2.0.1.4", kSprite},
    {"2.0.1.6.0", kObject},
    {"2.0.1.6.1", kObject},
    {"2.0.2", kSlider},
    {"2.1.0", kButton},
    {"2.2.0", kLabel},
    {"3.0", kButton},
    {"3.1", kButton},
    {"3.2", kButton},
    // Settings board: its switches and their sprites.
    {"4.0.0", kButton},
    {"4.0.0.0", kSprite},
    {"4.0.1", kButton},
    {"4.0.1.0", kSprite},
    // Terms board.
    {"4.1.0.0.0", kLabel | kTouch},
    {"4.1.1", kCloser},
    // Invitation.
    {"4.2.0", kButton},
    {"4.2.1", kLabel},
    {"4.2.2", kCloser},
    // Store.
    {"4.3.0.0", kObject},
    // Mail.
    {"4.4.0", kButton},
    {"4.4.0.0", kSprite},
    {"4.4.1", kButton},
    {"4.4.1.0", kSprite | kHidden},
    {"4.4.2.0", kObject},
    {"4.4.2.0.0", kGrid},
    {"4.4.2.0.1", kButton | kHidden},
    {"4.4.2.1", kHidden},
    {"4.4.2.1.0", kGrid},
    {"4.4.2.1.1", kButton | kHidden},
    {"4.4.2.2", kLabel | kHidden},
    {"4.4.2.2.0", kButton},
    // Gift code and speaker.
    {"4.5.0", kCloser},
    {"4.5.1", kInput},
    {"4.5.2", kButton},
    {"4.6.0", kCloser},
    {"4.6.1", kInput},
    {"4.6.2", kButton},
    {"4.6.3", kLabel},
    // Announcements: the lobby binds both buttons itself.
    {"4.7.0", kLabel},
    {"4.7.1", kLabel},
    {"4.7.2", kButton},
    {"4.7.3", kButton},
    // Nickname.
    {"4.8.0.0", kInput},
    {"4.8.0.1", kButton},
    // Card exchange.
    {"4.9.0", kButton},
    {"4.9.0.0", kLabel},
    {"4.9.0.1", kHidden},
    {"4.9.1", kButton},
    {"4.9.1.0", kLabel},
    {"4.9.1.1", kHidden},
    {"4.9.2", kLabel},
    {"4.9.2.0", kSprite},
    {"4.9.3", kButton},
    {"4.9.4", kCloser},
    // Profile.
    {"4.10.0.0", kTexture},
    {"4.10.1", kLabel},
    {"4.10.2", kLabel},
    {"4.10.3", kLabel},
    {"4.10.4.0", kObject},
    {"4.10.4.1.0", kObject},
    {"4.10.4.2", kHidden},
    {"4.10.4.2.0", kSprite},
    {"4.10.4.2.1", kLabel},
    {"4.10.4.2.1.0", kSprite},
    {"4.10.4.2.2", kLabel},
    {"4.10.4.2.3", kLabel},
    {"4.10.4.2.4", kLabel},
    {"4.10.5", kButton},
    {"4.10.6", kCloser},
    // Change password.
    {"4.11.0", kCloser},
    {"4.11.1", kButton},
    {"4.11.2", kInput | kPassword},
    {"4.11.3", kInput | kPassword},
    {"4.11.4", kInput | kPassword},
    // Richest players.
    {"5.0.0.0", kGrid},
    {"5.0.0.1", kHidden},
    {"5.0.0.1.0.0", kLabel | kHidden},
    {"5.0.0.1.0.1", kLabel | kHidden},
    {"5.0.0.1.1", kTexture},
    {"5.0.0.1.2", kLabel},
    {"5.0.0.1.3", kLabel},
};

// Each board, its close button (none where the lobby binds the closing itself), the
// buttons on it, and the lists on it that open over it (every child of one is tapped).
struct BoardCase {
    const char* board;
    // With null the test fades the board out itself instead of tapping.
    const char* closer;
    // Tapped in this order, so a button that opens something over its neighbours has to come after
    // them.
    std::vector<const char*> buttons;
    // Each list is switched on by the test before its children are tapped, whether or not a button
    // tap has opened it already.
    std::vector<const char*> lists;
};

const BoardCase kBoards[] = {
    {"4.0", "4.0.2", {"4.0.0", "4.0.1"}, {}},
    {"4.1", "4.1.1", {}, {}},
    {"4.2", "4.2.2", {"4.2.0"}, {}},
    {"4.3", "4.3.1", {}, {"4.3.0.0"}},
    {"4.4", "4.4.3", {"4.4.0", "4.4.1"}, {"4.4.2.2"}},
    {"4.5", "4.5.0", {"4.5.1", "4.5.2"}, {}},
    {"4.6", "4.6.0", {"4.6.1", "4.6.2"}, {}},
    {"4.7", nullptr, {"4.7.2", "4.7.3"}, {}},
    {"4.8", "4.8.1", {"4.8.0.0", "4.8.0.1"}, {}},
    {"4.9", "4.9.4", {"4.9.0", "4.9.1", "4.9.3"}, {"4.9.0.1", "4.9.1.1"}},
    {"4.10", "4.10.6", {"4.10.5"}, {}},
    {"4.11", "4.11.0", {"4.11.1", "4.11.2", "4.11.3", "4.11.4"}, {}},
    // Their selectors last: an open list covers what stands below it.
    {"4.12",
     "4.12.1",
     {"4.12.4", "4.12.5", "4.12.6", "4.12.2", "4.12.3"},
     {"4.12.2.1", "4.12.3.1"}},
    {"4.13", "4.13.1", {"4.13.3", "4.13.4", "4.13.5", "4.13.6", "4.13.2"}, {"4.13.2.1"}},
};

// The object counts as being under itself. A null object, as when a tap hits nothing, is under no
// ancestor, so the check that a closed board takes no tap also passes when nothing at all was hit.
bool IsUnder(const GameObject* object, const GameObject* ancestor) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The centre of the touch area may differ from the object's own position, so taps are aimed by the
// area. Without an object or an area the result is the zero point.
Vector2 TouchCentre(const GameObject* object) {
    const auto* area = object ? object->GetComponent<platform::ui::TouchArea>() : nullptr;
    return area ? area->WorldCenter() : Vector2{};
}

// The names come in child order, which lets a comparison catch a swapped pair as well as a missing
// or extra child. A null parent gives an empty list.
std::vector<std::string> ChildNames(const GameObject* parent) {
    std::vector<std::string> names;
    const Transform* t = parent ? parent->transform() : nullptr;
    for (int i = 0; t && i < t->childCount(); ++i)
        names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
}

class LobbyTemplate : public ::testing::Test {
  protected:
    void SetUp() override {
        // The input state is static and would otherwise carry over from the test before.
        platform::ui::Input::Reset();
        client.Frame();
        const auto source = platform::Resources::Load("Lobby/Templates/LobbyPanel");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // screen without checking it again.
        ASSERT_TRUE(source) << "the template does not load";
        screen = platform::Instantiate(*source, SceneObjectManager::Instance().UIPanelTransform());
        ASSERT_NE(screen, nullptr);
        // The new components get a frame before a test looks at them or taps them.
        client.Frame();
    }

    // Paths are taken from the screen's root; the callers check for null where a missing child has
    // to be reported.
    GameObject* At(const std::string& path) const { return testing_support::At(screen, path); }
    static float Alpha(const GameObject* board) {
        return UtilsFunction::Instance().GetAlphaByTranfrom(board->transform());
    }
    // Every child of the object is tapped where it stands.
    void TapChildren(const char* path) {
        GameObject* parent = At(path);
        // A failed assertion leaves only this helper; the calling test goes on with its next step.
        ASSERT_NE(parent, nullptr) << path;
        const Transform* t = parent->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject* child = t->GetChild(i)->gameObject();
            // A pick may close its list: each child is tapped on the open list.
            parent->SetActive(true);
            // The frame lets the reopened list settle before the tap, since the previous pick may
            // have closed it.
            client.Frame();
            // Children without a touch area, such as plain decoration, are passed over and not
            // counted as faults.
            if (child->GetComponent<platform::ui::TouchArea>()) {
                EXPECT_TRUE(Click(child)) << path << " child " << child->name();
            }
        }
    }

    testing_support::TestClient client;
    GameObject* screen = nullptr;
};

TEST_F(LobbyTemplate, EveryChildTheLobbyReachesCarriesWhatTheCodeUses) {
    using namespace platform::ui;
    for (const Child& c : kChildren) {
        SCOPED_TRACE(c.path);
        GameObject* o = At(c.path);
        ASSERT_NE(o, nullptr) << "missing";
        // Checked for every child in both directions: one that should start hidden and is active
        // fails just as the reverse does.
        EXPECT_EQ(o->activeSelf(), (c.needs & kHidden) == 0);
        // The check applies when the child has at least one of the bits in need; otherwise the
        // result is ignored.
        const auto expect = [&](unsigned need, bool has, const char* fault) {
            if (c.needs & need) {
                EXPECT_TRUE(has) << fault;
            }
        };
        expect(kLabel, o->GetComponent<Label>() != nullptr, "no label");
        expect(kSprite, o->GetComponent<Sprite>() != nullptr, "no sprite");
        expect(kTexture, o->GetComponent<Texture>() != nullptr, "no texture");
        // Either bit is enough here, so "4.1.1", listed with kCloser alone, still has to be
        // touchable.
        expect(kTouch | kCloser, o->GetComponent<TouchArea>() != nullptr, "untouchable");
        expect(kGrid, o->GetComponent<Grid>() != nullptr, "no grid");
        expect(kSlider, o->GetComponent<Slider>() != nullptr, "no slider");
        expect(kCloser, o->GetComponent<BoardButtonController>() != nullptr, "no close behaviour");
        // The condition is turned round: a bound button passes when the behaviour is missing.
        expect(kBound, o->GetComponent<BoardButtonController>() == nullptr,
               "a close behaviour would take the click from the code's handler");
        if (c.needs & kInput) {
            const auto* input = o->GetComponent<TextInput>();
            // A missing input ends the whole test, as the next line reads through the pointer; the
            // children after it are then not looked at.
            ASSERT_NE(input, nullptr) << "no text input";
            // Works both ways: "4.11.2" must hide what is typed and "4.5.1" must not.
            EXPECT_EQ(input->inputType == InputType::Password, (c.needs & kPassword) != 0);
        }
    }
}

// Code tells these items apart by object name, so a renamed or reordered child would open or stand
// for something else even if it looked right.
TEST_F(LobbyTemplate, ItemsAreNamedByWhatTheyOpenOrStandFor) {
    struct Named {
        const char* parent;
        std::vector<std::string> names;
    };
    const Named lists[] = {
        {"1.0",
         {"TLMN", "TLDL", "SAM", "BA_CAY", "POKER", "XOC_DIA", "TAI_XIU", "BAU_CUA", "MINI_POKER",
          "SLOT", "VQMM"}},
        {"4.3.0.0", {"gold1", "gold2", "gold3", "gold4", "gold5"}},
        {"4.9.0.1", {"mobi", "vina", "vitettel"}},
        {"4.9.1.1", {"20K", "50K", "100K", "200K", "500K"}},
    };
    for (const Named& list : lists) {
        SCOPED_TRACE(list.parent);
        // Order and count are compared too, so an extra child fails although each expected name is
        // there.
        EXPECT_EQ(ChildNames(At(list.parent)), list.names);
        for (size_t i = 0; i < list.names.size(); ++i) {
            GameObject* item = At(std::string(list.parent) + "." + std::to_string(i));
            ASSERT_NE(item, nullptr);
            EXPECT_NE(item->GetComponent<platform::ui::TouchArea>(), nullptr) << list.names[i];
            // As with the bound buttons, a close behaviour on an item would take its click.
            EXPECT_EQ(item->GetComponent<BoardButtonController>(), nullptr) << list.names[i];
        }
    }
    // A pack row's gold, price and bonus labels.
    for (int row = 0; row < 5; ++row)
        for (int label = 0; label < 3; ++label) {
            // Row 4 with label 2 gives "4.3.0.0.4.2", the bonus label of the last pack.
            const std::string path = "4.3.0.0." + std::to_string(row) + "." + std::to_string(label);
            GameObject* o = At(path);
            EXPECT_TRUE(o && o->GetComponent<platform::ui::Label>()) << path << " is no label";
        }
}

TEST_F(LobbyTemplate, EveryGameTileIsAGameOfTheListsAndEveryGamePlayedHereHasATile) {
    const std::vector<std::string> tiles = ChildNames(At("1.0"));
    // The tile names are collected once, and both directions of the comparison below use them.
    const auto hasTile = [&](const char* tile) {
        return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
    };
    // From tiles to games: a tile must belong to one of the two lists. "VQMM" is in neither and is
    // allowed by name.
    for (const std::string& tile : tiles)
        EXPECT_TRUE(TableGameOfTile(tile) || MiniGameOfTile(tile) || tile == "VQMM") << tile;
    // An equality and not a mere presence check: a table game without a table here must have no
    // tile, just as one with a table must have one.
    for (const TableGame& game : TableGames())
        EXPECT_EQ(hasTile(game.tile), game.HasTable()) << game.tile;
    // Mini games have no such exception, so each entry needs its tile.
    for (const MiniGameEntry& game : MiniGames()) EXPECT_TRUE(hasTile(game.tile)) << game.tile;
}

TEST_F(LobbyTemplate, TheGameListButtonsTakeATapWhereTheyStand) {
    // The services the server may open, shown as the lobby shows them.
    for (const char* path : {"0.0.5", "0.1.4", "0.1.7"}) At(path)->SetActive(true);
    // The three entries just switched on start inactive in the template and need a frame before
    // they can be tapped.
    client.Frame();
    // Click aims at where the button stands and fails if something else lies over it, so this also
    // finds buttons that overlap.
    for (const char* path : {"0.0.0", "0.0.2", "0.0.3", "0.0.5", "0.1.0", "0.1.1", "0.1.2", "0.1.3",
                             "0.1.4", "0.1.5", "0.1.6", "0.1.7", "3.0", "3.1", "3.2"})
        EXPECT_TRUE(Click(At(path))) << path << " is covered or untouchable";
    TapChildren("1.0");
}

TEST_F(LobbyTemplate, RoomRowsTakeATapAndScrollUnderTheSlider) {
    // The room list takes the place of the game list, so the one is switched off before the other
    // is shown.
    At("1")->SetActive(false);
    At("2")->SetActive(true);
    // Rows as the lobby makes them: clones of the hidden template beside the grid, then
    // added to the grid and shown.
    GameObject* rowTemplate = At("2.0.1");
    auto* grid = At("2.0.0")->GetComponent<platform::ui::Grid>();
    ASSERT_NE(grid, nullptr);
    std::vector<GameObject*> rows;
    // Twelve rows are more than the list can show at once, which the clipping and scrolling checks
    // below depend on.
    for (int i = 0; i < 12; ++i) {
        GameObject* row = platform::Instantiate(*rowTemplate, rowTemplate->transform()->parent());
        ASSERT_NE(row, nullptr);
        grid->AddChild(row->transform());
        // A clone starts inactive like its template and has to be switched on by itself.
        row->SetActive(true);
        rows.push_back(row);
    }
    // The rows are tapped only after a frame in which the grid can place them.
    client.Frame();

    EXPECT_TRUE(Click(rows[0]));
    EXPECT_TRUE(Click(rows[4]));
    // The row exists and is active, so only the clipping can keep the tap from it; rows 0 and 4
    // show that visible ones do take it.
    EXPECT_FALSE(Click(rows[6])) << "a row below the list's lower edge is clipped";
    for (const char* path : {"2.1.0", "3.2"}) EXPECT_TRUE(Click(At(path))) << path;

    // The occupancy bar grows from its left end.
    GameObject* bar = testing_support::At(rows[0], "4");
    const auto* sprite = bar->GetComponent<platform::ui::Sprite>();
    const auto leftEnd = [&] {
        // The left edge of the sprite's rectangle is turned into a world position, which takes in
        // the bar's scale.
        return bar->transform()->TransformPoint({sprite->LocalRect().x, 0, 0}).x;
    };
    const float fullLeft = leftEnd();
    bar->transform()->localScale = {0.75f, 1, 1};
    // Holds only if the sprite is anchored at its left edge. There the local x is 0, and 0 times
    // 0.75 is still 0; a centred bar 100 wide would move its left end from -50 to -37.5.
    EXPECT_FLOAT_EQ(leftEnd(), fullLeft);

    // A drag scrolls the rows and the slider follows; the slider at 0, as the lobby sets
    // it after a fill, brings the first row back to where it started.
    const float top = rows[0]->transform()->position().y;
    // The drag starts on the second row and goes up by 200, and the first row must have moved the
    // same distance.
    EXPECT_TRUE(testing_support::Drag(rows[1], {0, 200}));
    client.Frame();
    EXPECT_NEAR(rows[0]->transform()->position().y, top + 200, 1);
    auto* slider = At("2.0.2")->GetComponent<platform::ui::Slider>();
    // The slider has to move away from 0 here, or setting it to 0 below would prove nothing.
    EXPECT_GT(slider->value(), 0.2f);
    slider->SetValue(0);
    // Setting the value must move the rows too, so the link between list and slider works in both
    // directions.
    EXPECT_NEAR(rows[0]->transform()->position().y, top, 0.5);
}

TEST_F(LobbyTemplate, BoardsStartClosedAndOpenOverTheLobbyUntilClosed) {
    // The back button serves as the probe for what lies beneath: its place is taken once, while
    // all boards are closed, and tapped again for each board in both states.
    const Vector2 backButton = TouchCentre(At("3.2"));
    // All boards share one screen, so a board left open would also spoil the checks of those after
    // it.
    for (const BoardCase& c : kBoards) {
        SCOPED_TRACE(c.board);
        GameObject* board = At(c.board);
        ASSERT_NE(board, nullptr);
        // Run before opening and again after closing, so a board that closes only by sight and
        // goes on taking taps is caught.
        const auto closedAndOutOfTheWay = [&] {
            // A closed board stays active and is only faded to alpha 0, so being inactive cannot
            // be what lets the taps pass.
            EXPECT_TRUE(board->activeInHierarchy());
            EXPECT_FLOAT_EQ(Alpha(board), 0);
            EXPECT_FALSE(IsUnder(ClickAt({0, 0}), board)) << "a closed board takes a tap";
            // The tap must land on the back button itself, not merely miss the board.
            EXPECT_EQ(ClickAt(backButton), At("3.2"));
        };
        closedAndOutOfTheWay();

        FadeAlpha(board, 1);
        // The fade runs over time, so the clock is moved far enough for it to end before the alpha
        // is read.
        client.Advance(0.3);
        EXPECT_FLOAT_EQ(Alpha(board), 1);
        EXPECT_TRUE(IsUnder(ClickAt(backButton), board)) << "a tap went through the open board";
        // The buttons come before the lists, because a list opened over the board could cover
        // them.
        for (const char* path : c.buttons) EXPECT_TRUE(Click(At(path))) << path;
        for (const char* path : c.lists) {
            At(path)->SetActive(true);
            client.Frame();
            TapChildren(path);
        }

        // The tap on the close button must start the fade by itself; only the board without one,
        // "4.7", is faded from here.
        if (c.closer) {
            EXPECT_TRUE(Click(At(c.closer))) << "close button";
        } else {
            FadeAlpha(board, 0);
        }
        client.Advance(0.3);
        closedAndOutOfTheWay();
    }
}

TEST_F(LobbyTemplate, ItsPanelsStayBelowTheWaitMaskTheDialogsAndTheToast) {
    // Starts at the largest int so that the first depth found replaces it.
    int lowestAbove = INT_MAX;
    for (const char* path : {"Loading/Templates/LoadingMask", "Dialog/Templates/DisconnectDialog",
                             "Dialog/Templates/DialogToast"}) {
        // The depths are read from the stored template, so none of these three has to be put on
        // the screen.
        const auto source = platform::Resources::Load(path);
        ASSERT_TRUE(source) << path;
        // Only the components of the template's root are read; panels deeper inside do not count
        // towards the limit.
        for (const auto& component : source->Tree().at("components"))
            if (component.at("type") == "Panel")
                lowestAbove = std::min(lowestAbove, component.at("depth").get<int>());
    }
    // If no panel was found the limit would still be INT_MAX and nearly any depth would pass
    // below, so the test stops here.
    ASSERT_LT(lowestAbove, INT_MAX);
    // A std::function, because the lambda calls itself by name for the children.
    std::function<void(const Transform*)> check = [&](const Transform* t) {
        if (const auto* panel = t->gameObject()->GetComponent<platform::ui::Panel>()) {
            // Strictly lower: an equal depth would leave the order of the two panels open.
            EXPECT_LT(panel->depth, lowestAbove) << t->gameObject()->name();
        }
        // The walk does not ask whether a child is active, so panels that start hidden are checked
        // as well.
        for (int i = 0; i < t->childCount(); ++i) check(t->GetChild(i));
    };
    check(screen->transform());
}

}  // namespace
