// The Poker table's seat anchors against what the table puts round each of them: every
// seat pot, the dealer button and the hole cards (dealt, and turned up at the showdown)
// land whole on the felt, and no seat pot covers the board or the total pot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "games/poker/PokerController.h"
#include "games/poker/PokerRules.h"
#include "platform/render/SpriteBook.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Sprite.h"
#include "tests/table/PanelFixture.h"

using platform::GameObject;
using platform::Vector3;
using table_test::PanelFixture;

namespace {

// Rebuilds the Poker table's geometry from its panel: SetUp reads the sizes of the card and the
// felt, the helpers turn a slot's anchor into boxes, and the tests compare those boxes. No hand is
// played; pots and dealer buttons are placed by the position functions the test calls, while the
// card offsets are written out here. All places are relative to the panel's origin, which SetUp
// checks first for the groups whose local places are used.
constexpr const char* kFelt = "0.7.0";
constexpr const char* kPokerAnchors = "2.2";
constexpr float kPi = 3.14159265f;
// The space allowed for a pot's amount, a fixed size rather than one measured from a label.
constexpr float kAmountWidth = 44, kAmountHeight = 20;

// A drawn rectangle: its centre, its half sizes and its tilt in degrees.
struct Box {
    Vector3 centre;
    float halfWidth = 0;
    float halfHeight = 0;
    float degrees = 0;

    // Turns each half-size offset about the centre, anticlockwise with y upwards. A box with
    // halves 40 and 60 tilted by 8 degrees has its (40, 60) corner at about (31.3, 65.0), so a
    // tilt can push a corner out that would fit upright.
    std::vector<Vector3> Corners() const {
        const float a = degrees * kPi / 180;
        const float c = std::cos(a), s = std::sin(a);
        std::vector<Vector3> corners;
        for (float dx : {-halfWidth, halfWidth})
            for (float dy : {-halfHeight, halfHeight})
                corners.push_back({centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, 0});
        return corners;
    }
    // Ignores the tilt, so it is exact only for upright boxes, the only kind the tests compare
    // with it. Boxes that just touch do not overlap.
    bool Overlaps(const Box& o) const {
        return std::abs(centre.x - o.centre.x) < halfWidth + o.halfWidth &&
               std::abs(centre.y - o.centre.y) < halfHeight + o.halfHeight;
    }
};

class PokerAnchors : public PanelFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since the panel and the paths into it are used from
        // here on.
        PanelFixture::SetUp();
        // Anchors, pots and cards lie in groups at the screen's origin, so their local
        // places are comparable.
        for (const char* group : {kPokerAnchors, PokerController::kPotParent, "0.5"})
            ASSERT_EQ(P(group)->transform()->position(), panel->transform()->position()) << group;
        const auto card = platform::Resources::Load(TemplatePath("GamePlay", "card"));
        ASSERT_TRUE(card);
        const auto [w, h] = Size(platform::Instantiate(*card, panel->transform()));
        cardWidth = static_cast<float>(w);
        cardHeight = static_cast<float>(h);
        auto* felt = P(kFelt)->GetComponent<platform::ui::Sprite>();
        ASSERT_NE(felt, nullptr);
        const auto book = platform::render::SpriteBook::Load();
        const auto* style = book.Find(felt->spriteName);
        ASSERT_NE(style, nullptr) << felt->spriteName;
        // The felt is not in one of the groups checked above, so its centre is taken from world
        // positions, less the panel's, to match the anchors' local places.
        feltCentre = P(kFelt)->transform()->position() - panel->transform()->position();
        feltHalfWidth = static_cast<float>(felt->width()) / 2;
        feltHalfHeight = static_cast<float>(felt->height()) / 2;
        feltCorner = style->cornerRadius;
    }

    // A part without a sprite measures 0 by 0, which makes its box a single point.
    static std::pair<int, int> Size(const GameObject* o) {
        const auto* s = o->GetComponent<platform::ui::Sprite>();
        return s ? std::pair{s->width(), s->height()} : std::pair{0, 0};
    }
    // Only the size comes from the part at the path; the caller gives the place, so one dealer
    // button can be tried at every slot.
    Box SpriteBox(const char* path, const Vector3& at) const {
        const auto [w, h] = Size(P(path));
        return {at, static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    }
    Vector3 Anchor(int slot) const {
        return P(std::string(kPokerAnchors) + "." + std::to_string(slot))
            ->transform()
            ->localPosition;
    }
    Box Card(const Vector3& at, float scale, float degrees) const {
        return {at, cardWidth * scale / 2, cardHeight * scale / 2, degrees};
    }
    // The pot's icon, below the amount it carries.
    Box PotIcon(const Vector3& pot) const {
        // The icon is a child of the pot template, so its local offset is added to wherever the
        // pot stands.
        const std::string icon = std::string(PokerController::kPotTemplate) + ".0";
        return SpriteBox(icon.c_str(), pot + P(icon)->transform()->localPosition);
    }
    // The icon and, above it, an amount of four characters ("9.9K").
    Box Pot(const Vector3& pot) const {
        const Box icon = PotIcon(pot);
        // Spans from the top of the amount to the bottom of the icon. With the pot at y 100 and an
        // icon centred at 80 with half height 12, top is 110 and bottom 68, giving a centre at 89
        // and a half height of 21.
        const float top = pot.y + kAmountHeight / 2, bottom = icon.centre.y - icon.halfHeight;
        return {{pot.x, (top + bottom) / 2, 0},
                std::max(icon.halfWidth, kAmountWidth / 2),
                (top - bottom) / 2};
    }

    // Inside the felt's rounded box, its rim included.
    bool OnFelt(const Vector3& p) const {
        const float dx = std::abs(p.x - feltCentre.x), dy = std::abs(p.y - feltCentre.y);
        if (dx > feltHalfWidth || dy > feltHalfHeight) return false;
        // Symmetry folds the point into one quarter, where (cx, cy) is the centre of the corner's
        // arc. With halves 400 and 200 and a radius of 100 that is (300, 100): (360, 160) lies
        // about 85 from it and is on the felt, (380, 180) about 113 and is off.
        const float cx = feltHalfWidth - feltCorner, cy = feltHalfHeight - feltCorner;
        if (dx <= cx || dy <= cy) return true;
        return std::hypot(dx - cx, dy - cy) <= feltCorner;
    }
    void ExpectOnFelt(const Box& box, const std::string& what) const {
        // Testing the corners is enough, because a rounded box is convex: with all four inside, so
        // is everything between them.
        for (const Vector3& corner : box.Corners())
            EXPECT_TRUE(OnFelt(corner))
                << what << ": corner (" << corner.x << ", " << corner.y << ") is off the table";
    }

    float cardWidth = 0, cardHeight = 0;
    Vector3 feltCentre;
    float feltHalfWidth = 0, feltHalfHeight = 0, feltCorner = 0;
};

