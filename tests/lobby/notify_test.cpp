// The server-notice banner on the running hub (it is built at start-up under the hub):
// a notice scrolls through the strip at one panel width in 5 seconds, passes as often as
// its step says, fades the strip in and out, and the next one waits for the fade-out.
// The unread-mail badge in the real lobby follows the count the frame after it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/SystemDialogController.h"
#include "core/UtilsFunction.h"
#include "lobby/EmailNotReadController.h"
#include "lobby/NotifyServerController.h"
#include "platform/render/DrawList.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

using platform::GameObject;
using platform::Rect;
using platform::Ref;
using platform::ui::Label;
using platform::ui::Panel;
using testing_support::At;
using testing_support::Overlap;
using testing_support::TestClient;
using testing_support::WorldRect;

namespace {

// Turns counted frames into seconds. The timing checks rely on each client frame advancing the
// clock by this same 1/60 s.
constexpr float kDt = 1.0f / 60;

// Gives null when there is no banner. Nearly all helpers below start from here, so they always
// look at the current instance and keep no pointer between frames.
NotifyServerController* Banner() {
    return NotifyServerController::Instance.Get();
}
GameObject* BannerRoot() {
    return Banner() ? Banner()->gameObject() : nullptr;
}
// The clipping panel is the first child of the banner root, and the label is the first child of
// that panel, hence the paths "0" and "0.0".
Panel* ClipPanel() {
    GameObject* clip = At(BannerRoot(), "0");
    return clip ? clip->GetComponent<Panel>() : nullptr;
}
Label* NoticeLabel() {
    GameObject* label = At(BannerRoot(), "0.0");
    return label ? label->GetComponent<Label>() : nullptr;
}
// Expects the label to exist; the fixture's SetUp asserts that before a test body runs.
float LabelX() {
    return NoticeLabel()->transform()->localPosition.x;
}
float RootAlpha() {
    return UtilsFunction::Instance().GetAlphaByTranfrom(BannerRoot()->transform());
}
// Cut to an int because the expected positions are worked out in whole numbers, such as 350 / 2 +
// 20 = 195.
int PanelWidth() {
    return static_cast<int>(ClipPanel()->width());
}
int TextWidth() {
    return static_cast<int>(NoticeLabel()->printedSize().x);
}
// Climbs from the object to the top of the scene. The object counts as being under itself, and a
// null object or a null root gives false.
bool IsUnder(const GameObject* o, const GameObject* root) {
    for (; o != nullptr;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (o == root) return true;
    return false;
}
// The label travels from w/2 + 20 to -w/2 - t - 20, which is w + t + 40 in all, at w / 5 a second.
// With w = 350 and a text 310 wide that is 700 * 5 / 350 = 10 seconds. It measures the text now in
// the label, so call it after the notice has been taken.
double PassSeconds() {
    const int w = PanelWidth();
    return static_cast<double>(w + TextWidth() + 40) * 5 / w;
}

// Runs the banner on a bare client with no lobby. The helpers count frames and passes from
// outside, by watching the label move.
class NotifyBannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Connector::ClearResponsesForTest();
        client.Frame();  // the hub starts and builds the banner
        ASSERT_NE(Banner(), nullptr);
        ASSERT_NE(ClipPanel(), nullptr);
        ASSERT_NE(NoticeLabel(), nullptr);
    }
    // One frame; true when the label jumped back to the right (a new pass began).
    bool Step() {
        // Must be read before the frame, as the jump shows only in comparison with the previous
        // position.
        const float before = LabelX();
        client.Frame();
        // Scrolling moves the label left by about 1.2 units a frame (350 / 5 / 60), while a new
        // pass throws it right by more than the panel width. A limit of 100 tells the two apart
        // with plenty of room.
        return LabelX() > before + 100;
    }
    // Frames while the notice is on screen; the passes seen and the frames taken.
    struct Run {
        // Starts at 1 because the first pass has begun by the time a notice is on screen; each
        // jump back adds another.
        int passes = 1;
        int frames = 0;
    };
    // The frame limit ends the loop if the banner never becomes free. The flag stays set during
    // the fade-out, so the frames counted include that time too.
    Run UntilIdle(int maxFrames) {
        Run run;
        while (Banner()->notifyEnable && run.frames < maxFrames) {
            run.passes += Step() ? 1 : 0;
            ++run.frames;
        }
        return run;
    }

