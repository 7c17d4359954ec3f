// What the Ba Cây table shows in its match, as it is drawn: the centre labels over the cards,
// the pots under them, the open button only while it can open, the money changes on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Input.h"
#include "tests/table/BaCayFixture.h"

namespace bacay_test {
namespace {

using platform::Rect;

bool IsUnder(const GameObject* o, const GameObject* root) {
    for (; o != nullptr;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (o == root) return true;
    return false;
}

bool Overlaps(const Rect& a, const Rect& b) {
    const Rect both = testing_support::Overlap(a, b);
    return both.width > 0 && both.height > 0;
}

class BaCayScreen : public BaCayDeal {
  protected:
    std::vector<platform::render::DrawItem> Drawn() {
        return platform::render::DrawList::Collect(client->scene());
    }
    // The paths of what is drawn over the object's widget and overlaps it, among the
    // widgets under `among`.
    std::vector<std::string> DrawnOver(const GameObject* object, const GameObject* among) {
        const auto items = Drawn();
        std::vector<std::string> over;
        bool seen = false;
        const Rect box = testing_support::WorldRect(object);
        for (const auto& item : items) {
            const GameObject* o = item.widget->gameObject();
            if (o == object) {
                seen = true;
                continue;
            }
            if (seen && IsUnder(o, among) && Overlaps(testing_support::WorldRect(o), box))
                over.push_back(o->Path());
        }
        EXPECT_TRUE(seen) << object->Path() << " is not drawn";
        return over;
    }
    static GameObject* Centre(int seat) {
        return BC::ChildOf(bc().Seat(seat)->gameObject(), "5.5.0");
    }
    static GameObject* CardLayer() { return B("0.5"); }
};

// "Sáp", the points and "Cướp chương" lie over the seat's cards and nothing of the cards
// covers them: the other seats' small cards and the own large ones.
TEST_F(BaCayScreen, CentreLabelsAreDrawnOverTheCards) {
    SeatedAt4();
    for (const auto& item : Drawn())
        for (int seat : {1, 3, 4})
            EXPECT_FALSE(IsUnder(item.widget->gameObject(), Centre(seat)))
                << item.widget->gameObject()->Path() << " shows before any label";
    ASSERT_TRUE(Deliver("update_master", With({{"host_id", 1}})));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    ASSERT_TRUE(Deliver("show_cards", ShownHand(3, 4, {1, 14, 27})));
    ASSERT_TRUE(Deliver("show_cards", ShownHand(4, 7, kOwn)));
    client->Advance(0.5);
    struct Case {
        int seat;
        const char* text;
    };
    for (const Case& c : {Case{1, "Cướp chương"}, Case{3, "Sáp"}, Case{4, "7 điểm"}}) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(CentreText(c.seat), c.text);
        const Rect label = testing_support::WorldRect(Centre(c.seat));
        bool onCards = false;
        for (int k = 0; k < 3; ++k)
            onCards |= Overlaps(
                label, testing_support::WorldRect(Card(3 * c.seat + k).m_CardObject.Get()));
        EXPECT_TRUE(onCards);
        EXPECT_EQ(DrawnOver(Centre(c.seat), CardLayer()), std::vector<std::string>{});
    }
}

// The pots lie under every card: the own cards flying past the own pot, the top card
// dragged over it; and no bar covers a pot.
TEST_F(BaCayScreen, PotsLieUnderTheCardsAndClearOfTheBar) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("start_bet_money", StakeTime(1000, 5000, 10000)));
    client->Advance(0.85);
    for (int seat : {3, 4})
        for (const char* part : {"", "1.0"}) {
            GameObject* chip =
                part[0] ? BC::ChildOf(Pot(seat)->gameObject(), part) : Pot(seat)->gameObject();
            ASSERT_TRUE(chip && chip->activeInHierarchy()) << seat << part;
            EXPECT_EQ(DrawnOver(chip, B(BC::kBar)), std::vector<std::string>{}) << seat << part;
        }
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    const platform::Vector3 from = Card(14).m_Transf->position();
    const platform::Vector3 pot = Pot(4)->transform()->position();
    platform::ui::Input::Press({from.x, from.y});
    platform::ui::Input::Move({from.x, (from.y + pot.y) / 2});
    platform::ui::Input::Move({from.x, pot.y});
    client->Frame();
    EXPECT_FALSE(DrawnOver(Pot(4)->gameObject(), CardLayer()).empty())
        << "the dragged card covers the own pot";
    platform::ui::Input::Release({from.x, pot.y});
    long long lowestCard = 0;
    long long highestPot = 0;
    for (const auto& item : Drawn()) {
        const GameObject* o = item.widget->gameObject();
        if (IsUnder(o, CardLayer()) && (lowestCard == 0 || item.sortKey < lowestCard))
            lowestCard = item.sortKey;
        if (IsUnder(o, B(BC::kPotParent)) && !IsUnder(o, B("6.0.1")))
            highestPot = std::max(highestPot, item.sortKey);
    }
    EXPECT_LT(highestPot, lowestCard);
}

