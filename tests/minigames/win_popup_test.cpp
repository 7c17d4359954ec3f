// The Bầu Cua win popup as the hub opens it: under the UI panel, counting the win up on its
// own clock and removing itself.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/ResourceManager.h"
#include "core/SceneObjectManager.h"
#include "minigames/MoneyWinMiniGameController.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Picture.h"
#include "tests/support/SoundResources.h"
#include "tests/support/TestClient.h"

using platform::GameObject;
using platform::Ref;
using platform::audio::RecordingBackend;
using platform::ui::Label;
using platform::ui::Texture;
using testing_support::SoundResources;
using testing_support::TestClient;
using Texts = std::vector<std::string>;

namespace {

// 210 frames a second: the 2/21-second steps are 20 frames, 1.2 s is 252 and 3 s is 630.
constexpr float kDelta = 1.0f / 210;
constexpr int kCountStart = 252;
constexpr int kStepFrames = 20;
// The parts add up as 252 + 21 * 20 + 630 = 1302: the last text comes at frame 652, one more step
// of 20 frames follows, then 3 s.
constexpr int kLifeFrames = 1302;  // 6.2 s
// What the label holds between the popup's own texts, so that every text it sets shows,
// twice the same one included.
const std::string kUnset = "<unset>";

// One popup as a player would see it, frame by frame since it was shown.
struct Watched {
    // Turns false once the popup is destroyed; Step and RunOut read the popup's end from that, so
    // no raw pointer is kept here.
    Ref<GameObject> object;
    Ref<MoneyWinMiniGameController> popup;
    Ref<Label> label;
    // Step passes over popups that are not shown yet, so the template's own text in a built popup
    // is neither recorded nor replaced.
    bool shown = false;
    // The fixture's frame count when Show ran. Text frames and goneAt are relative to it, which
    // makes popups opened at different times comparable.
    int openedAt = 0;
    std::vector<std::pair<int, std::string>> texts;  // frame since opening, text
    // Stays -1 while the popup lives; once set, later frames leave it alone.
    int goneAt = -1;                                 // first frame it was no longer there

    Texts TextsOnly() const {
        Texts out;
        for (const auto& t : texts) out.push_back(t.second);
        return out;
    }
    std::vector<int> TextFrames() const {
        std::vector<int> out;
        for (const auto& t : texts) out.push_back(t.first);
        return out;
    }
    // Reads through the popup, so call it only while the popup exists. A face without a texture
    // becomes a marker text, so a comparison fails with a readable message instead of following a
    // null reference.
    Texts Faces() const {
        Texts out;
        for (const auto* face : {&popup->textureDice1, &popup->textureDice2, &popup->textureDice3})
            out.push_back(*face ? (*face)->pictureName : "<no texture>");
        return out;
    }
};

// The frames of the 21 texts after opening: 1.2 s, then 2/21 s apart.
std::vector<int> CountFrames() {
    std::vector<int> frames;
    // k = 0 gives frame 252 and k = 20 gives 652.
    for (int k = 0; k < 21; ++k) frames.push_back(kCountStart + k * kStepFrames);
    return frames;
}

// The client booted on the real resources, with the win sound present and the recording
// audio back end in place; frames of 1/210 s.
class WinPopup : public ::testing::Test {
  protected:
    // The sound files and the recording back end must be in place before the client is made,
    // because the sounds load in its first frame.
    void SetUp() override {
        sound = std::make_unique<SoundResources>("minigames-popup",
                                                 std::vector<std::string>{"minipoker_win"});
        // Not owned: the recorder belongs to sound and is valid only until TearDown resets that.
        recorder = &sound->recorder();
        client = std::make_unique<TestClient>();
        client->Frame();  // the hub starts, the sounds load
        Config::__SOUND__ = 1;
        // Drops whatever was recorded during the start, so that the play list begins empty and
        // agrees with soundsSeen, which starts at 0. Clearing it later in a test would leave
        // soundsSeen too high, and Step would miss new sounds.
        recorder->Clear();
    }
    // Undone in reverse order: the references into the scene first, then the client that owns it,
    // and last the resources the client was started on.
    void TearDown() override {
        watched.clear();
        client.reset();
        sound.reset();
    }