    TestClient client;
};

// The paths of the texts (and, with `areas`, the touch areas) drawn over the box, leaving
// out what lies under `skip` and, when `within` is given, what does not lie under it.
std::vector<std::string> DrawnOver(const platform::Scene& scene, const Rect& box,
                                   const GameObject* skip, const GameObject* within, bool areas) {
    std::vector<std::string> found;
    for (const platform::render::DrawItem& item : platform::render::DrawList::Collect(scene)) {
        const GameObject* o = item.widget->gameObject();
        const auto* area = o->GetComponent<platform::ui::TouchArea>();
        const bool text = dynamic_cast<const Label*>(item.widget) != nullptr;
        // Leaves out the strip or toast being tested, which would otherwise overlap itself.
        if (IsUnder(o, skip) || (within && !IsUnder(o, within))) continue;
        // A label always counts. Another widget counts when areas are asked for and its object
        // also carries a touch area.
        if (!text && (!areas || area == nullptr)) continue;
        // A text is measured by its own rectangle even if its object can be touched; anything else
        // by its touch area, which may differ in size from the picture.
        Rect r = text ? WorldRect(*item.widget, item.widget->LocalRect())
                      : WorldRect(*area, area->LocalRect());
        // A clipped item counts with its visible part, so a row scrolled out of its list covers
        // nothing.
        if (item.clipped) r = Overlap(r, item.clip);
        const Rect both = Overlap(r, box);
        // Both sides must be above zero, so rectangles that merely share an edge do not overlap.
        if (both.width > 0 && both.height > 0) found.push_back(o->Path());
    }
    return found;
}
}  // namespace

