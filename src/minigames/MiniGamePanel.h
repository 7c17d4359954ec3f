#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Connector.h"
#include "core/ScreenController.h"
#include "minigames/MiniGames.h"
#include "platform/net/ParamObject.h"
#include "platform/net/RoomHandle.h"

// What the four mini-game panels share, apart from the game: the panel built under the UI
// panel with the frame's drag and depth components, the joined room that every request
// goes to, the depths of the panel and its inner panels, one answer a frame from the
// game's answer table, the close that leaves the room, and delayed steps (Delay) that
// Destroy stops, so that no step ever acts on a closed or reopened panel.
class MiniGamePanelBase : public ScreenBase {
  public:
    // The joined room, target of the game's requests.
    platform::net::RoomHandle mRoom;

    bool IsPanelOpen() const { return ScreenObject() != nullptr; }

    // Nothing while there is no panel; otherwise the root's UI panel gets the depth and
    // the inner panels (in the order given at construction) depth + 1, depth + 2, ...
    void SetDepthPanel(int depth) const;

    // Stores the new gold balance and tells the lobby (nothing before the hub started).
    static void PushBalance(int64_t money);

    // Sends the request to the game's room.
    void SendToRoom(const std::string& cmd,
                    const platform::net::ParamObject& params = platform::net::ParamObject()) const;

  protected:
    MiniGamePanelBase(std::string name, MiniGame game, std::initializer_list<const char*> inner)
        : ScreenBase(std::move(name)), game(game), innerPanels(inner) {}

    // The common start of Init: keeps the room and builds the panel from the template
    // (replacing one left from an earlier Init); the root gets the frame's panel
    // component and drag handler when the template lacks them. Null when the template
    // cannot be built, and then nothing was kept.
    platform::GameObject* OpenPanel(const std::string& templatePath,
                                    const platform::net::RoomHandle& room);

    // The close button's common part: sends the leave request to the room and clears the
    // game's open flag; the caller then destroys the panel as its game does.
    void LeaveRoom(const std::string& leaveCmd) const;

    // The game's open flag (set by the frame while the panel is open or opening).
    bool& OpenFlag() const;

    const MiniGame game;

  private:
    void OnScreenClosing() override;
    std::vector<const char*> innerPanels;
};

// A mini game's single-instance controller over its panel: T derives from
// MiniGamePanel<T> and gives its answer table as T::Answers(), which is both the poll's
// filter and the dispatch.
template <class T>
class MiniGamePanel : public ScreenController<T, MiniGamePanelBase> {
  public:
    // The game's answer of the command; false for one it does not take or declines.
    bool UpdateResponse(const std::string& extCmd, const platform::net::ParamObject& extParams) {
        return T::Answers().Dispatch(static_cast<T&>(*this), extCmd, extParams);
    }

  protected:
    MiniGamePanel(std::string name, MiniGame game, std::initializer_list<const char*> inner)
        : ScreenController<T, MiniGamePanelBase>(std::move(name), game, inner) {}

    // Offers the queue's items, oldest first, to the game's answers while the panel is
    // open; the first one taken is removed and the poll stops for this frame.
    bool PollAnswers() {
        if (!this->IsPanelOpen()) return false;
        T* self = static_cast<T*>(this);
        return Connector::PollResponse(
            T::Answers().Filter(),
            [self](const std::string& cmd, const platform::net::ParamObject& params) {
                return self->IsPanelOpen() && self->UpdateResponse(cmd, params);
            });
    }
};
