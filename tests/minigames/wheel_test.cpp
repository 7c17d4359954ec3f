// The prize wheel in the running lobby against the loopback peer: the tile opens it through
// the hub, its sectors show the prizes, the spin button asks the server, a spin answer turns
// the wheel to the server's sector, the win popup counts the prize up and the balance is
// stored only when the wheel stands still; the close button ends all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/SceneObjectManager.h"
#include "minigames/WheelBehaviour.h"
#include "minigames/WheelRotation.h"
#include "minigames/WheelSpinController.h"
#include "minigames/WheelWinMoney.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/SoundResources.h"
#include "tests/support/UiInput.h"

using namespace lobby_test;
using platform::Ref;
using platform::ui::Label;
using testing_support::SoundResources;
using Texts = std::vector<std::string>;

namespace {

// 64 frames a second: the spin timer adds exact binary fractions, so a spin of n turns
// ends exactly 64 * n frames after its answer.
constexpr float kDelta = 1.0f / 64;
constexpr int kFramesPerTurn = 64;
// The popup is watched at 210 frames a second, where its 2/21-second steps are 20 frames
// and its 6.2 seconds 1302.
constexpr float kPopupDelta = 1.0f / 210;
constexpr int kPopupLifeFrames = 1302;
constexpr int kPopupFirstCount = 252;  // 1.2 s
constexpr int kPopupStepFrames = 20;
constexpr int64_t kStartGold = 1234567;
constexpr float kSector = 45;

// Paths in the wheel panel.
constexpr const char* kShade = "0";
constexpr const char* kWheel = "2";
constexpr const char* kSpinsLabel = "5";
constexpr const char* kSpinButton = "6";
constexpr const char* kCloseButton = "7";
std::string SectorLabel(int k) {
    return "2.1." + std::to_string(k);
}

ParamObject SpinInfo(const std::vector<int>& prizes, int64_t spins) {
    ParamObject info;
    info.PutIntArray("list_item", prizes);
    info.PutLong("number_spin", spins);
    return info;
}
ParamObject SpinAnswer(int id, int64_t money, int spins) {
    ParamObject answer;
    answer.PutBool("success", true);
    answer.PutInt("item_id", id);
    answer.PutLong("money", money);
    answer.PutInt("number_spin", spins);
    return answer;
}

const std::vector<int> kPrizes = {50000, 1500, 2000000, 999, 100000, 5000, 20000, 12345678};

// An angle in [0, 360).
float Normalized(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
}
// How far apart two angles are around the circle.
float AngleGap(float a, float b) {
    const float d = Normalized(a - b);
    return std::min(d, 360 - d);
}

// The random numbers of the next spins: the turns (below 0.5 three, else four), then the
// offset into the sector (0 is 5.625 degrees, 1 is 37.5).
class RandomScript {
  public:
    RandomScript() {
        platform::Random::SetSource([this] {
            if (values.empty()) return 0.5;
            const double v = values.front();
            values.pop_front();
            return v;
        });
    }
    ~RandomScript() { platform::Random::SetSource(nullptr); }
    void Next(double turns, double offset) {
        values.push_back(turns);
        values.push_back(offset);
    }
    static float Offset(double v) {
        return kSector * 0.125f + static_cast<float>(v) * (kSector / 1.2f - kSector * 0.125f);
    }

  private:
    std::deque<double> values;
};

class WheelTest : public LobbyFixture {
  protected:
    void SetUp() override {
        sound = std::make_unique<SoundResources>(
            "minigames-wheel", std::vector<std::string>{"Button_Click", "minipoker_win"});
        LobbyFixture::SetUp();
        EnterLobbyWithInfo();
        Config::__SOUND__ = 1;
        sound->recorder().Clear();
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        sound.reset();
    }

    static GameObject* Panel() { return WheelSpinController::Instance().m_ScreenObject.Get(); }
    static GameObject* W(const std::string& path) { return testing_support::At(Panel(), path); }
    static std::string WText(const std::string& path) {
        return testing_support::LabelText(W(path));
    }
    static WheelRotation* Rotation() {
        return Panel() ? Panel()->GetComponent<WheelRotation>() : nullptr;
    }
    static float WheelAngle() { return W(kWheel)->transform()->localEulerAngles.z; }
    static bool Spinning() { return Rotation() && Rotation()->wheelState == WheelStates::Spinning; }
    static std::vector<WheelWinMoney*> Popups() {
        std::vector<WheelWinMoney*> found;
        platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
        for (int i = 0; panel && i < panel->childCount(); ++i)
            if (auto* p = panel->GetChild(i)->gameObject()->GetComponent<WheelWinMoney>())
                found.push_back(p);
        return found;
    }
    static int WheelPanels() {
        int n = 0;
        platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
        for (int i = 0; panel && i < panel->childCount(); ++i)
            n += panel->GetChild(i)->gameObject()->GetComponent<WheelBehaviour>() != nullptr;
        return n;
    }

