// The pot widget copied from the table template as the tables copy it: the chip flight
// from a seat, the six chips, the amount in short form, a second call during a flight or
// a stack, and what HidePot leaves running.
#include <gtest/gtest.h>

#include <string>

#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "table/PotBetController.h"
#include "tests/table/PanelFixture.h"

using platform::GameObject;
using table_test::PanelFixture;

namespace {

class PotTest : public PanelFixture {
  protected:
    // A copy of the pot template at (200, -100) under its parent, shown, as a table makes
    // one; and a seat the chips come from.
    void SetUp() override {
        PanelFixture::SetUp();
        MakePot(PokerController::kPotTemplate);
        seat = GameObject::Create("seat", panel->transform());
        seat->transform()->localPosition = {-400, -250, 0};
    }
    void MakePot(const char* templatePath) {
        GameObject* copy = platform::Instantiate(*P(templatePath), P("6.0")->transform());
        ASSERT_NE(copy, nullptr);
        copy->transform()->localPosition = {200, -100, 0};
        copy->SetActive(true);
        client.Frame();
        pot = copy->GetComponent<PotBetController>();
        ASSERT_TRUE(pot);
    }
    GameObject* Part(const std::string& path) const {
        return platform::FindChildByPath(pot->transform(), path)->gameObject();
    }
    std::string Amount() const { return testing_support::LabelText(pot->gameObject()); }
    bool Shown(const std::string& path) const { return Part(path)->activeSelf(); }
    int ChipsShown() const {
        int n = 0;
        for (int i = 0; i < PotBetController::kChips; ++i) n += Shown("1." + std::to_string(i));
        return n;
    }

    platform::Ref<PotBetController> pot;
    platform::Ref<GameObject> seat;
};

TEST_F(PotTest, StartsEmptyAndShowsTheAmountAfterTheFlightAndTheStack) {
    EXPECT_EQ(Amount(), "");
    EXPECT_FALSE(Shown("0")) << "the icon starts hidden";
    EXPECT_EQ(ChipsShown(), 0);

    pot->SetMoneyPot(1500, seat->transform());
    GameObject* flying = Part("2.0");
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_NEAR(flying->transform()->position().x, seat->transform()->position().x, 0.5f)
        << "the chip starts at the seat";
    Advance(0.1);
    EXPECT_GT(flying->transform()->position().x, seat->transform()->position().x + 50)
        << "and flies toward the pot";
    Advance(0.12);
    EXPECT_FALSE(flying->activeSelf()) << "landed after 0.2 s";
    EXPECT_TRUE(Shown("0"));
    EXPECT_NEAR(flying->transform()->localPosition.y, Part("1.0")->transform()->localPosition.y,
                0.5f);
    Advance(0.2);
    EXPECT_GE(ChipsShown(), 1) << "the stack builds";
    EXPECT_EQ(Amount(), "");
    Advance(0.15);
    EXPECT_EQ(ChipsShown(), PotBetController::kChips);
    Advance(0.15);
    EXPECT_EQ(Amount(), "1.5K") << "0.7 s after the call";
    EXPECT_EQ(ChipsShown(), 1);
    EXPECT_TRUE(Shown("1.0")) << "chip 1.0 stays";

    struct Case {
        int64_t money;
        const char* text;
    };
    const Case cases[] = {{12345678, "12.3M"}, {0, "0"}, {999, "999"}, {5000000000, "5B"}};
    for (const auto& c : cases) {
        pot->SetMoneyPot(c.money, pot->transform());  // the pot's own: a hop inside it
        EXPECT_EQ(Amount(), "") << c.money;
        Advance(0.85);
        EXPECT_EQ(Amount(), c.text) << c.money;
        EXPECT_EQ(ChipsShown(), 1) << c.money;
    }
}

TEST_F(PotTest, ASecondCallReplacesTheFlightOrTheStackAndOnlyItsAmountIsWritten) {
    // During the flight: one flight, one stack, the second amount.
    pot->SetMoneyPot(1500, seat->transform());
    Advance(0.1);
    pot->SetMoneyPot(3000, seat->transform());
    EXPECT_NEAR(Part("2.0")->transform()->position().x, seat->transform()->position().x, 0.5f)
        << "the new flight starts from the seat again";
    Advance(0.15);
    EXPECT_TRUE(Part("2.0")->activeSelf()) << "the first flight no longer lands";
    Advance(0.1);
    EXPECT_FALSE(Part("2.0")->activeSelf());
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
        client.Frame();
        if (!Amount().empty() && (seen.empty() || seen.back() != Amount()))
            seen.push_back(Amount());
    }
    EXPECT_EQ(seen, std::vector<std::string>{"3K"});

    // During the stack: the older amount is never written after the newer call.
    pot->SetMoneyPot(1500, seat->transform());
    Advance(0.6);
    ASSERT_EQ(Amount(), "") << "the first stack is about to write";
    pot->SetMoneyPot(7000, seat->transform());
    seen.clear();
    for (int frame = 0; frame < 60; ++frame) {
        client.Frame();
        if (!Amount().empty() && (seen.empty() || seen.back() != Amount()))
            seen.push_back(Amount());
    }
    EXPECT_EQ(seen, std::vector<std::string>{"7K"});
}

TEST_F(PotTest, HidePotEmptiesItButLetsAFlightUnderWayComplete) {
    pot->SetMoneyPot(2500, seat->transform());
    Advance(1);
    pot->HidePot();
    EXPECT_EQ(Amount(), "");
    EXPECT_FALSE(Shown("0"));
    EXPECT_EQ(ChipsShown(), 0);

    pot->SetMoneyPot(4000, seat->transform());
    Advance(0.1);
    pot->HidePot();
    Advance(0.8);
    EXPECT_EQ(Amount(), "4K") << "the flight and its stack went on";

    // A hidden pot stops with its object; the next call starts afresh.
    pot->SetMoneyPot(100, seat->transform());
    Advance(0.3);
    pot->gameObject()->SetActive(false);
    Advance(1);
    EXPECT_EQ(Amount(), "");
    pot->gameObject()->SetActive(true);
    pot->SetMoneyPot(200, seat->transform());
    Advance(0.85);
    EXPECT_EQ(Amount(), "200");
}

TEST_F(PotTest, BaCaysPotTemplateIsTheSameWidget) {
    MakePot(BaCayController::kPotTemplate);
    pot->SetMoneyPot(1500, seat->transform());
    Advance(0.85);
    EXPECT_EQ(Amount(), "1.5K");
}

}  // namespace
