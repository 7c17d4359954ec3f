// The lobby's profile popup: the avatar button asks for the own statistics, and the
// answer fills the popup (account, one row per game at its slot, the change-password
// button by login kind) and opens it.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginType.h"
#include "core/UtilsFunction.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/FrameDriver.h"

using namespace lobby_test;
using LC = LobbyController;

namespace {

// The field order matters: tests build entries by position, so {10, 12, 40, 7, 2, 1} means game
// 10, level 12, 40 percent, 7 wins, 2 losses and 1 draw. They are all ints, so a swap of two
// fields would still compile and quietly change the cases. The defaults let a test give the game
// id alone.
struct Stat {
    int gameId = 10;
    int level = 1;
    int percent = 50;
    int win = 0;
    int lose = 0;
    int draw = 0;
};

ParamObject StatEntry(const Stat& s) {
    ParamObject entry;
    entry.PutInt("game_id", s.gameId);
    entry.PutInt("level", s.level);
    entry.PutInt("level_percent", s.percent);
    entry.PutInt("win", s.win);
    entry.PutInt("lose", s.lose);
    entry.PutInt("draw", s.draw);
    return entry;
}

// The account part of the answer is fixed, and the tests assert its values as they appear on
// screen. The money is beyond 32 bits, hence PutLong. The user name is the part a test varies: it
// equals the logged-in "alice01" by default, which makes the profile the own one.
ParamObject Statistic(ParamArray entries, const std::string& userName = "alice01") {
    ParamObject answer;
    answer.PutLong("money", 9876543210LL);
    answer.PutInt("user_id", 4242);
    answer.PutUtfString("nick_name", "Lan Hương");
    answer.PutUtfString("user_name", userName);
    answer.PutUtfString("avatar", "");
    answer.PutInt("vip_level", 3);
    answer.PutParamArray("statistic", std::move(entries));
    return answer;
}

// Builds the entries in the order of the vector, which is also the order of the slots. For an
// empty list the callers spell out std::vector<Stat>{}, because a bare {} could fit the ParamArray
// overload just as well.
ParamObject Statistic(const std::vector<Stat>& stats, const std::string& userName = "alice01") {
    ParamArray entries;
    for (const Stat& s : stats) entries.AddParamObject(StatEntry(s));
    return Statistic(std::move(entries), userName);
}

class LobbyProfile : public LobbyFixture {
  protected:
    // The login type is a static of Config, so a value set by another test would carry over. It is
    // set after the base SetUp to have the last word; tests about other logins change it
    // themselves.
    void SetUp() override {
        LobbyFixture::SetUp();
        Config::__LOGIN_TYPE__ = __LOGIN_NORMAL__;
    }

    // Reads the rows from the scene at each call. The pointers hold good until the next answer,
    // which replaces the rows, so call it again after a Deliver.
    static std::vector<GameObject*> StatRows() { return Rows(LC::kProfileRows); }
    static std::string RowText(GameObject* row, const char* child) {
        return testing_support::LabelText(testing_support::At(row, child));
    }
    // A missing icon gives a readable text instead of a null dereference, so the failing
    // comparison shows what was wrong.
    static std::string IconOf(GameObject* row) {
        GameObject* icon = testing_support::At(row, "0");
        auto* sprite = icon ? icon->GetComponent<platform::ui::Sprite>() : nullptr;
        return sprite ? sprite->spriteName : "<no sprite>";
    }
    // The bar is a child of the level label "1" and shows the percent as its x scale. The result
    // -1 marks a missing bar; percents within range give 0 to 1.
    static float BarScale(GameObject* row) {
        GameObject* bar = testing_support::At(row, "1.0");
        return bar ? bar->transform()->localScale.x : -1;
    }
    // Slots are addressed by child index, so slot 2 is the slots path followed by ".2". There is
    // no null check here: the slot has to exist.
    static platform::Vector3 SlotPosition(int slot) {
        return L(std::string(LC::kProfileSlots) + "." + std::to_string(slot))
            ->transform()
            ->localPosition;
    }
    // The popup counts as closed at alpha 0 and open at alpha 1. It fades between them, so tests
    // advance the clock before they expect 1.
    static float PopupAlpha() {
        return UtilsFunction::Instance().GetAlphaByTranfrom(L("4.10")->transform());
    }
    static int SlotCount() { return L(LC::kProfileSlots)->transform()->childCount(); }
};

}  // namespace