    // The tile asks, the peer answers, the hub opens the wheel.
    void OpenWheel(const std::vector<int>& prizes = kPrizes, int64_t spins = 5) {
        const size_t asked = Sent("lobby.get_wheel_spin_info").size();
        peer.QueueAnswer("lobby.get_wheel_spin_info",
                         {"get_wheel_spin_info", SpinInfo(prizes, spins), false});
        TapTile("VQMM");
        ASSERT_TRUE(WaitSent("lobby.get_wheel_spin_info", asked + 1)) << "the tile did not ask";
        ASSERT_TRUE(Pump([] { return Panel() != nullptr && !Queued("get_wheel_spin_info"); }))
            << "the wheel did not open";
        ASSERT_NE(Rotation(), nullptr);
    }
    // A spin answer as the server sends it, taken by the hub in the next frame.
    void Answer(const ParamObject& answer) {
        Connector::QueueResponse("spine_wheel_play", answer);
        Step();
    }
    void Step() { client->driver().Frame(kDelta); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : sound->recorder().Plays()) n += p.clip == clip;
        return n;
    }
    static std::string Gold() { return Text(LobbyController::kGoldLabel); }

    // One spin from its answer to the frame the wheel stands still, watched frame by frame.
    struct Watched {
        std::vector<float> angles;  // after the answer's frame, then after each frame
        int frames = 0;             // frames from the answer until the wheel stood still
        bool moneyEarly = false;    // the balance changed before the wheel stood still
        bool updateEarly = false;   // "update_money_now" was queued before that
    };
    Watched Spin(int id, int64_t money, int spins) {
        Watched w;
        const int64_t before = Config::__MONEY__;
        Answer(SpinAnswer(id, money, spins));
        w.angles.push_back(WheelAngle());
        while (Spinning() && w.frames < 10 * kFramesPerTurn) {
            w.moneyEarly |= Config::__MONEY__ != before;
            w.updateEarly |= Queued("update_money_now") > 0;
            Step();
            ++w.frames;
            if (Panel()) w.angles.push_back(WheelAngle());
        }
        return w;
    }

    std::unique_ptr<SoundResources> sound;
    RandomScript random;
};

}  // namespace

TEST_F(WheelTest, TheSectorsShowThePrizesShortAndTheSpinsLabelTheSpinsLeft) {
    struct Case {
        const char* name;
        std::vector<int> prizes;
        Texts labels;
    };
    const Case cases[] = {
        {"eight prizes", kPrizes, {"50K", "1.5K", "2M", "999", "100K", "5K", "20K", "12.3M"}},
        {"six prizes leave the last two labels as they were",
         {1000, 2500, 0, 7, 1000000, 30000},
         {"1K", "2.5K", "0", "7", "1M", "30K", "", ""}},
        {"a longer list is cut to the labels",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    int64_t spins = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!Panel())
            OpenWheel(c.prizes, spins);
        else
            ASSERT_TRUE(Deliver("get_wheel_spin_info", SpinInfo(c.prizes, spins)));
        EXPECT_EQ(Config::__LIST_ITEM_WHEEL__, c.prizes);
        Texts shown;
        for (int k = 0; k < 8; ++k) shown.push_back(WText(SectorLabel(k)));
        EXPECT_EQ(shown, c.labels);
        EXPECT_EQ(WText(kSpinsLabel), "Lượt quay: " + std::to_string(spins));
        EXPECT_EQ(WheelPanels(), 1) << "a new answer replaces the open panel";
        ++spins;
    }
}

TEST_F(WheelTest, LabelKSitsOnSectorKSeenFromThePointer) {
    OpenWheel();
    GameObject* wheel = W(kWheel);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // The label's direction from the centre, measured from the top, anticlockwise: the
        // way the pointer sees the wheel's points once the wheel turns back by that angle.
        const platform::Vector3 p = W(SectorLabel(k))->transform()->localPosition;
        const float fromTop = Normalized(std::atan2(-p.x, p.y) * 180 / 3.14159265f);
        EXPECT_GT(fromTop, kSector * k + 5);
        EXPECT_LT(fromTop, kSector * k + kSector - 5);
        EXPECT_EQ(W(SectorLabel(k))->transform()->parent(), W("2.1")->transform());
    }
    EXPECT_EQ(W("2.1")->transform()->parent(), wheel->transform()) << "labels turn with it";
}