TEST_F(NotifyBannerTest, ANoticeScrollsFromBeyondTheRightEdgeToBeyondTheLeftAtAWidthIn5s) {
    const std::string message = "[ffff00ff]Xin Chúc mừng[-] Minh Anh vừa thắng 1.000.000";
    // The colour codes are part of the text the label keeps, as the comparison with message below
    // shows.
    NotifyServerController::addNotify(message, 1);
    EXPECT_FALSE(Banner()->notifyEnable) << "nothing is shown before the banner's step";
    client.Frame();  // taken and placed; it moves from the next frame
    ASSERT_TRUE(Banner()->notifyEnable);
    EXPECT_TRUE(NotifyServerController::mListNotify.empty());
    EXPECT_EQ(NoticeLabel()->text, message);
    EXPECT_EQ(NoticeLabel()->pivot, platform::ui::Pivot::Left);

    const int w = PanelWidth();
    const int t = TextWidth();
    // Pins the width that the banner's speed depends on: 350 units in 5 seconds is 70 a second.
    ASSERT_EQ(w, 350);
    ASSERT_GT(t, 200);
    const float y = NoticeLabel()->transform()->localPosition.y;
    EXPECT_FLOAT_EQ(LabelX(), static_cast<float>(w / 2 + 20));
    EXPECT_FLOAT_EQ(Banner()->from.x, static_cast<float>(w / 2 + 20));
    // With w = 350 and a text 300 wide this is -175 - 300 - 20 = -495.
    EXPECT_FLOAT_EQ(Banner()->to.x, static_cast<float>(-w / 2 - t - 20));
    // The text's left end starts out of sight beyond the panel's right edge.
    const platform::Vector3 start = NoticeLabel()->transform()->position();
    // The label starts 20 units outside the edge, so a point 1 to its left is still 19 outside,
    // and a point 30 to its left is 10 inside.
    EXPECT_FALSE(ClipPanel()->IsVisible({start.x - 1, start.y}));
    EXPECT_TRUE(ClipPanel()->IsVisible({start.x - 30, start.y}));

    const double pass = PassSeconds();
    const double speed = w / 5.0;
    // One and a half frames of travel, 1.75 units at this speed, because the step in which the
    // movement starts and ends may differ by a frame.
    const double tolerance = speed * kDt * 1.5;
    int frames = 0;
    // The frame count runs on over the three times, so each is measured from the start of the
    // pass.
    for (const double at : {1.0, pass / 2, pass - 0.5}) {
        SCOPED_TRACE(at);
        while (frames * kDt < at) {
            client.Frame();
            ++frames;
        }
        // Uses the time really run, not the wanted one, since the loop stops at the first whole
        // frame past it. After 1 second the label should be near 195 - 70 = 125.
        EXPECT_NEAR(LabelX(), w / 2 + 20 - speed * frames * kDt, tolerance);
        EXPECT_FLOAT_EQ(NoticeLabel()->transform()->localPosition.y, y);
    }
    // Two frames past the computed end, so that rounding cannot leave the label just short of it.
    while (frames * kDt < pass + 2 * kDt) {
        client.Frame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(LabelX(), static_cast<float>(-w / 2 - t - 20));
    // Its right end stops out of sight beyond the left edge, and no second pass follows.
    const platform::Vector3 end = NoticeLabel()->transform()->position();
    // The text's right end lies 20 units beyond the left edge, so a point 1 further right must
    // still be hidden.
    EXPECT_FALSE(ClipPanel()->IsVisible({end.x + static_cast<float>(t) + 1, end.y}));
    // The extra second covers the fade-out too: the label rests at its end position and is not put
    // back afterwards.
    client.driver().Advance(1);
    EXPECT_FLOAT_EQ(LabelX(), static_cast<float>(-w / 2 - t - 20));
}

TEST_F(NotifyBannerTest, TheStripFadesInWithTheFirstPassAndOutAfterTheLastBeforeItIsFree) {
    EXPECT_FLOAT_EQ(RootAlpha(), 0) << "transparent before the first notice";
    NotifyServerController::addNotify("Loa: xin chào cả nhà", 1);
    client.Frame();
    const double pass = PassSeconds();
    client.driver().Advance(0.1);
    // The fade-in takes 0.2 s, so halfway it is near 0.5. One frame changes the alpha by about
    // 0.08, which the tolerance of 0.1 covers.
    EXPECT_NEAR(RootAlpha(), 0.5f, 0.1f);
    client.driver().Advance(0.15);
    EXPECT_FLOAT_EQ(RootAlpha(), 1);

    // Until the pass ends the strip stays; then 0.2 s of fade-out, and only at its end
    // is the banner free again.
    int frames = static_cast<int>(std::lround(0.25 / kDt));
    bool fading = false;
    int fadeFrames = 0;
    while (Banner()->notifyEnable && frames < 2000) {
        client.Frame();
        ++frames;
        // Once set it stays set, so the frame on which the alpha reaches 0 is counted as part of
        // the fade as well.
        if (RootAlpha() < 1) fading = true;
        if (fading) ++fadeFrames;
        // Reaching 0 and becoming free must fall on the same frame: a banner that is still busy
        // may not be fully transparent.
        if (Banner()->notifyEnable && fading) {
            EXPECT_GT(RootAlpha(), 0) << frames;
        }
    }
    // Tells a banner that finished from a loop that ran into its limit of 2000 frames.
    ASSERT_FALSE(Banner()->notifyEnable);
    EXPECT_FLOAT_EQ(RootAlpha(), 0);
    EXPECT_NEAR(fadeFrames * kDt, 0.2, 3 * kDt);
    EXPECT_NEAR(frames * kDt, pass + 0.2, 4 * kDt);
    // The finished fade is allowed one more frame to go from the object.
    client.Frame();
    EXPECT_EQ(BannerRoot()->GetComponent<platform::ui::TweenAlpha>(), nullptr)
        << "the fades remove themselves";
}

TEST_F(NotifyBannerTest, TheStepGivesThePassesAndZeroOrLessGivesOne) {
    struct Case {
        int step;
        int passes;
    };
    // INT_MIN is included because subtracting 1 from it or negating it would overflow an int; like
    // 0 and -4 it must give a single pass. All cases share one banner, so each has to end idle for
    // the next notice to be taken on the following frame.
    const Case cases[] = {{2, 2}, {3, 3}, {1, 1}, {0, 1}, {-4, 1}, {INT_MIN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        NotifyServerController::addNotify("Hi", c.step);
        client.Frame();
        ASSERT_TRUE(Banner()->notifyEnable);
        const double pass = PassSeconds();
        // A very short text still takes a little over 5 seconds a pass.
        EXPECT_GT(pass, 5.0);
        // Under 6 seconds means w + t + 40 is below 1.2 w, so at a width of 350 the text must be
        // narrower than 30.
        EXPECT_LT(pass, 6.0);
        const Run run = UntilIdle(4000);
        EXPECT_EQ(run.passes, c.passes);
        // The fade-out is added once, not per pass, so three passes take 3 * pass + 0.2. The
        // tolerance grows by two frames a pass, as each restart can round up to a whole frame.
        EXPECT_NEAR(run.frames * kDt, c.passes * pass + 0.2, (2 + 2 * c.passes) * kDt);
    }
}

TEST_F(NotifyBannerTest, TwoNoticesOfOneFrameFollowEachOtherAfterTheFirstFadedOut) {
    NotifyServerController::addNotify("đầu tiên", 1);
    NotifyServerController::addNotify("thứ hai", 2);
    client.Frame();
    ASSERT_EQ(NoticeLabel()->text, "đầu tiên");
    // The first notice has left the queue and the second waits there with its own step untouched.
    ASSERT_EQ(NotifyServerController::mListNotify.size(), 1u);
    EXPECT_EQ(NotifyServerController::mListNotify.front().GetUtfString("message"), "thứ hai");
    EXPECT_EQ(NotifyServerController::mListNotify.front().GetInt("step"), 2);
    const double firstPass = PassSeconds();

    int frames = 0;
    float alphaBefore = RootAlpha();
    while (NoticeLabel()->text == "đầu tiên" && frames < 2000) {
        // Read before each frame, because the frame that swaps the text also starts the next
        // notice. After the loop it holds the last alpha that belonged to the first one.
        alphaBefore = RootAlpha();
        client.Frame();
        ++frames;
    }
    ASSERT_EQ(NoticeLabel()->text, "thứ hai");
    EXPECT_FLOAT_EQ(alphaBefore, 0) << "the strip had faded out completely";
    // The second notice may not cut the first short: its whole pass and the 0.2 s fade-out must be
    // over, give or take one frame.
    EXPECT_GE(frames * kDt, firstPass + 0.2 - kDt);
    EXPECT_TRUE(Banner()->notifyEnable);
    EXPECT_TRUE(NotifyServerController::mListNotify.empty());
    // The count starts from the second notice's own step, with nothing left over from the first.
    EXPECT_EQ(Banner()->mCountStep, 2);
    EXPECT_FLOAT_EQ(LabelX(), static_cast<float>(PanelWidth() / 2 + 20));
    // The earlier notice's pass tween went; the new one is the only one.
    std::vector<platform::ui::TweenPosition*> tweens;
    for (const auto& c : NoticeLabel()->gameObject()->AllComponents())
        if (auto* tween = dynamic_cast<platform::ui::TweenPosition*>(c.get()))
            tweens.push_back(tween);
    EXPECT_EQ(tweens.size(), 1u);
    const Run run = UntilIdle(4000);
    // Following directly on another notice must not cost or add a pass.
    EXPECT_EQ(run.passes, 2);
}

TEST_F(NotifyBannerTest, TheTemplateCarriesWhatTheBannerReaches) {
    GameObject* root = BannerRoot();
    EXPECT_EQ(root->transform()->parent(), client.hub()->transform()) << "under the hub";
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_NE(root->GetComponent<Panel>(), nullptr);
    ASSERT_NE(ClipPanel(), nullptr);
    EXPECT_EQ(ClipPanel()->clipping, platform::ui::Clipping::SoftClip);
    EXPECT_GE(ClipPanel()->width(), 300) << "room for a few words at a time";
    ASSERT_NE(NoticeLabel(), nullptr);
    EXPECT_EQ(NoticeLabel()->color.r, 1);
    EXPECT_GE(NoticeLabel()->fontSize, 18);

    // The banner takes no touches.
    EXPECT_TRUE(root->GetComponentsInChildren<platform::ui::TouchArea>(true).empty());

    // Above the screens themselves; below each of their boards (the child at the path
    // `boards` and all below it), every popup, the wait mask, the dialogs and the toast.
    struct Depths {
        std::vector<int> screen, over;
    };
    // A std::function and not a plain lambda, because the walk calls itself by name for the
    // children. It reads the template's tree, so the depths are those stored in it and no screen
    // has to be opened.
    std::function<void(const nlohmann::json&, const std::string&, const std::string&, Depths&)>
        walk = [&](const nlohmann::json& o, const std::string& path, const std::string& boards,
                   Depths& out) {
            // A path is "/" for the root and "/4/" for its fifth child. The closing slash keeps
            // "/4/" from matching "/40/". An empty boards string makes nothing a board, and "/"
            // makes the whole template one.
            const bool board = !boards.empty() && path.starts_with(boards);
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Panel")
                    (board ? out.over : out.screen).push_back(c.value("depth", 0));
            const auto children = o.value("children", nlohmann::json::array());
            for (size_t i = 0; i < children.size(); ++i)
                walk(children[i], path + std::to_string(i) + "/", boards, out);
        };
    auto of = [&](const char* template_, const char* boards) {
        Depths out;
        auto loaded = platform::Resources::Load(template_);
        // A template that fails to load gives empty lists, and the comparisons below would then
        // pass without comparing anything, so the load itself is checked.
        EXPECT_NE(loaded, nullptr) << template_;
        if (loaded) walk(loaded->Tree(), "/", boards, out);
        return out;
    };
    const std::vector<int> banner = of("NotifyServer/Templates/NotifyServerPanel", "").screen;
    // The root's panel and the clipping panel; with fewer, the comparisons would cover less than
    // the whole banner.
    ASSERT_EQ(banner.size(), 2u);
    const std::pair<const char*, const char*> screens[] = {
        {"Lobby/Templates/LobbyPanel", "/4/"},
        {"Login/Templates/Login", "/2/1/"},
        {"Login/Templates/Background", ""},
        {"Loading/Templates/Progress_bar", ""},
        {"MiniGame/MinigamesPanel", "/"},
        {"PrizeWheel/WheelPanel", "/"},
        {"PrizeWheel/WheelWinMoneyPanel", "/"},
        {"MiniGame/BauCua/Templates/BauCuaPanelWinMoney", "/"},
        {"Loading/Templates/LoadingMask", "/"},
        {"Dialog/Templates/DialogToast", "/"},
        {"Dialog/Templates/DisconnectDialog", "/"},
    };
    for (const auto& [screen, boards] : screens) {
        const Depths d = of(screen, boards);
        // Both banner panels are compared with each panel of the template. The limits are strict,
        // so an equal depth fails too.
        for (int b : banner) {
            for (int s : d.screen) EXPECT_LT(s, b) << screen;
            for (int o : d.over) EXPECT_GT(o, b) << screen;
        }
    }
    // If the boards moved to another child, the path would match nothing and no depth would be
    // compared as lying over the banner; these two checks catch that.
    EXPECT_FALSE(of("Lobby/Templates/LobbyPanel", "/4/").over.empty()) << "the boards are at 4";
    EXPECT_FALSE(of("Login/Templates/Login", "/2/1/").over.empty()) << "the terms board";
}

namespace {

using namespace lobby_test;

class NotifyInLobbyTest : public LobbyFixture {
  protected:
    static constexpr const char* kBadge = "0.1.0.1";
    // The badge's controller sits on the mail button and not on the badge, which is hidden when
    // the count is 0 and has to be shown again later.
    static GameObject* BadgeHolder() { return L(LobbyController::kMailButton); }
};

}  // namespace

TEST_F(NotifyInLobbyTest, TheBannerSurvivesEveryScreenChangeUnderTheHub) {
    Boot();
    client->Frame();
    // A copy of the reference to the first banner. Comparing it with Instance after the screens
    // have changed also catches a banner that was destroyed and built again.
    const Ref<NotifyServerController> banner = NotifyServerController::Instance;
    ASSERT_TRUE(banner);
    EnterLobbyWithInfo();  // loading, login and lobby screens came and went
    ASSERT_TRUE(banner);
    EXPECT_EQ(NotifyServerController::Instance.Get(), banner.Get());
    EXPECT_EQ(banner->transform()->parent(), client->hub()->transform());

    NotifyServerController::addNotify("Xin chào sảnh", 1);
    client->Frame();
    EXPECT_EQ(NoticeLabel()->text, "Xin chào sảnh");
    // Longer than the 0.2 s fade-in, so the strip is fully visible when it is touched.
    client->Advance(0.3);
    EXPECT_FLOAT_EQ(RootAlpha(), 1);
    // A touch on the strip goes past it.
    const platform::Vector3 strip = BannerRoot()->transform()->position();
    // Reaching nothing at all is accepted as well: IsUnder gives false for a null object.
    GameObject* reached = testing_support::ClickAt({strip.x, strip.y});
    EXPECT_FALSE(IsUnder(reached, BannerRoot())) << (reached ? reached->Path() : "");

    client->hub()->BackToLogin();
    // Waits until some screen is open and the lobby is gone, so the checks after it run on the new
    // screen.
    ASSERT_TRUE(Pump([&] { return Screen() != nullptr && !LobbyScreen(); }))
        << "the login screen did not open again";
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->transform()->parent(), client->hub()->transform());
    EXPECT_EQ(NoticeLabel()->text, "Xin chào sảnh") << "the notice goes on";
}

// Where the strip lies, the loading, login and lobby screens (the game list and a room
// list) draw no text and no button; their boards and popups draw over it (above).
TEST_F(NotifyInLobbyTest, TheStripCoversNoTextAndNoButtonOfAnyScreen) {
    // Looks up the strip's rectangle again on each call, and counts touch areas as well as texts,
    // over the whole scene.
    const auto covered = [&] {
        const auto* strip = BannerRoot()->GetComponent<platform::ui::Sprite>();
        return DrawnOver(client->scene(), WorldRect(*strip, strip->LocalRect()), BannerRoot(),
                         nullptr, true);
    };
    // Comparing with an empty list, instead of asking for empty(), makes a failure print the paths
    // of the covered objects.
    const std::vector<std::string> none;
    Boot();
    client->Frame();
    EXPECT_EQ(covered(), none) << "the loading screen";
    OpenLogin(false);
    client->Advance(1);
    EXPECT_EQ(covered(), none) << "the login screen";
    EnterLobbyWithInfo();
    client->Advance(1);
    EXPECT_EQ(covered(), none) << "the game list";
    // Opened from the lobby entered above, so the strip is checked against the list's rows as well
    // as the bars around them.
    OpenRoomList("TLMN", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}, {"8"}});
    EXPECT_EQ(covered(), none) << "a room list";
}