TEST_F(LobbyProfile, TheAvatarButtonAsksForTheOwnStatistics) {
    EnterLobbyWithInfo();
    // The other tests rely on this name too: it is what makes the default answer of Statistic the
    // own profile.
    ASSERT_EQ(Config::__USER_NAME__, "alice01");
    Tap(LC::kAvatarButton);
    ASSERT_TRUE(WaitSent("lobby.get_user_statistic")) << "no statistics request";
    const auto request = Sent("lobby.get_user_statistic").back();
    // The whole key list is compared, so an additional parameter fails the test as well as a
    // missing one.
    EXPECT_EQ(request.Params().Keys(), std::vector<std::string>{"user_name"});
    EXPECT_EQ(request.Params().GetUtfString("user_name"), "alice01");
    EXPECT_EQ(request.Room(), std::nullopt) << "sent to the zone";
}

TEST_F(LobbyProfile, TheAnswerFillsTheAccountAndOpensThePopup) {
    EnterLobbyWithInfo();
    const std::string url = "http://127.0.0.1:9/profile_avatar.png";
    const auto picture =
        std::make_shared<const platform::ui::Picture>(1, 1, std::vector<uint8_t>{9, 8, 7, 255});
    // With the picture already cached under its address, the popup can show it without a download.
    // The check below compares pointers, so it passes for this very picture and not for an equal
    // copy.
    UtilsFunction::__AVATAR_CACHE__.Add(url, picture);
    ParamObject answer = Statistic(std::vector<Stat>{});
    // Takes the place of the empty avatar that Statistic put under the same key.
    answer.PutUtfString("avatar", url);

    ASSERT_FLOAT_EQ(PopupAlpha(), 0);
    ASSERT_TRUE(Deliver("get_user_statistic", answer));
    auto* texture = L(LC::kProfileAvatar)->GetComponent<platform::ui::Texture>();
    EXPECT_EQ(texture->picture(), picture);
    EXPECT_EQ(Text(LC::kProfileNick), "Lan Hương");
    EXPECT_EQ(Text(LC::kProfileMoney), "9 876 543 210");
    EXPECT_EQ(Text(LC::kProfileId), "(ID: 4242)");
    EXPECT_TRUE(StatRows().empty());
    // The texts are checked before this step and the alpha after it: the content is there at once,
    // while the fade needs its time.
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(PopupAlpha(), 1) << "the popup did not open";
    // The cache is static and outlives the test, so the entry is taken out again.
    UtilsFunction::__AVATAR_CACHE__.Erase(url);
}

// The two parts follow different rules. The id depends on an exact, case-sensitive match with the
// own user name, so "Alice01" gets an empty text. The button depends on the login type alone, so
// it shows for "bob02" too under a normal login.
TEST_F(LobbyProfile, TheIdIsShownOnlyForTheOwnProfileAndThePasswordButtonOnlyForANormalLogin) {
    EnterLobbyWithInfo();
    struct Case {
        const char* name;
        std::string userName;
        int loginType;
        const char* id;
        bool changePassword;
    };
    const Case cases[] = {
        {"own, normal login", "alice01", __LOGIN_NORMAL__, "(ID: 4242)", true},
        {"own, Facebook", "alice01", __LOGIN_FB__, "(ID: 4242)", false},
        {"own, quick login", "alice01", __LOGIN_QUICK__, "(ID: 4242)", false},
        {"another player", "bob02", __LOGIN_NORMAL__, "", true},
        {"a name differing in case", "Alice01", __LOGIN_NORMAL__, "", true},
    };
    // The cases share one lobby, so an answer also has to undo the one before: "bob02" must clear
    // the id left by the quick login case and bring back the hidden button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::__LOGIN_TYPE__ = c.loginType;
        ASSERT_TRUE(Deliver("get_user_statistic", Statistic(std::vector<Stat>{}, c.userName)));
        EXPECT_EQ(Text(LC::kProfileId), c.id);
        EXPECT_EQ(Shown(LC::kChangePasswordButton), c.changePassword);
    }
}