TEST_F(WheelTest, TheShadeTakesTouchesMeantForTheLobbyWhileTheWheelIsOpen) {
    OpenWheel();
    GameObject* tile = Tile("VQMM");
    ASSERT_NE(tile, nullptr);
    const platform::Vector3 at = tile->transform()->position();
    GameObject* reached = testing_support::ClickAt({at.x, at.y});
    EXPECT_EQ(reached, W(kShade));
    EXPECT_EQ(Sent("lobby.get_wheel_spin_info").size(), 1u);
}

TEST_F(WheelTest, TheSpinButtonAsksTheServerOnEveryPressAlsoWhileTheWheelTurns) {
    OpenWheel();
    sound->recorder().Clear();
    ASSERT_TRUE(testing_support::Click(W(kSpinButton)));
    ASSERT_TRUE(testing_support::Click(W(kSpinButton)));
    ASSERT_TRUE(WaitSent("lobby.spine_wheel_play", 2));
    Answer(SpinAnswer(1, 5000, 4));
    ASSERT_TRUE(Spinning());
    ASSERT_TRUE(testing_support::Click(W(kSpinButton)));
    ASSERT_TRUE(WaitSent("lobby.spine_wheel_play", 3));
    for (const auto& request : Sent("lobby.spine_wheel_play")) {
        EXPECT_TRUE(request.Params().IsEmpty());
        EXPECT_FALSE(request.Room().has_value()) << "a zone request";
    }
    EXPECT_EQ(Plays("Button_Click"), 3);
}

TEST_F(WheelTest, ASpinRestsInsideTheServersSectorWhateverItsStartAfterThreeOrFourTurns) {
    OpenWheel();
    struct Case {
        int id;
        double turnsValue;
        int turns;
        double offsetValue;
        float start;  // NAN: where the last spin left it
    };
    const float kHere = NAN;
    const Case cases[] = {
        {2, 0.0, 3, (20 - 5.625) / 31.875, 0},  // 20 degrees into sector 2: rests at 250
        {7, 0.75, 4, 0.0, kHere},
        {0, 0.49, 3, 0.999, kHere},
        {5, 0.5, 4, 0.5, 123.5f},
        {3, 0.2, 3, 0.3, -1000},
        {5, 0.9, 4, 0.5, kHere},  // the same sector twice in a row still turns 4 times
    };
    int64_t money = 2000000;
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " from " + std::to_string(c.start));
        if (!std::isnan(c.start)) W(kWheel)->transform()->localEulerAngles.z = c.start;
        const float start = Normalized(WheelAngle());
        random.Next(c.turnsValue, c.offsetValue);
        const float offset = RandomScript::Offset(c.offsetValue);
        const Watched w = Spin(c.id, ++money, 4);

        EXPECT_EQ(Rotation()->rotationQTY, c.turns);
        EXPECT_EQ(Rotation()->rndIndexSection, c.id);
        EXPECT_EQ(w.frames, c.turns * kFramesPerTurn) << "one second a turn";
        const float rest = Normalized(WheelAngle());
        EXPECT_NEAR(AngleGap(rest, -(kSector * c.id + offset)), 0, 0.1f) << rest;
        // Seen from the pointer the wheel's point at -rest stands at the top.
        EXPECT_EQ(static_cast<int>(Normalized(-rest) / kSector), c.id);
        // Backwards all the way, by the start, the sector angle and the full turns.
        for (size_t i = 1; i < w.angles.size(); ++i) ASSERT_LE(w.angles[i], w.angles[i - 1]) << i;
        EXPECT_NEAR(w.angles.front() - w.angles.back(),
                    start + kSector * c.id + 360 * c.turns + offset, 0.1f);
        EXPECT_FALSE(w.moneyEarly);
        EXPECT_FALSE(w.updateEarly);
        EXPECT_EQ(Config::__MONEY__, money);
    }
    EXPECT_TRUE(LogHolds("itemNumber: 2"));
    EXPECT_TRUE(LogHolds("itemNumber: 7"));
}

