/*
 * Takes a client to a seat at the card table and builds the server answers that move a round
 * along. A test first seats the player through the fixture, then delivers the built messages one
 * by one and reads pots, cards and labels from the live controller. The builders only fill in
 * parameters: points, ranks and money are not checked against each other, so a test has to pass
 * values that agree.
 */
#pragma once

// The Ba Cây table's fixture: the player enters the first table of the list, sits at 4
// against Bình (1, the banker) and Châu (3); answers of the stake time, the deal, the shown
// hands and the settlement.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "games/bacay/BaCayController.h"
#include "platform/ui/Slider.h"
#include "tests/table/TableFixture.h"

namespace bacay_test {

using namespace table_test;
using BC = BaCayController;

// The static helpers read the controller's single instance at each call, so they show the state of
// the moment and need the table to be open.
class BaCayTable : public TableFixture {
  protected:
    static BC& bc() { return BC::Instance(); }
    static GameObject* B(const std::string& path) { return bc().Child(path); }
    static bool BShown(const std::string& path) {
        GameObject* o = B(path);
        return o && o->activeInHierarchy();
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    void BTap(const std::string& path) {
        ASSERT_TRUE(testing_support::Click(B(path))) << path << " is not touchable";
    }
    // Enters table 1 of the Ba Cây list as an onlooker and answers with the information.
    void Enter(const ParamObject& info) {
        // The lambda is polled until it gives an object, and only then is the information
        // delivered, so the screen is there to receive it.
        EnterOnlooker(
            "BA_CAY", "bacay_a", [] { return B(""); }, info);
    }
    // Bình (1, the banker) and Châu (3) at the table; the player sits at 4.
    void SeatedAt4() {
        Enter(TableInfo({{1, "Bình", "binh02"}, {3, "Châu", "chau03"}}, 1));
        // The order follows the seat exchange: the tap on the anchor asks, "choose_seat" allows
        // it, and "player_seat" puts the player down.
        ASSERT_TRUE(testing_support::Click(bc().Anchor(4)));
        ASSERT_TRUE(Deliver("choose_seat", With({{"can_seat", 1}})));
        ParamObject seated = With({{"can_seat", 1}, {"seat", 4}, {"host_id", 1}});
        seated.PutLong("total_money", 2500000);
        ASSERT_TRUE(Deliver("player_seat", seated));
        // Half a second of scene time passes before the test looks at the table.
        client->Advance(0.5);
    }
    static ParamObject StakeTime(int64_t min, int64_t max, int ms) {
        ParamObject p = With({{"bet_time", ms}});
        p.PutLong("bet_min", min);
        p.PutLong("bet_max", max);
        return p;
    }
    static ParamObject Stake(int canBet, int seat, int64_t money, const char* message = nullptr) {
        ParamObject p = With({{"can_bet", canBet}, {"seat", seat}});
        p.PutLong("bet_money", money);
        // Without a message the key is left out altogether, which differs from sending an empty
        // text.
        if (message) p.PutUtfString("message", message);
        return p;
    }
    static PotBetController* Pot(int seat) {
        // The seat is used directly as the index, without a range check.
        return bc().mPotBetLabel[static_cast<size_t>(seat)].Get();
    }
    static bool PotShown(int seat) {
        return Pot(seat) && Pot(seat)->gameObject()->activeInHierarchy();
    }
    static std::string PotAmount(int seat) {
        // The marker tells a missing pot from a pot whose label is empty.
        return Pot(seat) ? testing_support::LabelText(Pot(seat)->gameObject()) : "<no pot>";
    }
    static platform::ui::Slider* StakeSlider() {
        return B(BC::kStakeSlider)->GetComponent<platform::ui::Slider>();
    }
    static std::string CentreText(int seat) {
        PlayerController* p = bc().Seat(seat);
        // An empty seat gives a null label, which reads as "".
        GameObject* label = p ? BC::ChildOf(p->gameObject(), "5.5.0") : nullptr;
        return testing_support::LabelText(label);
    }
    // Half a unit of slack in x and y; z is not compared.
    static void ExpectNear(platform::Vector3 a, platform::Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
};

// Ids: rank = id % 13.
inline const std::vector<int> kOwn{0, 5, 22};

// By the rule above, kOwn's ids 0, 5 and 22 have the ranks 0, 5 and 9.
inline ParamObject DealOf(std::vector<int> cards, int ms = 9999) {
    ParamObject p;
    p.PutInt("time_show_card", ms);
    p.PutIntArray("cards", std::move(cards));
    return p;
}

inline ParamObject ShownHand(int seat, int points, std::vector<int> cards) {
    ParamObject p;
    p.PutInt("seat", seat);
    p.PutInt("total_points", points);
    p.PutIntArray("cards", std::move(cards));
    return p;
}

// Views of the dealt cards by their index in the controller; Card returns a reference, so a later
// read sees the card as it then is.
class BaCayDeal : public BaCayTable {
  protected:
    const CardController& Card(int view) { return bc().mCardController[static_cast<size_t>(view)]; }
    std::string Face(int view) {
        return testing_support::SpriteName(Card(view).m_CardObject.Get());
    }
    platform::Vector3 Where(int view) { return Card(view).m_Transf->localPosition; }
};

inline ParamObject ResultRow(int seat, int64_t change, int points, std::vector<int> cards,
                             bool three = false) {
    ParamObject r;
    r.PutInt("seat", seat);
    r.PutLong("money_change", change);
    // The new balance assumes 1000000 before the round: a change of -50000 gives 950000.
    r.PutLong("total_money", 1000000 + change);
    r.PutInt("total_point", points);
    r.PutBool("is_three_of_kind", three);
    r.PutIntArray("cards", std::move(cards));
    return r;
}

inline ParamObject Finish(std::vector<ParamObject> rows) {
    ParamArray list;
    // Rows keep the order given; with no rows the "game_result" array is still sent, empty.
    for (auto& r : rows) list.AddParamObject(r);
    ParamObject p;
    p.PutParamArray("game_result", std::move(list));
    return p;
}

}  // namespace bacay_test