// The open button goes once the own hand is open and once the player stands up; another
// seat's hand leaves it; the next deal brings it back.
TEST_F(BaCayScreen, TheOpenButtonStaysOnlyWhileItCanOpen) {
    SeatedAt4();
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    ASSERT_TRUE(BShown(BC::kBtMoBai));
    ASSERT_TRUE(Deliver("show_cards", ShownHand(3, 5, {1, 2, 3})));
    EXPECT_TRUE(BShown(BC::kBtMoBai)) << "another seat's hand";
    ASSERT_TRUE(Deliver("show_cards", ShownHand(4, 7, kOwn)));
    EXPECT_FALSE(BShown(BC::kBtMoBai));

    ASSERT_TRUE(Deliver("new_match", ParamObject{}));
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    ASSERT_TRUE(BShown(BC::kBtMoBai));
    ASSERT_TRUE(Deliver("player_leave", With({{"seat", 4}, {"reason", 3}})));
    EXPECT_FALSE(BShown(BC::kBtMoBai)) << "off the seat it would send nothing";
}

// Bình's seat is at the top: his change floats over his cards only as far as the title's
// lower edge, and with no title given only as far as the screen's top edge; the own change
// at the bottom rises its whole way.
TEST_F(BaCayScreen, MoneyChangesStayOnScreenAndClearOfTheTitle) {
    SeatedAt4();
    ASSERT_EQ(bc().DisplayPosition(1), 3);
    ASSERT_TRUE(Deliver("deal_card", DealOf(kOwn)));
    client->Advance(0.6);
    ASSERT_TRUE(Deliver("finish_match", Finish({ResultRow(1, 5000, 1, {3, 16, 28}),
                                                ResultRow(4, -5000, 7, kOwn)})));
    const auto floatOf = [](int seat, int i) {
        return BC::ChildOf(bc().Seat(seat)->gameObject(), "5.1")->transform()->GetChild(i);
    };
    const auto topOf = [](const platform::Transform* t) {
        const Rect r = testing_support::WorldRect(t->gameObject());
        return r.y + r.height;
    };
    const float ownFrom = floatOf(4, 2)->position().y;
    const float bottomFrom = topOf(floatOf(1, 2));
    client->Advance(0.7);
    const Rect title = testing_support::WorldRect(B(BC::kGameName));
    ASSERT_GT(title.height, 0);
    EXPECT_LE(topOf(floatOf(1, 2)), title.y + 0.5f);
    EXPECT_GT(topOf(floatOf(1, 2)), bottomFrom) << "it still rises";
    EXPECT_EQ(testing_support::LabelText(floatOf(1, 2)->gameObject()), "+5 000");
    EXPECT_EQ(DrawnOver(floatOf(1, 2)->gameObject(), CardLayer()), std::vector<std::string>{})
        << "no card covers a change";
    EXPECT_NEAR(floatOf(4, 2)->position().y - ownFrom, 100, 0.5f);

    bc().Seat(1)->floatBelow = nullptr;
    bc().Seat(1)->ShowMoneyChange(1000, 20, 3.5f);
    client->Advance(0.7);
    EXPECT_LE(topOf(floatOf(1, 3)), 360.5f);
    EXPECT_GT(topOf(floatOf(1, 3)), title.y + 20) << "up to the screen's edge";
}

}  // namespace
}  // namespace bacay_test