TEST_F(WheelTest, TheWinPopupCountsTheFullPrizeAfterTheSpinAndGoesAfterSixPointTwoSeconds) {
    OpenWheel();
    Spin(6, 3000000, 2);
    EXPECT_EQ(WText(kSpinsLabel), "Lượt quay: 2");
    ASSERT_EQ(Popups().size(), 1u) << "the popup opens as the wheel stops";
    Ref<WheelWinMoney> popup = Popups()[0];
    Ref<Label> label = popup->labelMoney;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(Config::__MONEY__, 3000000);

    // The prize of sector 6 is 20000: steps of 952, then the exact amount.
    std::vector<std::pair<int, std::string>> texts;  // frame since the stop, text
    std::string last = label->text;
    int frames = 0;
    while (popup && frames < 2 * kPopupLifeFrames) {
        client->driver().Frame(kPopupDelta);
        ++frames;
        if (frames == 2) {
            EXPECT_EQ(Gold(), "3.000.000") << "the lobby redraws the balance once stopped";
        }
        if (label && label->text != last) texts.emplace_back(frames, last = label->text);
    }
    EXPECT_EQ(frames, kPopupLifeFrames) << "6.2 s after the wheel stopped";
    ASSERT_EQ(texts.size(), 21u);
    for (int k = 0; k < 21; ++k)
        EXPECT_EQ(texts[k].first, kPopupFirstCount + k * kPopupStepFrames) << k;
    EXPECT_EQ(texts[0].second, "+ 952");
    EXPECT_EQ(texts[19].second, "+ 19.040");
    EXPECT_EQ(texts[20].second, "+ 20.000");
    EXPECT_EQ(Plays("minipoker_win"), 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Panel()) << "the wheel stays open";
}

TEST_F(WheelTest, ASecondAnswerDuringASpinOnlyChangesTheSpinsLabel) {
    OpenWheel();
    random.Next(0.0, 0.5);
    Answer(SpinAnswer(4, 7000000, 3));
    Steps(kFramesPerTurn);
    ASSERT_TRUE(Spinning());
    random.Next(0.9, 0.0);
    Answer(SpinAnswer(1, 9000000, 2));
    EXPECT_EQ(WText(kSpinsLabel), "Lượt quay: 2");
    EXPECT_EQ(Rotation()->rndIndexSection, 4);
    EXPECT_EQ(Rotation()->rotationQTY, 3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Queued("update_money_now"), 0);
    Steps(3 * kFramesPerTurn);
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(static_cast<int>(Normalized(-WheelAngle()) / kSector), 4);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Config::__MONEY__, 7000000) << "the first answer's balance";
    Steps(2 * kFramesPerTurn);
    EXPECT_EQ(Popups().size(), 1u) << "no second popup";
    EXPECT_EQ(Config::__MONEY__, 7000000);
}

TEST_F(WheelTest, CloseEndsTheSpinWithoutPopupOrBalanceAndTheTileOpensTheWheelAgain) {
    OpenWheel();
    Answer(SpinAnswer(3, 8000000, 1));
    Steps(kFramesPerTurn);
    ASSERT_TRUE(Spinning());
    sound->recorder().Clear();
    ASSERT_TRUE(testing_support::Click(W(kCloseButton)));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(WheelPanels(), 0);
    EXPECT_EQ(Plays("Button_Click"), 1);
    EXPECT_FALSE(Config::__TURN_ON_MINI_VQMM__);
    Steps(5 * kFramesPerTurn);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Config::__MONEY__, kStartGold);
    EXPECT_EQ(Gold(), "1.234.567");
    EXPECT_EQ(Plays("minipoker_win"), 0);

    // Late answers to a closed wheel are taken and change nothing.
    Answer(SpinAnswer(2, 9000000, 0));
    EXPECT_EQ(Queued("spine_wheel_play"), 0);
    EXPECT_EQ(Config::__MONEY__, kStartGold);

    OpenWheel({10, 20, 30}, 7);
    EXPECT_EQ(Sent("lobby.get_wheel_spin_info").size(), 2u);
    EXPECT_EQ(WText(SectorLabel(2)), "30");
    EXPECT_EQ(WText(kSpinsLabel), "Lượt quay: 7");
}

TEST_F(WheelTest, AnIdTheListDoesNotHoldShowsNoPopupButTheBalanceIsStored) {
    OpenWheel({50000, 1500, 2000, 999, 100000, 5000});  // six prizes
    struct Case {
        int id;
        int restSector;  // the sector whose angle the wheel stops at
    };
    const Case cases[] = {{6, 6},  {7, 7},       {8, 0},       {13, 5},         {-1, 7},
                          {-8, 0}, {INT_MAX, 7}, {INT_MIN, 0}, {INT_MIN + 3, 3}};
    int64_t money = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        random.Next(0.0, 0.5);
        const Watched w = Spin(c.id, ++money, 1);
        EXPECT_EQ(w.frames, 3 * kFramesPerTurn);
        const float rest = Normalized(WheelAngle());
        EXPECT_NEAR(AngleGap(rest, -(kSector * c.restSector + RandomScript::Offset(0.5))), 0, 0.1f);
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(Config::__MONEY__, money);
        EXPECT_FALSE(w.moneyEarly);
    }
    Steps(2);
    EXPECT_EQ(Gold(), "109");
    EXPECT_EQ(Plays("minipoker_win"), 0);
}
