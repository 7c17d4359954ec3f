// The shared table template as the table code reaches it: every path constant of the
// tables and of the kit's widgets names the object it means (its name and what it
// carries), each game's own part is stored hidden until that game shows it, and the
// seat anchors of each game are named by their seats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/sam/SamController.h"
#include "games/xocdia/XocDiaController.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "table/AmountSlider.h"
#include "table/PotBetController.h"
#include "table/TableController.h"
#include "tests/table/PanelFixture.h"

using platform::GameObject;
using table_test::PanelFixture;
using TC = TableController;

namespace {

// Flags one row can combine in a single unsigned value. Each named property has its own bit, so
// kButton is 2 | 4 = 6 and a hidden button is 6 | 128 = 134. kObject is 0, so such a row asks only
// that the path exists, that the name matches and that the object is stored active.
enum : unsigned {
    kObject = 0,
    kLabel = 1u << 0,
    kSprite = 1u << 1,
    kTouch = 1u << 2,
    kSlider = 1u << 3,
    kPot = 1u << 4,
    kAnimator = 1u << 5,
    kFill = 1u << 6,    // a filled sprite
    kHidden = 1u << 7,  // stored inactive
    // Two bits rather than one of its own, so a row with kButton is tested for its sprite and its
    // touch area separately and the failure says which of the two is absent.
    kButton = kSprite | kTouch,
};

// One expectation about one object. The rows are plain data, so covering another path means adding
// a row and leaving the test body alone.
struct Child {
    // Child indices from the root, joined by dots. This is an owning string because many paths are
    // put together at run time, while the names are literals.
    std::string path;
    // Null where the name is not compared, as for the coins and the chip buttons. Such an object
    // is still checked for its place, its components and its active state.
    const char* name;
    unsigned needs;
};

// Puts a path that is relative to a part behind the path of that part, so a base of "4.3" and a
// rest of "0" give "4.3.0". The result owns its text, so callers may pass the c_str() of a
// temporary.
std::string Join(const char* base, const char* rest) {
    return std::string(base) + "." + rest;
}

// Builds the full list in two stages: fixed rows first, then rows for repeated parts, made in
// loops from their index. Order matters only when a path is missing, because the test stops at
// that row and does not reach the ones after it.
std::vector<Child> Children() {
    // Some parts are listed through more than one constant on purpose. The slider of the raise
    // board is reached by kRaiseSlider and by kRaiseBoard joined with AmountSlider::kSlider, and
    // both must lead to an object called "Slider". Moving the part while updating one constant
    // makes the other row fail.
    std::vector<Child> c = {
        // Shared by every table.
        {TC::kSettingButton, "BtSetting", kButton},
        {TC::kBackButton, "BtBack", kButton},
        {TC::kTitle, "Title", kLabel},
        {TC::kGameName, "GameName", kLabel},
        {TC::kStartButton, "BtStart", kButton | kHidden},
        {TC::kCardLayer, "CardLayer", kObject},
        {TC::kPassButton, "BtBoLuot", kButton | kHidden},
        {TC::kPlayButton, "BtDanh", kButton | kHidden},
        {TC::kNoMoveHint, "NoMoveHint", kLabel | kHidden},
        {TC::kCountdown, "Countdown", kHidden},
        {TC::kCountdownLabel, "Number", kLabel},
        {TC::kRuleButton, "BtRule", kButton},
        {TC::kChatButton, "BtChat", kButton},
        {TC::kChatBadge, "Badge", kSprite | kHidden},
        {TC::kChatBadgeLabel, "Count", kLabel},
        {TC::kChatPanel, "ChatPanel", kHidden},
        {TC::kChatBox, "Input", kTouch},
        {TC::kChatClose, "BtClose", kButton},
        {TC::kAnchorGroups, "Seats", kObject},
        {TC::kSeatTemplate, "SeatTemplate", kHidden},
        {TC::kResultBoard, "ResultBoard", kSprite},
        {TC::kResultBoardBehaviour, "BtClose", kButton},
        {TC::kResultGrid, "Grid", kObject},
        {TC::kResultRowTemplate, "Row", kSprite | kHidden},
        {TC::kSettingBoard, "SettingBoard", kSprite},
        {TC::kProfileBoard, "ProfileBoard", kSprite},
        {TC::kRuleBoard, "RuleBoard", kSprite},
        {TC::kRulePages, "Pages", kObject},
        {TC::kInviteBoard, "InviteBoard", kSprite},
        {TC::kInviteGrid, "Grid", kObject},
        {TC::kInviteRowTemplate, "Row", kSprite | kHidden},
        {"4.3.0.3", "BaCay", kLabel | kHidden},
        {"4.3.0.4", "Poker", kLabel | kHidden},
        {"4.3.0.5", "XocDia", kLabel | kHidden},
        // The seat widget's parts.
        {"3.0.0", "Nick", kLabel},
        {"3.1", "Money", kLabel},
        {"3.2.0", "Picture", kObject},
        {"3.2.0.0", "Host", kSprite | kHidden},
        {"3.4", "TurnSlider", kSlider | kHidden},
        {"3.5.1.0", "Gain", kLabel | kHidden},
        {"3.5.1.1", "Loss", kLabel | kHidden},
        {"3.5.4.0", "Action", kSprite | kHidden},
        {"3.5.5.0", "Text", kLabel},
        {"3.7", "Emotions", kObject},
        // Sâm's ring, shared with Ba Cây's two bars and their caption.
        {SamController::kHuySamButton, "BtHuySam", kButton | kHidden},
        {SamController::kBaoSamButton, "BtBaoSam", kButton | kHidden},
        {SamController::kSamRing, "DeclareRing", kHidden},
        {SamController::kSamRingFill, "Ring", kFill},
        {BaCayController::kBar, "DeclareRing", kHidden},
        {BaCayController::kBarFill, "Ring", kFill},
        {BaCayController::kBarCaption, "Caption", kLabel},
        // Poker.
        {PokerController::kDealer, "Dealer", kSprite | kHidden},
        {PokerController::kPotParent, "Pots", kObject},
        {PokerController::kPotTemplate, "PotPoker", kPot | kLabel | kHidden},
        {PokerController::kRaiseBoard, "RaiseBoard", kSprite | kHidden},
        {PokerController::kRaiseSlider, "Slider", kSlider | kTouch},
        {PokerController::kRaiseLabel, "Label", kLabel},
        {Join(PokerController::kRaiseBoard, AmountSlider::kSlider), "Slider", kSlider},
        {Join(PokerController::kRaiseBoard, AmountSlider::kLabel), "Label", kLabel},
        {PokerController::kBtRaise, "BtRaise", kButton | kHidden},
        {PokerController::kBtCall, "BtCall", kButton | kHidden},
        {PokerController::kBtCheck, "BtCheck", kButton | kHidden},
        {PokerController::kBtFold, "BtFold", kButton | kHidden},
        {PokerController::kBtRaiseMin, "BtRaiseMin", kButton | kHidden},
        {Join(PokerController::kBtCall, "0"), "Label", kLabel},
        {Join(PokerController::kBtRaiseMin, "0"), "Label", kLabel},
        {PokerController::kBtCheckCallAny, "BtCheckCallAny", kButton | kHidden},
        {PokerController::kBtCheckCall, "BtCheckCall", kButton | kHidden},
        {PokerController::kBtCheckCheck, "BtCheckCheck", kButton | kHidden},
        {PokerController::kBtCheckFold, "BtCheckFold", kButton | kHidden},
        {PokerController::kHandName, "HandName", kSprite | kHidden},
        {PokerController::kHandNameLabel, "Label", kLabel},
        {PokerController::kWinnerBanner, "Winner", kLabel | kHidden},
        // Ba Cây.
        {BaCayController::kPotParent, "Pots", kObject},
        {BaCayController::kPotTemplate, "PotBaCay", kPot | kLabel | kHidden},
        {BaCayController::kBtBet, "BtBet", kButton | kHidden},
        {BaCayController::kStakeBoard, "StakeBoard", kSprite | kHidden},
        {BaCayController::kStakeSlider, "Slider", kSlider | kTouch},
        {BaCayController::kStakeLabel, "Label", kLabel},
        {Join(BaCayController::kStakeBoard, AmountSlider::kSlider), "Slider", kSlider},
        {Join(BaCayController::kStakeBoard, AmountSlider::kLabel), "Label", kLabel},
        {BaCayController::kBtMoBai, "BtMoBai", kButton | kHidden},
        // Xóc Đĩa.
        {XocDiaController::kBoard, "Board", kHidden},
        {XocDiaController::kBtChan, "BtChan", kButton},
        {XocDiaController::kBtLe, "BtLe", kButton},
        {XocDiaController::kBt0, "Bt0", kButton},
        {XocDiaController::kBt4, "Bt4", kButton},
        {XocDiaController::kBt3, "Bt3", kButton},
        {XocDiaController::kBt1, "Bt1", kButton},
        {XocDiaController::kDia, "Plate", kAnimator},
        {XocDiaController::kCoins, "Coins", kObject},
        {XocDiaController::kTimeCountdownLb, "Countdown", kLabel},
        {XocDiaController::kBtDkCai, "BtDkCai", kButton | kHidden},
        {XocDiaController::kBtHuyDkCai, "BtHuyDkCai", kButton | kHidden},
        {XocDiaController::kChipTemplate, "Chip", kSprite | kHidden},
        {XocDiaController::kButtonBetPanel, "ChipPanel", kHidden},
        {XocDiaController::kHistory, "History", kObject},
    };
    // The pot's parts, on both games' pot templates.
    for (const char* pot : {PokerController::kPotTemplate, BaCayController::kPotTemplate}) {
        // The PotBetController paths are relative to a pot, so the same rows are made for both pot
        // templates. A change to the layout of one template has to be made in the other as well.
        c.push_back({Join(pot, PotBetController::kIcon), "Icon", kSprite | kHidden});
        c.push_back({Join(pot, PotBetController::kStack), "Stack", kObject});
        c.push_back({Join(pot, PotBetController::kFlyingChip), "Chip", kSprite | kHidden});
        // Chip i of the pot lies at "1.i" below it, so chip 2 is at "1.2". All of them are stored
        // hidden. The temporary string behind c_str() lives until the push_back has finished, by
        // which time Join has copied it.
        for (int i = 0; i < PotBetController::kChips; ++i)
            c.push_back(
                {Join(pot, ("1." + std::to_string(i)).c_str()), nullptr, kSprite | kHidden});
    }
    // Each door: its total at child 0 and its win mark at child 2.
    for (const char* door :
         {XocDiaController::kBtChan, XocDiaController::kBtLe, XocDiaController::kBt0,
          XocDiaController::kBt4, XocDiaController::kBt3, XocDiaController::kBt1}) {
        // The six doors must share one inner layout, because these two child indices are applied
        // to each of them. Inserting a child before the win mark would shift it away from index 2.
        c.push_back({Join(door, "0"), "Total", kLabel});
        c.push_back({Join(door, "2"), "Win", kSprite | kHidden});
    }
    // Four coins at indices 0 to 3, stored active, so these rows carry no kHidden.
    for (int k = 0; k < 4; ++k)
        c.push_back({Join(XocDiaController::kCoins, std::to_string(k).c_str()), nullptr, kSprite});
    // The chip buttons, named by index, with the value at 0 and the selected mark at 1.
    for (int k = 0; k < 5; ++k) {
        // A string of its own because three rows start from it: for k = 2 they are the panel's
        // path followed by ".2", ".2.0" and ".2.1".
        const std::string button =
            std::string(XocDiaController::kButtonBetPanel) + "." + std::to_string(k);
        // No kHidden here although the panel around the buttons has it. The active state compared
        // is the object's own, so showing the panel is enough to bring up its buttons.
        c.push_back({button, nullptr, kButton});
        c.push_back({button + ".0", "Value", kLabel});
        c.push_back({button + ".1", "Selected", kSprite | kHidden});
    }
    // Fifteen history slots of four coins each.
    for (int s = 0; s < XocDiaController::kHistorySlots; ++s)
        for (int k = 0; k < 4; ++k)
            c.push_back({std::string(XocDiaController::kHistory) + "." + std::to_string(s) + "." +
                             std::to_string(k),
                         nullptr, kSprite});
    return c;
}

class TableTemplate : public PanelFixture {};

// Walks the list and checks one object per row. Name, component and state mismatches are recorded
// and the walk goes on, so one run can report many wrong rows. A null object or a null component
// that is about to be used ends the test instead.
TEST_F(TableTemplate, EveryPathTheTableCodeUsesNamesWhatItMeans) {
    for (const Child& c : Children()) {
        GameObject* o = P(c.path);
        // An assertion and not an expectation, since the lines below use the pointer. The path is
        // printed because the loop gives no other hint of which row failed.
        ASSERT_NE(o, nullptr) << c.path << " is missing";
        if (c.name) {
            EXPECT_EQ(o->name(), c.name) << c.path;
        }
        // True if any bit of the argument is set in the row. Passing kButton would therefore match
        // a row that has just kSprite, which is why the calls below pass single bits.
        const auto has = [&](unsigned need) { return (c.needs & need) != 0; };
        // Works one way only: a listed component must be there, but one that is present and not
        // listed is no failure. A row marked kLabel says nothing about whether the object also has
        // a sprite. The expectation sits in a lambda, so it cannot end the test.
        const auto carries = [&](unsigned need, bool present, const char* what) {
            if (has(need)) {
                EXPECT_TRUE(present) << c.path << " has no " << what;
            }
        };
        carries(kLabel, o->GetComponent<platform::ui::Label>() != nullptr, "label");
        carries(kSprite, o->GetComponent<platform::ui::Sprite>() != nullptr, "sprite");
        carries(kTouch, o->GetComponent<platform::ui::TouchArea>() != nullptr, "touch area");
        carries(kSlider, o->GetComponent<platform::ui::Slider>() != nullptr, "slider");
        carries(kPot, o->GetComponent<PotBetController>() != nullptr, "pot");
        if (has(kFill)) {
            // Rows with kFill do not set kSprite, so the sprite is looked up and asserted here
            // before its type is read.
            auto* s = o->GetComponent<platform::ui::Sprite>();
            ASSERT_NE(s, nullptr) << c.path;
            EXPECT_EQ(s->type, platform::ui::SpriteType::Filled) << c.path;
        }
        if (has(kAnimator)) {
            auto* a = o->GetComponent<platform::ui::Animator>();
            ASSERT_NE(a, nullptr) << c.path;
            // Both states are looked up by their exact names, so renaming either one in the
            // animator fails here. Further states are allowed.
            for (const char* state : {"XocDiaAnim", "XocDiaMoBat"}) {
                bool found = false;
                for (const auto& s : a->states) found = found || s.name == state;
                EXPECT_TRUE(found) << c.path << " has no state " << state;
            }
        }
        // Unlike the component checks this one works both ways: a row without kHidden fails if its
        // object is stored inactive. With kHidden set, has() is true and the expected state is
        // false.
        EXPECT_EQ(o->activeSelf(), !has(kHidden)) << c.path;
    }
}

TEST_F(TableTemplate, NothingOfTheBettingTablesShowsUntilItsGameShowsIt) {
    // Containers stay active, so a game shows a part by that part alone; everything in
    // them that draws is stored hidden.
    for (const char* group : {"6.0", "6.1", "6.2"}) {
        GameObject* root = P(group);
        ASSERT_NE(root, nullptr);
        // Each widget this call returns is a failure. ADD_FAILURE does not stop the loop, so one
        // run lists the path of every offender in the group.
        for (auto* w : root->GetComponentsInChildren<platform::ui::Widget>())
            ADD_FAILURE() << w->gameObject()->Path() << " is shown at every table";
    }
    // One caption under the shared ring: Sâm's words until Ba Cây writes its own.
    EXPECT_EQ(testing_support::LabelText(P(BaCayController::kBarCaption)), "Báo Sâm");
    EXPECT_EQ(P("0.10.1")->GetComponent<platform::ui::Label>(), nullptr);
}

TEST_F(TableTemplate, EachGamesAnchorsAreNamedByTheirSeats) {
    // The position of an anchor group under "2", with the number of seats checked in it: 4 + 6 + 7
    // + 11 = 28 anchors. A group with more anchors than its count would still pass.
    const struct { int group, seats; } games[] = {{0, 4}, {1, 6}, {2, 7}, {3, 11}};
    for (const auto& g : games)
        for (int seat = 0; seat < g.seats; ++seat) {
            // For group 3 and seat 10 the path is "2.3.10" and the expected name is "10". Child
            // index and name must agree, so reordering the anchors of a group breaks the test even
            // if no anchor is lost.
            GameObject* anchor = P("2." + std::to_string(g.group) + "." + std::to_string(seat));
            ASSERT_NE(anchor, nullptr) << g.group << "." << seat;
            EXPECT_EQ(anchor->name(), std::to_string(seat));
            // An anchor needs a touch area as well as a position.
            EXPECT_NE(anchor->GetComponent<platform::ui::TouchArea>(), nullptr);
        }
}

}  // namespace