TEST_F(PokerAnchors, EverySlotsPotDealerButtonAndHandLandOnTheFelt) {
    for (int slot = 0; slot < kPokerSeats; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Vector3 a = Anchor(slot);
        const Vector3 pot = GetPositionPotBet(a, slot);
        // The amount is held to the felt by its centre, as a 2 by 2 box; the icon below it by its
        // full size.
        ExpectOnFelt({pot, 1, 1}, "the pot's amount");
        ExpectOnFelt(PotIcon(pot), "the pot's icon");
        ExpectOnFelt(SpriteBox(PokerController::kDealer, GetPositionDealerIcon(a, slot)),
                     "the dealer button");
        for (int k = 0; k < 2; ++k) {
            const std::string card = " card " + std::to_string(k);
            // The first card leans by 8 degrees and the second by -2.
            const float tilt = 8.0f - 10.0f * static_cast<float>(k);
            const auto fk = static_cast<float>(k);
            if (slot == 0) {
                // The own seat: the own cards enlarged beside the seat, never turned again.
                ExpectOnFelt(Card(a + Vector3{110 + 30 * fk, 30, 0}, 1.2f, tilt), "own" + card);
                continue;
            }
            // Another player's cards are tried in both states, small and tilted as dealt, then
            // upright at full size; the larger pair also stands further apart, 40 instead of 20.
            ExpectOnFelt(Card(a + Vector3{70 + 20 * fk, -58, 0}, 0.6f, tilt), "dealt" + card);
            ExpectOnFelt(Card(a + Vector3{90 + 40 * fk, 0, 0}, 1.0f, 0), "shown" + card);
        }
    }
}

TEST_F(PokerAnchors, NoPotCoversTheBoardAnotherPotADealerButtonOrAnotherSeat) {
    std::vector<Box> board;
    // Five full-size cards centred at x -220, -110, 0, 110 and 220.
    for (int i = 0; i < 5; ++i)
        board.push_back(Card({-220.0f + 110.0f * static_cast<float>(i), 10, 0}, 1, 0));
    // The total pot is given the same shape as a seat's pot.
    board.push_back(Pot({0, 140, 0}));
    std::vector<Box> pots, dealers, seats;
    for (int slot = 0; slot < kPokerSeats; ++slot) {
        const Vector3 a = Anchor(slot);
        pots.push_back(Pot(GetPositionPotBet(a, slot)));
        dealers.push_back(SpriteBox(PokerController::kDealer, GetPositionDealerIcon(a, slot)));
        // The first anchor's sprite gives the size for every seat.
        seats.push_back(SpriteBox("2.2.0", a));
    }
    for (int slot = 0; slot < kPokerSeats; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        for (const Box& b : board)
            EXPECT_FALSE(pots[slot].Overlaps(b)) << "on the board at " << b.centre.x;
        for (int other = 0; other < kPokerSeats; ++other) {
            // Runs before the skip below, so a pot is also checked against its own slot's dealer
            // button.
            EXPECT_FALSE(pots[slot].Overlaps(dealers[other]))
                << "under slot " << other << "'s button";
            // Overlap works both ways, so each pair is tried once: slots 1 and 3 meet at slot 1
            // and are skipped at slot 3. It also keeps a box from being compared with itself,
            // which would always overlap.
            if (other <= slot) continue;
            EXPECT_FALSE(pots[slot].Overlaps(pots[other])) << "on slot " << other << "'s pot";
            EXPECT_FALSE(seats[slot].Overlaps(seats[other])) << "the seat covers slot " << other;
        }
    }
}

}  // namespace
