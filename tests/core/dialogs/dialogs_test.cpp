/*
 * Runs the toast, the wait mask and the disconnect dialog inside a TestClient and checks what
 * stands under the UI panel, how opaque it is and which object takes a click. A test calls a
 * controller, lets frames or seconds pass, then reads the controller's fields and the panel's
 * children, since fades, timers and lost connections advance with the client's frames. The
 * controllers are process-wide instances, so the fixture resets the toast's timer before the first
 * frame builds the overlays. The dialog tests add a GamePeer on the loopback address: it drops the
 * connection, Connector notices the loss, and a later frame builds the dialog.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/Connector.h"
#include "core/DisconnectDialogController.h"
#include "core/LoadingMaskController.h"
#include "core/SceneObjectManager.h"
#include "core/SystemDialogController.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchArea.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "tests/support/GamePeer.h"
#include "tests/support/TestClient.h"
#include "tests/support/UiInput.h"

using platform::GameObject;
using testing_support::Click;
using testing_support::ClickAt;
using testing_support::LabelText;
using testing_support::TestClient;

namespace {

// GoogleTest builds a new fixture, and so a new client, for each test, while toast and mask are
// references to instances shared by the whole process.
class OverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Answers still queued by an earlier test would otherwise be handled in this test's first
        // frames.
        Connector::ClearResponsesForTest();
        // The instances outlive a test when the program runs its tests in one process.
        toast.mIsShow = false;
        toast.mTimeShow = 0;
        client.Frame();  // the hub starts and builds the toast and the wait mask
        // These checks are fatal because the test bodies dereference the same objects; when SetUp
        // fails fatally, GoogleTest skips the body.
        ASSERT_NE(SceneMain::Instance.Get(), nullptr);
        ASSERT_TRUE(toast.mBg) << "no toast box";
        ASSERT_TRUE(toast.mLabel) << "no toast label";
    }

    platform::Transform* UIPanel() { return SceneObjectManager::Instance().UIPanelTransform(); }
    // Counts direct children only. An exact count catches both a missing overlay (0) and one built
    // twice (2).
    int ChildrenNamed(const std::string& name) {
        int n = 0;
        for (int i = 0; i < UIPanel()->childCount(); ++i)
            if (UIPanel()->GetChild(i)->gameObject()->name() == name) ++n;
        return n;
    }
    // The toast object stays under the panel while invisible, so its visibility is measured by the
    // box's alpha: 0 is hidden, 1 is fully shown.
    float BoxAlpha() { return toast.mBg->GetAlpha(); }
    // A screen button at the centre of the screen, under the overlays.
    GameObject* ScreenButton(int& clicks) {
        GameObject* button = client.scene().CreateObject("ScreenButton", UIPanel());
        button->AddComponent<platform::ui::Panel>()->depth = 10;
        button->AddComponent<platform::ui::TouchArea>()->size = {200, 80};
        // The handler keeps a reference to the counter, so the caller's variable must live as long
        // as the button can be clicked.
        platform::ui::EventListener::Get(button)->onClick = [&clicks](GameObject*) { ++clicks; };
        return button;
    }

    TestClient client;
    SystemDialogController& toast = SystemDialogController::Instance();
    LoadingMaskController& mask = LoadingMaskController::Instance();
};

}  // namespace

// --- toast ---

TEST_F(OverlayTest, ToastStartsInvisibleAndAnEmptyMessageShowsNothing) {
    EXPECT_EQ(ChildrenNamed("DialogToast"), 1);
    EXPECT_EQ(BoxAlpha(), 0);
    toast.ShowSysDialog("", 3);
    // Longer than the fade-in, so a toast started by mistake would be visible by now.
    client.Advance(0.5);
    EXPECT_EQ(BoxAlpha(), 0);
    EXPECT_FALSE(toast.mIsShow);
}

TEST_F(OverlayTest, BoxIsTheTextsPrintedSizePlus20EachWay) {
    const std::vector<std::string> messages = {
        "Đánh bài không hợp lệ!",
        "Không thể kết nối đến Server vui lòng kiểm tra kết nối mạng và thử lại! Không thể kết "
        "nối đến Server vui lòng kiểm tra kết nối mạng và thử lại!",
        "[00FFFDFF]Nhận[-] 5.000 Vàng\nDòng thứ hai"};
    for (const auto& message : messages) {
        SCOPED_TRACE(message);
        toast.ShowSysDialog(message, 3);
        EXPECT_EQ(toast.mLabel->text, message);
        const platform::Vector2 printed = toast.mLabel->printedSize();
        // Without this guard an unmeasured label of width 0 would still match a box 20 wide.
        ASSERT_GT(printed.x, 0);
        // The printed size is cut to a whole number before the margin is added: 310.7 gives 310 +
        // 20 = 330.
        EXPECT_EQ(toast.mBg->width(), static_cast<int>(printed.x) + 20);
        EXPECT_EQ(toast.mBg->height(), static_cast<int>(printed.y) + 20);
    }
    // The long one wraps at the label's maximum width rather than running off the screen.
    toast.ShowSysDialog(messages[1], 3);
    EXPECT_LE(toast.mBg->width(), 1280);
    // More than one and a half font sizes means at least two lines: at font size 20 the text must
    // be taller than 30.
    EXPECT_GT(toast.mLabel->printedSize().y, toast.mLabel->fontSize * 1.5f);
}

// The checks follow one running clock: 0.1 s, 0.25 s, 2.95 s, 3.1 s and 3.3 s after the message.
// In the middle of a fade the alpha depends on the frame steps, so those checks use ranges, while
// the ends of a fade are compared with exact values.
TEST_F(OverlayTest, ToastFadesInStaysItsTimeThenFadesOutOverAFifthOfASecond) {
    toast.ShowSysDialog("Đánh bài không hợp lệ!", 3);
    EXPECT_TRUE(toast.mIsShow);
    EXPECT_FLOAT_EQ(toast.mTimeShow, 3);
    client.Advance(0.1);
    EXPECT_GT(BoxAlpha(), 0.2f);
    EXPECT_LT(BoxAlpha(), 0.8f);
    client.Advance(0.15);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    EXPECT_EQ(toast.mBg->gameObject()->GetComponent<platform::ui::TweenAlpha>(), nullptr)
        << "the fade removes itself";

    client.Advance(2.7);  // 2.95 s in
    EXPECT_TRUE(toast.mIsShow);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    client.Advance(0.15);  // 3.1 s: the time ran out, the fade-out runs
    EXPECT_FALSE(toast.mIsShow);
    EXPECT_GT(BoxAlpha(), 0);
    EXPECT_LT(BoxAlpha(), 1);
    // 3.3 s in: the fade-out began at about 3 s and needs 0.2 s, so it has ended.
    client.Advance(0.2);
    EXPECT_EQ(BoxAlpha(), 0);
    EXPECT_EQ(ChildrenNamed("DialogToast"), 1) << "the toast is only transparent";
}

TEST_F(OverlayTest, NewMessageReplacesTheTextAtOnceAndRestartsTheTime) {
    toast.ShowSysDialog("Tin nhắn thứ nhất khá dài", 3);
    client.Advance(2);
    toast.ShowSysDialog("Thứ hai", 3);
    EXPECT_EQ(toast.mLabel->text, "Thứ hai");
    // Checked before any frame runs: the box must take the new text's size within the call itself,
    // or the old width would be drawn around the new text.
    EXPECT_EQ(toast.mBg->width(), static_cast<int>(toast.mLabel->printedSize().x) + 20);
    client.Advance(2);  // past the first message's time
    EXPECT_TRUE(toast.mIsShow);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    // 3.3 s after the second message, which covers its own 3 s and the fade-out.
    client.Advance(1.3);
    EXPECT_EQ(BoxAlpha(), 0);
}

// No frame runs between the two calls, so the second one meets a toast whose fade-in has not yet
// advanced.
TEST_F(OverlayTest, SecondMessageOfAFrameWinsWithItsOwnTime) {
    toast.ShowSysDialog("Một", 10);
    toast.ShowSysDialog("Hai", 1);
    client.Advance(0.5);
    EXPECT_EQ(toast.mLabel->text, "Hai");
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    // 1.3 s in: the second message's 1 s and the fade have passed. Had the first message's 10 s
    // been kept, the box would still be opaque.
    client.Advance(0.8);
    EXPECT_EQ(BoxAlpha(), 0);
}

TEST_F(OverlayTest, EmptyMessageLeavesAShownToastUntouched) {
    toast.ShowSysDialog("Giữ nguyên", 3);
    client.Advance(1);
    // Kept to show that the refused call neither restarts the countdown nor replaces it with its
    // own 5 s.
    const float left = toast.mTimeShow;
    toast.ShowSysDialog("", 5);
    EXPECT_EQ(toast.mLabel->text, "Giữ nguyên");
    EXPECT_FLOAT_EQ(toast.mTimeShow, left);
    // 3.3 s after the first message, so the toast leaves on its original schedule.
    client.Advance(2.3);
    EXPECT_EQ(BoxAlpha(), 0);
}

TEST_F(OverlayTest, MessageDuringTheFadeOutBringsTheToastBack) {
    toast.ShowSysDialog("Sắp tắt", 0.5f);
    // 0.1 s past the toast's time: mIsShow is already false while the box is still partly visible.
    // Both asserts make sure the next message really arrives in the middle of the fade-out.
    client.Advance(0.6);
    ASSERT_FALSE(toast.mIsShow);
    ASSERT_LT(BoxAlpha(), 1);
    toast.ShowSysDialog("Quay lại", 3);
    client.Advance(0.25);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    // A fade-out left running beside the new fade-in would have pulled the alpha down again by
    // this time.
    client.Advance(1);
    EXPECT_FLOAT_EQ(BoxAlpha(), 1);
    EXPECT_EQ(toast.mLabel->text, "Quay lại");
}

TEST_F(OverlayTest, ZeroSecondToastStartsFadingOutOnTheNextFrame) {
    toast.ShowSysDialog("Nhanh", 0);
    // The time is checked in a frame and not in the call, so one frame is needed before mIsShow
    // drops.
    client.Frame();
    EXPECT_FALSE(toast.mIsShow);
    client.Advance(0.3);
    EXPECT_EQ(BoxAlpha(), 0);
}

TEST_F(OverlayTest, ToastTakesNoTouches) {
    int clicks = 0;
    GameObject* button = ScreenButton(clicks);
    button->transform()->localPosition = {0, 270, 0};  // under the toast
    toast.ShowSysDialog("Đè lên nút", 3);
    // Lets the fade-in finish, so the press is tried against a fully visible toast.
    client.Advance(0.3);
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayTest, ReturnsToLoginLeaveOneToastAndOneHiddenMask) {
    mask.ShowWaitting(true);
    // Two returns without a frame between them: overlays left over from the first would show up as
    // a count of 2 below.
    SceneMain::Instance->BackToLogin();
    SceneMain::Instance->BackToLogin();
    client.Frame();
    EXPECT_EQ(ChildrenNamed("DialogToast"), 1);
    EXPECT_EQ(ChildrenNamed("LoadingMask"), 1);
    EXPECT_EQ(BoxAlpha(), 0);
    EXPECT_FALSE(mask.m_ScreenObject->activeSelf()) << "a pending wait is cleared";
}

// --- wait mask ---

TEST_F(OverlayTest, WaitMaskIsHiddenUntilShownAndOneHideUndoesManyShows) {
    ASSERT_TRUE(mask.m_ScreenObject);
    EXPECT_EQ(mask.m_Transform.Get(), mask.m_ScreenObject->transform());
    EXPECT_FALSE(mask.m_ScreenObject->activeSelf());
    // Hiding a mask that is already hidden must change nothing.
    mask.ShowWaitting(false);
    EXPECT_FALSE(mask.m_ScreenObject->activeSelf());
    // Shows are not counted. With a counter, two shows and one hide would leave 1 and the mask
    // would stay up.
    mask.ShowWaitting(true);
    mask.ShowWaitting(true);
    EXPECT_TRUE(mask.m_ScreenObject->activeSelf());
    mask.ShowWaitting(false);
    EXPECT_FALSE(mask.m_ScreenObject->activeSelf());
}

TEST_F(OverlayTest, ShownWaitMaskBlocksTouchesOnTheScreen) {
    int clicks = 0;
    GameObject* button = ScreenButton(clicks);
    client.Frame();
    // Proves that the button works without the mask, so the refusal below can be blamed on the
    // mask alone.
    ASSERT_TRUE(Click(button));
    ASSERT_EQ(clicks, 1);

    mask.ShowWaitting(true);
    client.Frame();
    EXPECT_FALSE(Click(button));
    // The screen reaches from -640 to 640 and from -360 to 360, so this point lies near the upper
    // left corner, far from the button.
    EXPECT_NE(ClickAt({-600, 330}), nullptr) << "the mask covers the whole screen";
    EXPECT_EQ(clicks, 1);

    mask.ShowWaitting(false);
    client.Frame();
    EXPECT_TRUE(Click(button));
    EXPECT_EQ(clicks, 2);
}

TEST_F(OverlayTest, ShowWaittingWithoutAMaskDoesNothing) {
    // Destroys the object without telling the controller. Its reference must read as empty at
    // once, since no frame runs before the calls below.
    platform::Destroy(mask.m_ScreenObject.Get());
    mask.ShowWaitting(true);
    mask.ShowWaitting(false);
    EXPECT_FALSE(mask.m_ScreenObject);
}

// --- disconnect dialog ---

class DisconnectDialogTest : public OverlayTest {
  protected:
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(peer.IsListening()) << peer.ListenError();
        // Host and port must be set before a test calls Connect; the port comes from the peer that
        // is already listening.
        Config::__HOST_SERVER__ = "127.0.0.1";
        Config::__PORT_SERVER__ = peer.Port();
    }
    // Connector outlives the test, so an open connection would carry over into the next one. The
    // result of the wait is ignored: running out of time here does not fail the test.
    void TearDown() override {
        auto& connector = Connector::Instance();
        if (connector.IsConnected()) connector.Disconnect(false);
        Pump([&] { return connector.m_ConnectionState != __CONNECTED__; });
    }

    // Frames of the running client until the condition holds (bounded in wall-clock time).
    template <class F>
    bool Pump(F condition) {
        return client.FramesUntil(condition);
    }
    // Connects to the peer, lets the peer drop the line and waits until the client has noticed. A
    // failed assert leaves only this helper, so callers check the number of dialogs themselves.
    void ConnectThenLose() {
        auto& connector = Connector::Instance();
        // An earlier call ends with this flag true; without the reset the last wait could succeed
        // before the new loss happens.
        connector.m_disconnected = false;
        connector.Connect();
        ASSERT_TRUE(Pump([&] { return connector.IsConnected(); })) << "no connection";
        peer.DropConnections();
        ASSERT_TRUE(Pump([&] { return connector.m_disconnected; })) << "no lost-connection event";
    }
    // Returns the dialog number i, counted from 0 in child order, or null when there are fewer.
    // The counter grows only on a matching name: with children toast, dialog, mask, dialog,
    // Dialog(1) is the fourth child.
    GameObject* Dialog(int i) {
        int seen = 0;
        for (int k = 0; k < UIPanel()->childCount(); ++k) {
            GameObject* o = UIPanel()->GetChild(k)->gameObject();
            if (o->name() == "DisconnectDialog" && seen++ == i) return o;
        }
        return nullptr;
    }

    test::GamePeer peer;
    DisconnectDialogController& dialog = DisconnectDialogController::Instance();
};

TEST_F(DisconnectDialogTest, LostConnectionShowsTheDialogWhoseButtonReturnsToLoading) {
    // Starts from another state, so that __LOADING__ after the press is a real change.
    SceneMain::Instance->m_GameState = __LOBBY__;
    ConnectThenLose();
    ASSERT_EQ(ChildrenNamed("DisconnectDialog"), 1);
    GameObject* shown = Dialog(0);
    EXPECT_EQ(dialog.m_Object.Get(), shown);
    EXPECT_FALSE(LabelText(testing_support::At(shown, "0.0")).empty()) << "the button has a text";

    // Kept for comparing addresses only; the press may destroy the object, so it must not be
    // dereferenced afterwards.
    GameObject* oldToast = toast.m_ScreenObject.Get();
    ASSERT_TRUE(Click(testing_support::At(shown, "0")));
    EXPECT_EQ(SceneMain::Instance->m_GameState, __LOADING__);
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 0);
    EXPECT_FALSE(dialog.m_Object);
    EXPECT_NE(toast.m_ScreenObject.Get(), oldToast) << "the toast is built anew";
    EXPECT_EQ(ChildrenNamed("DialogToast"), 1);
    EXPECT_EQ(ChildrenNamed("LoadingMask"), 1);
}

TEST_F(DisconnectDialogTest, AnnouncedDisconnectShowsNoDialog) {
    auto& connector = Connector::Instance();
    connector.Connect();
    ASSERT_TRUE(Pump([&] { return connector.IsConnected(); })) << "no connection";
    connector.Disconnect(false);
    // Waits until the closing is complete. Counting dialogs earlier could succeed merely because
    // the disconnect had not been handled yet.
    ASSERT_TRUE(Pump([&] { return connector.m_ConnectionState == __INIT__; }));
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 0);
}

TEST_F(DisconnectDialogTest, TwoLossesMakeTwoDialogsAndOnePressRemovesBoth) {
    ConnectThenLose();
    ConnectThenLose();
    ASSERT_EQ(ChildrenNamed("DisconnectDialog"), 2);
    EXPECT_EQ(dialog.m_Object.Get(), Dialog(1)) << "the last one built";
    // The later dialog lies on top: its button takes the press.
    ASSERT_TRUE(Click(testing_support::At(Dialog(1), "0")));
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 0);
    EXPECT_EQ(SceneMain::Instance->m_GameState, __LOADING__);
}

TEST_F(DisconnectDialogTest, DialogIsAboveTheWaitMaskAndBlocksTheScreen) {
    int clicks = 0;
    GameObject* button = ScreenButton(clicks);
    // Outside the 600 x 320 box, whose edges are at 300 and 160, so a refused press shows that the
    // dialog blocks the screen around its box too.
    button->transform()->localPosition = {400, 250, 0};
    mask.ShowWaitting(true);  // a request was pending when the connection went
    dialog.Init();
    client.Frame();
    // With the mask hidden, the dialog is the one overlay left that can stop the press.
    mask.ShowWaitting(false);
    EXPECT_FALSE(Click(button)) << "the dialog is modal";
    EXPECT_EQ(clicks, 0);
    // Shown again so that the press on the dialog's button proves the dialog lies above the mask.
    mask.ShowWaitting(true);
    EXPECT_TRUE(Click(testing_support::At(dialog.m_Object.Get(), "0")));
    EXPECT_EQ(SceneMain::Instance->m_GameState, __LOADING__);
}

// Drawn over a screen that is white on the left and black on the right, the box looks the
// same on both sides: nothing shows through it.
TEST_F(DisconnectDialogTest, TheBoxHidesTheScreenBehindIt) {
    // Each half is 640 wide and centred at 320 from the middle, so the two meet at x = 0 behind
    // the box.
    for (const float x : {-320.0f, 320.0f}) {
        GameObject* half = client.scene().CreateObject("Half", UIPanel());
        half->transform()->localPosition = {x, 0, 0};
        half->AddComponent<platform::ui::Panel>()->depth = 10;
        auto* sprite = half->AddComponent<platform::ui::Sprite>();
        sprite->spriteName = x < 0 ? "white" : "black";
        sprite->SetDimensions(640, 720);
    }
    dialog.Init();
    client.Frame();
    auto renderer = platform::render::SdlRenderer::CreateOffscreen();
    ASSERT_NE(renderer, nullptr);
    // The process id keeps test programs running at the same time from overwriting each other's
    // picture.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("dialog_box_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->Screenshot(client.scene(), file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // Removed before the load is checked, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr);
    // Gives four bytes a pixel in the order R, G, B, A whatever format the PNG loaded as; the
    // lookup below relies on it. The result is a new surface, so both surfaces have to be freed.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // RGB of a world point of the 1280 x 720 screen.
    auto at = [shot](int x, int y) {
        // World y points up from the centre while rows count down from the top: (-250, 130) is
        // column 390, row 230. Rows are stepped by pitch because they may be padded.
        const auto* p =
            static_cast<const Uint8*>(shot->pixels) + (360 - y) * shot->pitch + (x + 640) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Inside the 600 x 320 box, clear of its texts and its button; then outside it.
    EXPECT_EQ(at(-250, -60), at(250, -60));
    EXPECT_EQ(at(-250, 130), at(250, 130));
    // Without this check an evenly coloured picture would satisfy the two comparisons above.
    EXPECT_NE(at(-400, 0), at(400, 0)) << "the halves are there";
    SDL_FreeSurface(shot);
}

TEST_F(DisconnectDialogTest, DestroyRemovesTheLastDialog) {
    dialog.Init();
    // The second Init takes over m_Object; the first dialog stays under the panel without a
    // reference to it.
    dialog.Init();
    dialog.Destroy();
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 1);
    dialog.Destroy();  // already gone: nothing
    EXPECT_EQ(ChildrenNamed("DisconnectDialog"), 1);
}