TEST_F(LobbyProfile, TheResultsTextIsWinsOfGamesWithTheRateCutAndNoDivisionByZero) {
    EnterLobbyWithInfo();
    struct Case {
        int win, lose, draw;
        const char* results;
    };
    // The total is wins plus losses plus draws, and the rate is cut, not rounded: 2 of 3 is 66.67,
    // shown as 66. Without a win the text is "0 / 0 (0%)" even if games were played, as in {0, 5,
    // 2}; a negative win count gives the same, although {-4, 9, 1} adds up to 6. Three times
    // INT_MAX is 6442450941, so the sum needs 64 bits.
    const Case cases[] = {
        {7, 2, 1, "7 / 10 (70%)"},
        {1, 2, 0, "1 / 3 (33%)"},
        {2, 1, 0, "2 / 3 (66%)"},
        {0, 5, 2, "0 / 0 (0%)"},
        {5, 0, 0, "5 / 5 (100%)"},
        // Sums and products beyond an int.
        {INT_MAX, INT_MAX, INT_MAX, "2147483647 / 6442450941 (33%)"},
        {INT_MAX, 0, 0, "2147483647 / 2147483647 (100%)"},
        // Negative counts: no total above zero, so no games.
        {3, -3, 0, "0 / 0 (0%)"},
        {1, INT_MIN, INT_MIN, "0 / 0 (0%)"},
        {-4, 9, 1, "0 / 0 (0%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        ASSERT_TRUE(
            Deliver("get_user_statistic", Statistic({{10, 12, 40, c.win, c.lose, c.draw}})));
        const auto rows = StatRows();
        ASSERT_EQ(rows.size(), 1u) << "each answer replaces the rows";
        // The labels do not follow the field order of Stat: draws are in "3" and losses in "4".
        EXPECT_EQ(RowText(rows[0], "1"), "12");
        EXPECT_EQ(RowText(rows[0], "2"), c.results);
        EXPECT_EQ(RowText(rows[0], "3"), std::to_string(c.draw));
        EXPECT_EQ(RowText(rows[0], "4"), std::to_string(c.lose));
    }
}

// The index of an entry in the array is its slot, whether or not the entries before it gave a row.
// Eight entries meet six slots here: 0, 2 and 4 become rows, 1, 3 and 5 leave gaps, and 6 and 7
// fall beyond the last slot although they name games.
TEST_F(LobbyProfile, EachEntryKeepsItsSlotAndEntriesBeyondTheSlotsAreLeftOut) {
    EnterLobbyWithInfo();
    // The case rests on this number; with more slots in the scene the last two entries would no
    // longer be surplus.
    ASSERT_EQ(SlotCount(), 6);
    ParamArray entries;
    entries.AddParamObject(StatEntry({GameID::__TLMN__}));
    entries.AddParamObject(StatEntry({GameID::__SLOT_MACHINE__}));  // no icon: no row
    entries.AddParamObject(StatEntry({GameID::__SAM__}));
    entries.AddInt(7);  // not an entry at all: no row either
    entries.AddParamObject(StatEntry({GameID::__POKER__}));
    entries.AddParamObject(StatEntry({99}));  // an unknown game has no icon
    entries.AddParamObject(StatEntry({GameID::__XOC_DIA__}));
    entries.AddParamObject(StatEntry({GameID::__TLDL__}));
    ASSERT_TRUE(Deliver("get_user_statistic", Statistic(std::move(entries))));

    const auto rows = StatRows();
    const std::vector<std::pair<std::string, int>> expected = {
        {"icon-tlmn", 0}, {"icon-sam", 2}, {"icon-poker", 4}};
    // Has to be an ASSERT, since the loop indexes expected by the row number.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(IconOf(rows[i]), expected[i].first);
        const platform::Vector3 at = rows[i]->transform()->localPosition;
        const platform::Vector3 slot = SlotPosition(expected[i].second);
        EXPECT_FLOAT_EQ(at.x, slot.x);
        EXPECT_FLOAT_EQ(at.y, slot.y);
        EXPECT_FLOAT_EQ(rows[i]->transform()->localScale.x, 1);
        EXPECT_TRUE(rows[i]->activeInHierarchy());
    }
    EXPECT_FALSE(L(LC::kProfileRowTemplate)->activeSelf()) << "the template stays hidden";
}