// The toast lies below the login logo and the lobby's top bar, for a short message and
// for the longest that the screens show.
TEST_F(NotifyInLobbyTest, TheToastCoversNeitherTheLoginLogoNorTheTopBar) {
    // Without an object it looks at the texts of the whole scene; with one, at the texts and touch
    // areas beneath it. The rectangle is taken anew on each call, so it fits the message now
    // shown.
    const auto covered = [&](const GameObject* within) {
        const auto* box = SystemDialogController::Instance().mBg.Get();
        return DrawnOver(client->scene(), WorldRect(*box, box->LocalRect()), box->gameObject(),
                         within, within != nullptr);
    };
    const char* messages[] = {
        "Vui lòng nhập mật khẩu!",
        "Không thể kết nối đến hệ thống vui lòng kiểm tra kết nối mạng và thử lại !"};
    const std::vector<std::string> none;
    OpenLogin(false);
    client->Advance(1);
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        SystemDialogController::Instance().ShowSysDialog(message, 3);
        // Lets the toast appear before its rectangle is compared with what lies under it.
        client->Advance(0.3);
        EXPECT_EQ(covered(nullptr), none) << "the login screen";
    }
    EnterLobbyWithInfo();
    client->Advance(1);
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        SystemDialogController::Instance().ShowSysDialog(message, 3);
        client->Advance(0.3);
        EXPECT_EQ(covered(L("0")), none) << "the top bar";
    }
}