    // Builds the popup under the UI panel, as the hub does, without showing it.
    Watched& Build() {
        GameObject* object =
            InstantiateOnUIPanel(MiniGameTemplatePath("BauCua", "BauCuaPanelWinMoney"));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
        // Build therefore goes on with empty references, and tests that need the popup or its
        // label assert them on their own.
        EXPECT_NE(object, nullptr) << "the popup template did not load";
        // Each record has its own heap allocation, so the returned reference stays valid when
        // watched grows. The test with two popups relies on it: it still uses first after opening
        // second.
        auto& w = *watched.emplace_back(std::make_unique<Watched>());
        w.object = object;
        w.popup = object ? object->GetComponent<MoneyWinMiniGameController>() : nullptr;
        EXPECT_TRUE(w.popup) << "no MoneyWinMiniGameController on the popup's root";
        if (w.popup) w.label = w.popup->labelMoney;
        return w;
    }
    // ShowResult on a built popup; its texts and its end are recorded from here on.
    void Show(Watched& w, int64_t moneyWin, int dice1 = 0, int dice2 = 1, int dice3 = 2) {
        // The marker goes in before ShowResult, so that a text set during that call would be
        // noticed by the next Step as well. A label already destroyed is skipped.
        if (w.label) w.label->SetText(kUnset);
        w.shown = true;
        // The count is taken before any frame runs, so the next Step is frame 1 of this popup.
        w.openedAt = frame;
        if (w.popup) w.popup->ShowResult(dice1, dice2, dice3, moneyWin);
    }
    Watched& Open(int64_t moneyWin, int dice1 = 0, int dice2 = 1, int dice3 = 2) {
        Watched& w = Build();
        Show(w, moneyWin, dice1, dice2, dice3);
        return w;
    }