TEST_F(LobbyProfile, TheLevelBarFollowsThePercentOnlyWithinZeroToAHundred) {
    EnterLobbyWithInfo();
    // Read from the scene instead of written as a number, since a percent out of range leaves the
    // copied row's bar as the template has it.
    const float templateScale =
        testing_support::At(L(LC::kProfileRowTemplate), "1.0")->transform()->localScale.x;
    struct Case {
        int percent;
        float scale;
    };
    // Values outside the range are ignored, not clamped: 101 and 150 do not give a full bar, nor
    // does -5 give an empty one. Six cases are as many as the popup has slots; a seventh would get
    // no row.
    const Case cases[] = {{150, templateScale}, {-5, templateScale}, {0, 0}, {50, 0.5f}, {100, 1},
                          {101, templateScale}};
    std::vector<Stat> stats;
    for (const Case& c : cases) stats.push_back({GameID::__TLMN__, 3, c.percent, 1, 0, 0});
    ASSERT_TRUE(Deliver("get_user_statistic", Statistic(stats)));
    const auto rows = StatRows();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].percent);
        EXPECT_FLOAT_EQ(BarScale(rows[i]), cases[i].scale);
    }
}

TEST_F(LobbyProfile, ASecondAnswerReplacesTheRows) {
    EnterLobbyWithInfo();
    ASSERT_TRUE(Deliver("get_user_statistic",
                        Statistic({{GameID::__TLMN__}, {GameID::__SAM__}, {GameID::__POKER__}})));
    const auto first = StatRows();
    ASSERT_EQ(first.size(), 3u);
    // The pointers in first dangle once the rows are destroyed. The Ref can still be asked and
    // turns false then.
    const platform::Ref<GameObject> old = first[0];

    ASSERT_TRUE(Deliver("get_user_statistic", Statistic({{GameID::__BA_CAY__, 8, 20, 2, 1, 1}})));
    const auto rows = StatRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(IconOf(rows[0]), "icon-bacay");
    EXPECT_EQ(RowText(rows[0], "2"), "2 / 4 (50%)");
    // The old rows are out of the list right after the answer, but the objects themselves go with
    // the next frame, so the Ref is checked after it.
    client->Frame();
    EXPECT_FALSE(old) << "the old rows are destroyed";

    ASSERT_TRUE(Deliver("get_user_statistic", Statistic(std::vector<Stat>{})));
    EXPECT_TRUE(StatRows().empty()) << "an empty list leaves no rows";
}

// Ids without an icon return an empty name and are skipped, so a new game below id 64 is covered
// without a change here. Raise the bound if ids reach 64.
TEST(LobbyProfileIcons, EveryGameIconHasADrawing) {
    const auto sprites = nlohmann::json::parse(platform::Resources::ReadFile("sprites.json"));
    for (int id = 0; id < 64; ++id) {
        const std::string icon = GameID::GetGameIConSpriteName(id);
        if (!icon.empty()) {
            EXPECT_TRUE(sprites.contains(icon)) << icon;
        }
    }
}