TEST_F(NotifyInLobbyTest, TheMailBadgeShowsTheUnreadCountAndHidesWithoutOne) {
    EnterLobbyWithInfo();
    ASSERT_NE(BadgeHolder(), nullptr);
    auto* badge = BadgeHolder()->GetComponent<EmailNotReadController>();
    ASSERT_NE(badge, nullptr) << "on the mail button, which stays active";
    ASSERT_NE(badge->numberNotRead.Get(), nullptr);
    // The controller must point at the very object whose visibility and text the tests read.
    EXPECT_EQ(badge->numberNotRead->gameObject(), L(kBadge));

    struct Case {
        int64_t count;
        bool shown;
        const char* text;
    };
    // Shown and hidden counts alternate, so each case has to switch the badge and cannot pass on
    // the state left by the one before. The largest int64_t must appear with all 19 digits, which
    // a count narrowed to 32 bits would lose.
    const Case cases[] = {{1, true, "1"},
                          {0, false, ""},
                          {12, true, "12"},
                          {-1, false, ""},
                          {1234567, true, "1234567"},
                          {INT64_MIN, false, ""},
                          {INT64_MAX, true, "9223372036854775807"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Config::__NUMBER_EMAIL_NOT_READ__ = c.count;
        client->Frame();
        EXPECT_EQ(Shown(kBadge), c.shown);
        // The text is compared just while the badge is visible; what a hidden badge holds does not
        // matter.
        if (c.shown) {
            EXPECT_EQ(Text(kBadge), c.text);
        }
    }
}

TEST_F(NotifyInLobbyTest, TheMailBadgeFollowsTheLobbysAnswerOnTheNextFrame) {
    EnterLobbyWithInfo();
    client->Frame();
    EXPECT_FALSE(Shown(kBadge)) << "no unread mail after the login";
    ParamObject news;
    // The same count arrives in two ways: as an int named number_not_read in new_message, and as a
    // long named number_message_not_read in message_title. The test raises it with the first and
    // clears it with the second.
    news.PutInt("number_not_read", 3);
    ASSERT_TRUE(Deliver("new_message", news));
    // The delivery itself changes the count; the badge catches up in the frame run next.
    EXPECT_EQ(Config::__NUMBER_EMAIL_NOT_READ__, 3);
    client->Frame();
    EXPECT_TRUE(Shown(kBadge));
    EXPECT_EQ(Text(kBadge), "3");

    ParamObject titles;
    titles.PutLong("number_message_not_read", 0);
    ASSERT_TRUE(Deliver("message_title", titles));
    client->Frame();
    EXPECT_FALSE(Shown(kBadge));
}
