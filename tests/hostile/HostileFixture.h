#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "core/Connector.h"
#include "core/DisconnectDialogController.h"
#include "core/SystemDialogController.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/sam/SamController.h"
#include "games/tienlen/TLDLController.h"
#include "games/tienlen/TLMNController.h"
#include "games/xocdia/XocDiaController.h"
#include "tests/lobby/LobbyFixture.h"

namespace hostile_test {

using platform::GameObject;
using platform::net::ParamArray;
using platform::net::ParamObject;

// The whole set (long lists and texts at their full sizes, no time budget) or the
// bounded sample that CI runs.
inline bool FullRun() {
    const char* full = std::getenv("CASINO_HOSTILE_FULL");
    return full && std::string(full) == "1";
}

// A frame slower than this is a hang, not a slow machine: the budget is far above any
// frame of ordinary answers even under the sanitizers on a loaded machine.
inline constexpr std::chrono::milliseconds kFrameBudget{250};

// The client in the lobby against the loopback peer, with every frame timed and a check
// that the client can still be used (or shows the disconnect dialog).
class HostileFixture : public lobby_test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Thousands of answers: only warnings and errors are worth keeping.
        platform::log::SetMinLevel(platform::LogLevel::Warning);
    }
    void TearDown() override {
        if (slowest.count() > 0)
            std::cout << "[ hostile  ] slowest frame " << slowest.count() / 1000.0 << " ms ("
                      << slowestLabel << ")\n";
        LobbyFixture::TearDown();
    }

    // One frame, timed on the wall clock; over the budget is a failure naming the step.
    // A delta: a long one lets delayed steps and toasts run their course in few frames.
    void TimedFrame(float delta = 1.0f / 60) {
        const auto start = std::chrono::steady_clock::now();
        client->driver().Frame(delta);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        // A login builds whole screens from their templates: timed only for answers.
        if (loggingIn) return;
        if (took > slowest) {
            slowest = took;
            slowestLabel = step;
        }
        if (took > kFrameBudget)
            ADD_FAILURE() << "a frame took " << took.count() / 1000.0 << " ms during " << step;
    }
    // Timed frames until the condition holds or the limit passed; between frames the
    // thread rests briefly so the peer's thread gets its turn.
    template <class F>
    bool Run(F condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) return true;
            TimedFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) TimedFrame();
    }

    static bool DialogShown() {
        GameObject* dialog = DisconnectDialogController::Instance().m_Object.Get();
        return dialog && dialog->activeInHierarchy();
    }
    static bool ToastShown() { return SystemDialogController::Instance().mIsShow; }
    bool LobbyUsable() {
        GameObject* screen = LobbyScreen();
        return InLobby() && screen && screen->activeInHierarchy();
    }
    bool LoginUsable() {
        GameObject* screen = Screen();
        return screen && screen->activeInHierarchy();
    }
    // A table screen whose back button takes touches.
    static bool ScreenUsable(GameObject* screen) {
        if (!screen || !screen->activeInHierarchy()) return false;
        GameObject* back = testing_support::At(screen, TableController::kBackButton);
        return back && back->activeInHierarchy();
    }
    // One of the tables the harness sits at.
    static bool TableUsable() {
        return ScreenUsable(TLMNController::Instance().m_ScreenObject.Get()) ||
               ScreenUsable(TLDLController::Instance().m_ScreenObject.Get()) ||
               ScreenUsable(SamController::Instance().m_ScreenObject.Get()) ||
               ScreenUsable(BaCayController::Instance().m_ScreenObject.Get()) ||
               ScreenUsable(PokerController::Instance().m_ScreenObject.Get()) ||
               ScreenUsable(XocDiaController::Instance().m_ScreenObject.Get());
    }
    // A state with a way out: a screen that takes touches, or the disconnect dialog.
    bool HasWayOut() { return DialogShown() || LobbyUsable() || LoginUsable() || TableUsable(); }

    // The dialog's button leads back to the login screen; a fresh client then logs in
    // again (the peer keeps its accounts and script).
    void LeaveThroughTheDialog() {
        GameObject* dialog = DisconnectDialogController::Instance().m_Object.Get();
        // The login screen stays as it is: no automatic login behind the test's back.
        Config::__IS_AUTO_LOGIN__ = false;
        // Back to the login screen, built from its template: untimed, as a login is.
        loggingIn = true;
        ASSERT_TRUE(dialog && testing_support::Click(testing_support::At(dialog, "0")))
            << "the disconnect dialog's button is not touchable after " << step;
        ASSERT_TRUE(Run([&] { return LoginUsable(); }))
            << "the dialog did not lead to the login screen after " << step;
    }
    // A fresh client logs in and reaches the lobby with its account's info; for a
    // second login in one test too (it waits for the new connection's lobby room).
    void LogInAgain() {
        client.reset();
        Connector::ClearResponsesForTest();
        DisconnectDialogController::Instance().m_Object.Reset();
        Connector::Instance().mIsShowDialogDisconnect = true;
        lobby().mList_rooms.reset();
        lobby().roomInviteData.reset();
        peer.AddAccount("alice01", "secret1");
        peer.OnCommand("lobby.user_info", [](const test::PeerRequest&) {
            return std::vector<test::PeerAnswer>{{"user_info", lobby_test::UserInfo(), false}};
        });
        const size_t before = peer.AcceptedSessions();
        loggingIn = true;
        OpenLogin();
        Input("0.0")->SetValue("alice01");
        Input("0.1")->SetValue("secret1");
        Press("0.4");
        ASSERT_TRUE(Run([&] {
            return LobbyUsable() && !MaskShown() && peer.AcceptedSessions() > before &&
                   !peer.RoomsOf(static_cast<int>(peer.AcceptedSessions())).empty() &&
                   Text(LobbyController::kGoldLabel) == "1.234.567";
        })) << "the lobby did not open again after "
            << step;
        loggingIn = false;
    }

    std::string step = "the login";
    bool loggingIn = false;
    std::chrono::microseconds slowest{0};
    std::string slowestLabel;
};

}  // namespace hostile_test
