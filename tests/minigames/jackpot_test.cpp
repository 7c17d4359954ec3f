// The jackpot labels follow the jackpots that the hub stores from the server's pushes:
// each change counts its label from the value last taken to the new one over 2 s.
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/SceneObjectManager.h"
#include "minigames/JackpotController.h"
#include "platform/scene/Transform.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/UiInput.h"

using namespace lobby_test;
using platform::Rect;
using platform::ui::Label;
using platform::ui::Sprite;
using testing_support::LabelText;
using testing_support::Overlap;
using testing_support::WorldRect;

namespace {

ParamObject Jackpots(const std::vector<int64_t>& values) {
    ParamArray list;
    for (int64_t v : values) {
        ParamObject level;
        level.PutLong("jackpot", v);
        level.PutInt("bet", 100);
        list.AddParamObject(level);
    }
    ParamObject push;
    push.PutParamArray("arr_jackpot", list);
    return push;
}

class JackpotTest : public LobbyFixture {
  protected:
    // A label set as a template would carry it, for one game.
    JackpotController* MakeSet(bool slot) {
        GameObject* set =
            GameObject::Create("JackpotSet", SceneObjectManager::Instance().UIPanelTransform());
        auto* jackpot = set->AddComponent<JackpotController>();
        platform::Ref<platform::ui::Label>* labels[] = {
            &jackpot->jackpotLabel1, &jackpot->jackpotLabel2, &jackpot->jackpotLabel3};
        for (auto* label : labels) {
            GameObject* o = GameObject::Create("Level", set->transform());
            auto* l = o->AddComponent<platform::ui::Label>();
            l->SetText("template");
            *label = l;
        }
        jackpot->isSlot = slot;
        jackpot->isMiniPoker = !slot;
        return jackpot;
    }
    static std::string Shown(const JackpotController* set, int level) {
        const platform::Ref<platform::ui::Label> labels[] = {set->jackpotLabel1, set->jackpotLabel2,
                                                             set->jackpotLabel3};
        return labels[level] ? labels[level]->text : "<none>";
    }
    // The hub takes the push (the game's panel is closed) and stores the jackpots.
    void Push(const char* cmd, const std::vector<int64_t>& values) {
        ASSERT_TRUE(Deliver(cmd, Jackpots(values))) << cmd << " was not taken";
    }
};

TEST_F(JackpotTest, TheLabelsCountEachChangeOfTheStoredJackpotsFromTheValueLastTaken) {
    EnterLobbyWithInfo();
    JackpotController* set = MakeSet(false);
    client->Frames(2);
    EXPECT_EQ(Shown(set, 0), "template") << "nothing new while every jackpot is 0";

    Push("minipoker_update_jackpot", {1000000, 50000, 7});
    client->Frame();
    EXPECT_EQ(Shown(set, 0), "47.619") << "the first of 21 steps at once";
    client->Advance(2.1);
    EXPECT_EQ(Shown(set, 0), "1.000.000");
    EXPECT_EQ(Shown(set, 1), "50.000");
    EXPECT_EQ(Shown(set, 2), "7") << "below 21 the last step alone shows the change";

    // 1.000.000 to 1.021.000 counts by 1.000; the level whose jackpot stays keeps its text.
    Push("minipoker_update_jackpot", {1021000, 50000});
    client->Frame();
    EXPECT_EQ(Shown(set, 0), "1.001.000");
    client->Advance(1);
    const std::string midway = Shown(set, 0);
    EXPECT_NE(midway, "1.021.000");
    // A change during the count restarts it from the value last taken, not from the text.
    Push("minipoker_update_jackpot", {979000});
    client->Frame();
    EXPECT_EQ(Shown(set, 0), "1.019.000") << "counts down from 1.021.000 by 2.000";
    client->Advance(2.1);
    EXPECT_EQ(Shown(set, 0), "979.000");
    EXPECT_EQ(Shown(set, 1), "50.000");
    EXPECT_EQ(set->jackpotCurrent1, 979000);

    // The slot machine's jackpots are not this set's.
    Push("slotmachine_update_jackpot", {5});
    client->Advance(0.5);
    EXPECT_EQ(Shown(set, 0), "979.000");
}

TEST_F(JackpotTest, ANewSetCountsUpToTheJackpotsAlreadyStoredAndExtremesDoNotOverflow) {
    EnterLobbyWithInfo();
    Config::__JACKPOT_SLOTMACHINE__ = {2100, INT64_MAX, 0};
    JackpotController* set = MakeSet(true);
    client->Frame();
    client->Advance(2.1);
    EXPECT_EQ(Shown(set, 0), "2.100");
    EXPECT_EQ(Shown(set, 1), "9.223.372.036.854.775.807");
    EXPECT_EQ(Shown(set, 2), "template");
    Config::__JACKPOT_SLOTMACHINE__ = {2100, INT64_MIN, 0};
    client->Advance(2.1);
    EXPECT_EQ(Shown(set, 1), "-9.223.372.036.854.775.808") << "the whole range, no overflow";
}

// The lobby's Mini Poker and slot machine tiles carry a label set each: three jackpots
// that count up to what the hub stores, in a box of their own inside the tile.
TEST_F(JackpotTest, TheLobbyTilesShowTheirGamesJackpotsCountingUpBesideTheName) {
    EnterLobbyWithInfo();
    struct TileSet {
        const char* tile;
        const char* push;
        std::vector<int64_t> jackpots;
        std::vector<std::string> shown;
    };
    const TileSet tiles[] = {
        {"MINI_POKER",
         "minipoker_update_jackpot",
         {523400, 5234000, 52340000},
         {"523.400", "5.234.000", "52.340.000"}},
        {"SLOT",
         "slotmachine_update_jackpot",
         {5234500, 52871000, 264300000},
         {"5.234.500", "52.871.000", "264.300.000"}},
    };
    const auto level = [&](const TileSet& t, int k) {
        return LabelText(
            testing_support::At(Tile(t.tile), "Jackpot/Level" + std::to_string(k + 1)));
    };
    for (const TileSet& t : tiles)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(level(t, k), "0") << t.tile << " before any push";

    Push("minipoker_update_jackpot", tiles[0].jackpots);
    client->Frame();
    EXPECT_EQ(level(tiles[0], 2), "2.492.380") << "the first of 21 steps";
    EXPECT_EQ(level(tiles[1], 2), "0") << "the slot tile took Mini Poker's jackpots";
    Push("slotmachine_update_jackpot", tiles[1].jackpots);
    client->Advance(2.1);
    for (const TileSet& t : tiles) {
        SCOPED_TRACE(t.tile);
        GameObject* tile = Tile(t.tile);
        ASSERT_NE(tile, nullptr);
        const Rect box =
            WorldRect(*tile->GetComponent<Sprite>(), tile->GetComponent<Sprite>()->LocalRect());
        const auto* name = testing_support::At(tile, "Label")->GetComponent<Label>();
        const Rect nameBox = WorldRect(*name, name->LocalRect());
        std::vector<Rect> placed;
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(level(t, k), t.shown[static_cast<size_t>(k)]);
            const auto* label = testing_support::At(tile, "Jackpot/Level" + std::to_string(k + 1))
                                    ->GetComponent<Label>();
            const Rect r = WorldRect(*label, label->LocalRect());
            EXPECT_EQ(Overlap(r, box).width * Overlap(r, box).height, r.width * r.height)
                << "past the tile's edge";
            EXPECT_EQ(Overlap(r, nameBox).height, 0) << "over the tile's name";
            for (const Rect& other : placed) EXPECT_EQ(Overlap(r, other).height, 0);
            placed.push_back(r);
        }
    }

    // A later change counts on its own level from the value shown.
    Push("slotmachine_update_jackpot", {5234500, 52871000, 264300021});
    client->Frame();
    EXPECT_EQ(level(tiles[1], 2), "264.300.001");
    client->Advance(2.1);
    EXPECT_EQ(level(tiles[1], 2), "264.300.021");
    EXPECT_EQ(level(tiles[0], 2), "52.340.000");
}

}  // namespace
