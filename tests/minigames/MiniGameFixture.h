#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/SceneObjectManager.h"
#include "minigames/ButtonMiniGamesController.h"
#include "platform/net/Protocol.h"
#include "platform/scene/Transform.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/SoundResources.h"

namespace minigame_test {

using namespace lobby_test;

// The client in the lobby with a mini game opened through the menu against the loopback
// peer, the game's sounds recorded.
class MiniGameFixture : public LobbyFixture {
  protected:
    explicit MiniGameFixture(std::vector<std::string> clips) : clips(std::move(clips)) {}

    void SetUp() override {
        sound =
            std::make_unique<testing_support::SoundResources>("minigames-" + clips.front(), clips);
        LobbyFixture::SetUp();
        EnterLobbyWithInfo();
        Config::__SOUND__ = 1;
    }
    void TearDown() override {
        LobbyFixture::TearDown();
        sound.reset();
    }

    // Presses the menu's entry, answers with the room and waits until the panel asked
    // for its table; the room joined is left in `room`.
    void OpenGame(void (ButtonMiniGamesController::*entry)(GameObject*), const char* request,
                  const char* answer, const std::string& roomName, const char* tableRequest,
                  const std::function<bool()>& panelOpen) {
        const size_t asked = Sent(tableRequest).size();
        (ButtonMiniGamesController::Instance().*entry)(nullptr);
        ASSERT_TRUE(WaitSent(request)) << request;
        ParamObject named;
        named.PutUtfString("room_name", roomName);
        peer.PushExtensionResponse(answer, named);
        ASSERT_TRUE(Pump([&] { return panelOpen() && !MaskShown(); })) << "the panel did not open";
        ASSERT_TRUE(WaitSent(tableRequest, asked + 1)) << "no table request";
        roomId = *Sent(tableRequest).back().Room();
        sound->recorder().Clear();
    }

    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : sound->recorder().Plays()) n += p.clip == clip;
        return n;
    }
    // The server's answer, taken in the frame it arrives or queued for later.
    void Answer(const std::string& cmd, const ParamObject& params) {
        ASSERT_TRUE(Deliver(cmd, params)) << cmd << " was not taken";
    }
    // Requests of the command sent to the game's room, after the first `from`.
    size_t RoomRequests(const std::string& cmd) const {
        size_t n = 0;
        for (const auto& r : Sent(cmd)) n += r.Room() == roomId;
        return n;
    }
    static int UIPanelChildrenWith(const std::string& name) {
        platform::Transform* ui = SceneObjectManager::Instance().UIPanelTransform();
        int n = 0;
        for (int i = 0; ui && i < ui->childCount(); ++i)
            n += ui->GetChild(i)->gameObject()->name() == name;
        return n;
    }
    static std::string Gold() { return Text(LobbyController::kGoldLabel); }

    std::unique_ptr<testing_support::SoundResources> sound;
    std::vector<std::string> clips;
    int roomId = 0;
};

}  // namespace minigame_test
