// The card layer on the table template: the card turn (its two halves, the face at the
// edge-on moment, what it replaces), the per-deal guard, and the drag end of Ba Cây's
// cards.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/DragMove.h"
#include "platform/ui/tween/TweenRotation.h"
#include "table/CardLayer.h"
#include "tests/table/PanelFixture.h"

using platform::GameObject;
using platform::ui::TweenRotation;
using table_test::PanelFixture;

namespace {

class Cards : public CardLayer {
  public:
    std::vector<CardController> mCommunity;
};

class CardLayerTest : public PanelFixture {
  protected:
    void Make(CardLayer::CardLook look) {
        cards.MakeCardPool(cards.mCardController, 4, P("0.5")->transform(), look,
                           [](size_t) { return 52; });
        cards.MakeCardPool(cards.mCommunity, 2, P("0.5")->transform(), look,
                           [](size_t k) { return static_cast<int>(k); });
    }
    static std::string Face(const CardController& card) {
        return testing_support::SpriteName(card.m_CardObject.Get());
    }
    static float TurnY(const CardController& card) { return card.m_Transf->localEulerAngles.y; }
    static int Rotations(const CardController& card) {
        int n = 0;
        for (const auto& c : card.m_CardObject->AllComponents())
            n += dynamic_cast<TweenRotation*>(c.get()) != nullptr && !c->IsDestroyed();
        return n;
    }
    Cards cards;
};

TEST_F(CardLayerTest, ATurnShowsTheBackThenTheFaceAtTheEdgeAndEndsFlat) {
    Make(CardLayer::CardLook::Plain);
    CardController& card = cards.mCardController[1];
    // A tilt of the deal still under way goes with the turn.
    ASSERT_TRUE(TweenRotation::Begin(card.m_CardObject.Get(), 0.2f, {0, 0, 8}));
    card.SetVisible(false);
    cards.TurnCard(card, 17);
    EXPECT_TRUE(card.IsActivite()) << "a hidden card is shown to turn";
    EXPECT_EQ(Face(card), "card_52");
    EXPECT_EQ(Rotations(card), 1) << "the tilt's tween went";
    Advance(0.05);
    EXPECT_EQ(Face(card), "card_52") << "the face comes at the edge only";
    EXPECT_GT(TurnY(card), 10);
    Advance(0.07);
    EXPECT_EQ(Face(card), "card_17");
    EXPECT_EQ(card.GetCardId(), 17);
    Advance(0.15);
    EXPECT_NEAR(TurnY(card), 0, 0.01f) << "back flat after 0.2 s";
    EXPECT_NEAR(card.m_Transf->localEulerAngles.z, 0, 0.01f) << "no tilt left";
    EXPECT_EQ(Face(card), "card_17");
    EXPECT_EQ(Rotations(card), 1) << "the turn's tween stays until the next turn";

    // A card that shows a face shows the back first, then the new face.
    cards.TurnCard(card, 30);
    EXPECT_EQ(Face(card), "card_52");
    EXPECT_EQ(Rotations(card), 1);
    Advance(0.12);
    EXPECT_EQ(Face(card), "card_30");
    Advance(0.15);
    EXPECT_NEAR(TurnY(card), 0, 0.01f);

    // A card of another pool turns the same way; to an id that is no card it stays a back.
    cards.TurnCard(cards.mCommunity[1], 12);
    cards.TurnCard(cards.mCommunity[0], 99);
    Advance(0.3);
    EXPECT_EQ(Face(cards.mCommunity[1]), "card_12");
    EXPECT_EQ(Face(cards.mCommunity[0]), "card_52");
    EXPECT_EQ(cards.mCommunity[0].GetCardId(), 0);
    CardController missing;
    cards.TurnCard(missing, 5);  // nothing to turn
}

TEST_F(CardLayerTest, ATurnUnderWayMeetsAPoolMadeAnewWithoutTouchingIt) {
    Make(CardLayer::CardLook::Plain);
    GameObject* old = cards.mCardController[2].m_CardObject.Get();
    cards.TurnCard(cards.mCardController[2], 40);
    Make(CardLayer::CardLook::Plain);  // the views are new; the old object turns on
    Advance(0.3);
    EXPECT_EQ(testing_support::SpriteName(old), "card_52") << "no view owns it any more";
    EXPECT_EQ(Face(cards.mCardController[2]), "card_52");
    EXPECT_EQ(cards.mCardController[2].GetCardId(), 52);
}

TEST_F(CardLayerTest, AFlightOfAnEarlierDealLandsOnNothing) {
    int landed = 0;
    const auto first = cards.OnThisDeal([&] { ++landed; });
    first();
    EXPECT_EQ(landed, 1) << "the current deal's step runs";
    const auto stale = cards.OnThisDeal([&] { landed += 10; });
    cards.NewDeal();
    stale();
    first();
    EXPECT_EQ(landed, 1) << "a new deal drops the earlier steps";
    cards.OnThisDeal([&] { landed += 100; })();
    EXPECT_EQ(landed, 101);
}

TEST_F(CardLayerTest, TheDragEndOfABaCayCardReachesItsCallbackWhileDragIsOn) {
    Make(CardLayer::CardLook::BaCay);
    CardController& card = cards.mCardController[3];
    card.SetVisible(true);
    card.SetPosition({0, -100, 0});
    card.SetDepth(100);
    std::vector<GameObject*> ended;
    ASSERT_TRUE(CardLayer::BindDragEnd(card, [&](GameObject* go) { ended.push_back(go); }));
    card.SetEnableDrag(true);
    client.Frame();
    ASSERT_TRUE(testing_support::Drag(card.m_CardObject.Get(), {60, 0}));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], card.m_CardObject.Get());
    EXPECT_NEAR(card.m_Transf->localPosition.x, 60, 0.5f) << "the card follows the finger";

    card.SetEnableDrag(false);
    testing_support::Drag(card.m_CardObject.Get(), {60, 0});
    EXPECT_EQ(ended.size(), 1u) << "no drag end while the drag is off";
    EXPECT_NEAR(card.m_Transf->localPosition.x, 60, 0.5f);

    // A plain card has no drag handler and gets none.
    CardController plain;
    plain.Init(5, P("0.5")->transform());
    EXPECT_FALSE(CardLayer::BindDragEnd(plain, [&](GameObject* go) { ended.push_back(go); }));
    EXPECT_EQ(plain.m_CardObject->GetComponent<platform::ui::DragMove>(), nullptr);
}

}  // namespace