    // Runs one client frame, then notes what it changed: new sounds, new label texts and popups
    // that went. Frames driven directly through client->driver() are not counted or recorded.
    void Step() {
        client->driver().Frame(kDelta);
        ++frame;
        const auto plays = recorder->Plays();
        // Plays() gives the whole list each time; only the entries past soundsSeen are new and get
        // this frame's number.
        for (size_t i = soundsSeen; i < plays.size(); ++i)
            sounds.emplace_back(frame, plays[i].clip);
        soundsSeen = plays.size();
        for (auto& w : watched) {
            if (!w->shown) continue;
            // One text at most is noted per popup and frame, the last one set in it. Putting the
            // marker back is what makes the twenty equal "0" texts of a win of 10 count as twenty.
            if (w->label && w->label->text != kUnset) {
                w->texts.emplace_back(frame - w->openedAt, w->label->text);
                w->label->SetText(kUnset);
            }
            if (!w->object && w->goneAt < 0) w->goneAt = frame - w->openedAt;
        }
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Until every popup is gone, or well past its time.
    void RunOut() {
        // The bound of 3906 frames keeps a popup that never goes from hanging the test; goneAt
        // then stays -1 and the caller's check fails.
        for (int i = 0; i < 3 * kLifeFrames; ++i) {
            bool any = false;
            // Looks at every record, shown or not: a popup that was only built keeps the loop
            // going for as long as it exists.
            for (const auto& w : watched) any = any || w->object;
            if (!any) return;
            Step();
        }
    }
    // Frames (since the given one) at which "minipoker_win" was played.
    std::vector<int> WinSounds(int since = 0) const {
        std::vector<int> out;
        for (const auto& [at, clip] : sounds)
            if (clip == "minipoker_win") out.push_back(at - since);
        return out;
    }
    static int PopupsOnThePanel() {
        platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
        int n = 0;
        // Looks at direct children only and adds 1 for each that carries the controller. With no
        // panel the result is 0.
        for (int i = 0; panel && i < panel->childCount(); ++i)
            n += panel->GetChild(i)->gameObject()->GetComponent<MoneyWinMiniGameController>() !=
                 nullptr;
        return n;
    }

    std::unique_ptr<SoundResources> sound;
    RecordingBackend* recorder = nullptr;
    std::unique_ptr<TestClient> client;
    std::vector<std::unique_ptr<Watched>> watched;
    std::vector<std::pair<int, std::string>> sounds;  // frame, clip
    size_t soundsSeen = 0;
    // Never goes back within a test, so cases that run one after another remember their own start.
    int frame = 0;
};

}  // namespace

// The cases share one client: RunOut ends each popup before the next opens. The record w outlives
// its popup, so texts and frames can still be compared afterwards.
TEST_F(WinPopup, CountsTheWinUpFromZeroAfterTheSoundAndGoesAfterSixPointTwoSeconds) {
    struct Case {
        int64_t win;
        Texts texts;
    };
    const Case cases[] = {
        {2100, {"+ 100",   "+ 200",   "+ 300",   "+ 400",   "+ 500",   "+ 600",   "+ 700",
                "+ 800",   "+ 900",   "+ 1.000", "+ 1.100", "+ 1.200", "+ 1.300", "+ 1.400",
                "+ 1.500", "+ 1.600", "+ 1.700", "+ 1.800", "+ 1.900", "+ 2.000", "+ 2.100"}},
        // 1000 / 21 is 47: the twentieth text is 940, the last the exact amount.
        {1000, {"+ 47",  "+ 94",  "+ 141", "+ 188", "+ 235", "+ 282", "+ 329",
                "+ 376", "+ 423", "+ 470", "+ 517", "+ 564", "+ 611", "+ 658",
                "+ 705", "+ 752", "+ 799", "+ 846", "+ 893", "+ 940", "+ 1.000"}},
        // Below 21 the running value stays 0, so not even the exact amount gets the "+ ".
        {10, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
              "0", "0", "0", "0", "0", "0", "0", "0", "0", "10"}},
        {20, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
              "0", "0", "0", "0", "0", "0", "0", "0", "0", "20"}},
        {21,
         {"+ 1",  "+ 2",  "+ 3",  "+ 4",  "+ 5",  "+ 6",  "+ 7",  "+ 8",  "+ 9",  "+ 10", "+ 11",
          "+ 12", "+ 13", "+ 14", "+ 15", "+ 16", "+ 17", "+ 18", "+ 19", "+ 20", "+ 21"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("win " + std::to_string(c.win));
        const int start = frame;
        Watched& w = Open(c.win);
        RunOut();
        EXPECT_EQ(w.TextsOnly(), c.texts);
        EXPECT_EQ(w.TextFrames(), CountFrames());
        EXPECT_EQ(WinSounds(start), std::vector<int>{kCountStart}) << "once, after 1.2 s";
        EXPECT_EQ(w.goneAt, kLifeFrames) << "the popup lives 6.2 s, not a frame less or more";
        sounds.clear();
    }
    EXPECT_EQ(PopupsOnThePanel(), 0);
}

TEST_F(WinPopup, TheTemplateTextShowsUntilTheFirstStep) {
    Watched& w = Build();
    ASSERT_TRUE(w.label);
    EXPECT_EQ(w.label->text, "0");
    // Called directly instead of through Show, which would overwrite the template's "0" with the
    // marker. For the same reason the frames below bypass Step.
    w.popup->ShowResult(0, 0, 0, 2100);
    // Starting at 1, this runs 251 frames; the single frame further down is the 252nd, on which
    // the first text is due.
    for (int i = 1; i < kCountStart; ++i) client->driver().Frame(kDelta);
    EXPECT_EQ(w.label->text, "0");
    EXPECT_TRUE(recorder->Plays().empty()) << "no sound before 1.2 s";
    client->driver().Frame(kDelta);
    EXPECT_EQ(w.label->text, "+ 100");
}

TEST_F(WinPopup, EachFaceShowsThePictureOfItsSymbol) {
    struct Case {
        int dice1, dice2, dice3;
        Texts faces;
    };
    const Case cases[] = {
        {0, 1, 2, {"baucua_face_nai", "baucua_face_bau", "baucua_face_ga"}},
        {3, 4, 5, {"baucua_face_ca", "baucua_face_cua", "baucua_face_tom"}},
        {4, 0, 4, {"baucua_face_cua", "baucua_face_nai", "baucua_face_cua"}},
        {5, 5, 5, {"baucua_face_tom", "baucua_face_tom", "baucua_face_tom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dice1) + "," + std::to_string(c.dice2) + "," +
                     std::to_string(c.dice3));
        Watched& w = Build();
        ASSERT_TRUE(w.popup);
        // The symbols' children are named after them, in id order.
        const char* names[] = {"Nai", "Bau", "Ga", "Ca", "Cua", "Tom"};
        // Asserted before the loop, which takes children 0 to 5 by index.
        ASSERT_EQ(w.popup->listItem->transform()->childCount(), 6);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(w.popup->listItem->transform()->GetChild(k)->gameObject()->name(), names[k]);
        EXPECT_EQ(w.Faces(), (Texts{"", "", ""})) << "nothing shows before the result";
        // No frame runs between this and the check, so the faces have to be set within ShowResult
        // itself.
        Show(w, 100, c.dice1, c.dice2, c.dice3);
        EXPECT_EQ(w.Faces(), c.faces);
    }
}

TEST_F(WinPopup, TheFaceSharesTheSymbolsPixels) {
    Watched& w = Build();
    ASSERT_TRUE(w.popup);
    // One pixel of four bytes. The checks below compare pointers, so an equal copy of the picture
    // would not pass.
    auto pixels = std::make_shared<const platform::ui::Picture>(1, 1, std::vector<uint8_t>(4, 255));
    w.popup->listItem->transform()->GetChild(3)->gameObject()->GetComponent<Texture>()->SetPicture(
        pixels);
    Show(w, 100, 1, 3, 3);
    // Id 1 names a symbol that was given no picture here, so its face has none, while both faces
    // with id 3 hold the very same object.
    EXPECT_EQ(w.popup->textureDice1->picture(), nullptr);
    EXPECT_EQ(w.popup->textureDice2->picture(), pixels);
    EXPECT_EQ(w.popup->textureDice3->picture(), pixels);
}

TEST_F(WinPopup, AnIdThatNamesNoSymbolLeavesItsFaceAsItWas) {
    struct Case {
        int dice1, dice2, dice3;
        Texts faces;
    };
    // -1 and 6 lie just outside the valid ids 0 to 5. The mixed rows show that a bad id does not
    // keep a good one beside it from being applied.
    const Case cases[] = {
        {-1, 6, INT_MAX, {"before", "before", "before"}},
        {INT_MIN, 2, 100, {"before", "baucua_face_ga", "before"}},
        {7, -6, 0, {"before", "before", "baucua_face_nai"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dice1) + "," + std::to_string(c.dice2) + "," +
                     std::to_string(c.dice3));
        const int start = frame;
        Watched& w = Build();
        ASSERT_TRUE(w.popup);
        // The template's names are empty, so a face that was cleared would look untouched; a name
        // of its own tells the two apart.
        for (auto* face : {&w.popup->textureDice1, &w.popup->textureDice2, &w.popup->textureDice3})
            (*face)->pictureName = "before";
        Show(w, 2100, c.dice1, c.dice2, c.dice3);
        EXPECT_EQ(w.Faces(), c.faces);
        RunOut();
        EXPECT_EQ(w.texts.size(), 21u) << "the win is counted all the same";
        EXPECT_EQ(WinSounds(start), std::vector<int>{kCountStart});
        EXPECT_EQ(w.goneAt, kLifeFrames);
        sounds.clear();
    }
}

TEST_F(WinPopup, ASymbolMissingFromTheListLeavesItsFaceAsItWas) {
    Watched& w = Build();
    ASSERT_TRUE(w.popup);
    // The last child is removed, so the other symbols keep their indexes and id 4 still finds its
    // own.
    platform::Destroy(w.popup->listItem->transform()->GetChild(5)->gameObject());
    ASSERT_EQ(w.popup->listItem->transform()->childCount(), 5);
    // Only the first face is marked. The third has the same missing id and must keep the
    // template's empty name, so the result is "before" for one and "" for the other.
    w.popup->textureDice1->pictureName = "before";
    Show(w, 2100, 5, 4, 5);
    EXPECT_EQ(w.Faces(), (Texts{"before", "baucua_face_cua", ""}));
    RunOut();
    EXPECT_EQ(w.goneAt, kLifeFrames);
}

TEST_F(WinPopup, TwoPopupsRunTheirOwnCountsAndGoEachInItsTime) {
    Watched& first = Open(2100, 0, 1, 2);
    // 105 is no multiple of the 20-frame step, so the two popups never set their texts on the same
    // frame.
    Steps(105);  // half a second later
    Watched& second = Open(1000, 3, 4, 5);
    EXPECT_EQ(PopupsOnThePanel(), 2);
    // Brings the first popup to exactly frame 1302, while the second is at 1197 and has 105 frames
    // left.
    Steps(kLifeFrames - 105);
    EXPECT_FALSE(first.object) << "the first goes at its own 6.2 s";
    EXPECT_TRUE(second.object) << "the second is still counting its own time";
    EXPECT_EQ(PopupsOnThePanel(), 1);
    RunOut();

    EXPECT_EQ(first.goneAt, kLifeFrames);
    EXPECT_EQ(second.goneAt, kLifeFrames);
    EXPECT_EQ(first.TextFrames(), CountFrames());
    EXPECT_EQ(second.TextFrames(), CountFrames());
    ASSERT_EQ(first.texts.size(), 21u);
    ASSERT_EQ(second.texts.size(), 21u);
    EXPECT_EQ(first.texts[19].second, "+ 2.000");
    EXPECT_EQ(first.texts[20].second, "+ 2.100");
    EXPECT_EQ(second.texts[19].second, "+ 940");
    EXPECT_EQ(second.texts[20].second, "+ 1.000");
    // Counted from the test's start, where the first popup opened: 252, and 105 + 252 = 357.
    EXPECT_EQ(WinSounds(), (std::vector<int>{kCountStart, 105 + kCountStart}))
        << "each popup plays its own sound";
    EXPECT_EQ(PopupsOnThePanel(), 0);
}

TEST_F(WinPopup, AMissingLabelSkipsOnlyTheTexts) {
    struct Case {
        const char* name;
        int destroyAfter;  // frames after opening; -1: before ShowResult
        size_t texts;
    };
    // The second case stops at 252 + 9 * 20 = 432, the frame of the tenth text. Step has recorded
    // it before the label is destroyed; the eleventh would be due at 452.
    const Case cases[] = {
        {"no label from the start", -1, 0},
        {"label gone after ten texts", kCountStart + 9 * kStepFrames, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int start = frame;
        Watched& w = Build();
        ASSERT_TRUE(w.label);
        Ref<Label> label = w.label;
        if (c.destroyAfter < 0) platform::Destroy(label->gameObject());
        Show(w, 2100);
        if (c.destroyAfter >= 0) {
            Steps(c.destroyAfter);
            platform::Destroy(label->gameObject());
        }
        RunOut();
        EXPECT_EQ(w.texts.size(), c.texts);
        EXPECT_EQ(WinSounds(start), std::vector<int>{kCountStart});
        EXPECT_EQ(w.goneAt, kLifeFrames);
        sounds.clear();
    }
}

TEST_F(WinPopup, ExtremeAmountsSaturateInsteadOfOverflowing) {
    constexpr int64_t kMax = INT64_MAX;
    constexpr int64_t kMin = INT64_MIN;
    struct Case {
        // The starting amount and what is added to it. ShowResult takes no starting amount, so
        // this test runs the counting routine itself.
        int64_t old, change;
        std::string twentieth, last;
    };
    // In the second row the sum passes the maximum long before the twentieth text, so both texts
    // show the limit. The third row does the same downwards, and a negative value carries its
    // minus without the "+ ".
    const Case cases[] = {
        // 20 * (kMax / 21) still fits; the last text is the exact amount.
        {0, kMax, "+ 8.784.163.844.623.596.000", "+ 9.223.372.036.854.775.807"},
        {kMax - 5, kMax, "+ 9.223.372.036.854.775.807", "+ 9.223.372.036.854.775.807"},
        {kMin + 5, kMin, "-9.223.372.036.854.775.808", "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.old) + " + " + std::to_string(c.change));
        Watched& w = Build();
        ASSERT_TRUE(w.popup);
        w.label->SetText(kUnset);
        // Show is not used here, so its bookkeeping is done by hand; without it Step would skip
        // this popup and record no texts.
        w.shown = true;
        w.openedAt = frame;
        w.popup->StartRoutine(w.popup->ShowEffectMoneyLabel(w.label, c.old, c.change, 2, "", "."));
        RunOut();
        ASSERT_EQ(w.texts.size(), 21u);
        EXPECT_EQ(w.texts[19].second, c.twentieth);
        EXPECT_EQ(w.texts[20].second, c.last);
        // The popup goes at its usual time although ShowResult was never called.
        EXPECT_EQ(w.goneAt, kLifeFrames);
    }
}
