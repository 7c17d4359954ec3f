// The client at a Poker table of the loopback peer.
#pragma once

#include <string>

#include "games/poker/PokerController.h"
#include "platform/ui/Slider.h"
#include "tests/table/TableFixture.h"

namespace table_test {

// Adds the poker table's entry, seating and readers to the shared table fixture. Readers go
// through the controller's single instance, so they are meant for use once the table is open.
class PokerFixture : public TableFixture {
  protected:
    using PC = PokerController;

    static PC& pc() { return PC::Instance(); }
    static GameObject* P(const std::string& path) { return pc().Child(path); }
    // False for a missing object as well as a hidden one, and also when only a parent is inactive.
    static bool PShown(const std::string& path) {
        GameObject* o = P(path);
        return o && o->activeInHierarchy();
    }
    void PTap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(P(path))) << path << " is not touchable";
    }
    static std::string PText(const std::string& path) {
        return testing_support::LabelText(P(path));
    }

    // Enters the first Poker table as an onlooker and answers with the information.
    void Enter(const ParamObject& info) {
        // Entry waits until this lambda gives an object, then delivers the information.
        EnterOnlooker(
            "POKER", "poker_a", [] { return P(""); }, info);
    }
    // Bình (1, the host) and Châu (3) at the table; the player takes the seat.
    void SeatedAt(int seat) {
        Enter(TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1));
        // Seats 1 and 3 are already taken by the information above, so the seat passed in should
        // be another one.
        ASSERT_TRUE(testing_support::Click(pc().Anchor(seat)));
        ParamObject allowed = With({{"can_seat", 1}});
        allowed.PutLong("total_money", 2500000);
        // The most the player may bring is below the balance of 2500000; the "player_seat" answer
        // then brings exactly that 2000000.
        allowed.PutLong("money_join_max", 2000000);
        ASSERT_TRUE(Deliver("choose_seat", allowed));
        ParamObject seated = With({{"can_seat", 1}, {"seat", seat}, {"host_id", 1}});
        seated.PutLong("total_money", 2500000);
        seated.PutLong("money_join", 2000000);
        ASSERT_TRUE(Deliver("player_seat", seated));
        client->Advance(0.5);
    }

    static PotBetController* Pot(int seat) { return pc().SeatPot(seat); }
    // Takes the pot rather than a seat, so that a pot not tied to a seat can be checked too; null
    // counts as not shown.
    static bool PotShown(PotBetController* pot) {
        return pot && pot->gameObject()->activeInHierarchy();
    }
    static std::string PotAmount(PotBetController* pot) {
        return pot ? testing_support::LabelText(pot->gameObject()) : "<no pot>";
    }
    // Dereferenced without a check: the seat and k must name a card that the controller has.
    static CardController& Hole(int seat, int k) { return *pc().HoleCard(seat, k); }
    static std::string Face(const CardController& card) {
        return testing_support::SpriteName(card.m_CardObject.Get());
    }
    // The position is local to the card's parent, so compare it only with positions under the same
    // parent.
    static platform::Vector3 Where(const CardController& card) {
        return card.m_Transf->localPosition;
    }
    static platform::ui::Slider* RaiseSlider() {
        return P(PC::kRaiseSlider)->GetComponent<platform::ui::Slider>();
    }
    // Passes within half a unit in x and y, and ignores z.
    static void ExpectNear(platform::Vector3 a, platform::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
};

}  // namespace table_test
