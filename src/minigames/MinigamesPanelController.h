#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// On the root of each mini-game panel (the object named after the panel): a touch or a
// drag of the panel brings it to the front and puts the other open panels behind it in
// a fixed order. The drag handler on the same object moves the panel.
class MinigamesPanelController : public platform::Component {
  public:
    const char* TypeName() const override { return "MinigamesPanelController"; }

    // The selection indexes, which are also the order of the panels behind the front one.
    static constexpr int kSlotmachine = 0;
    static constexpr int kTaiXiu = 1;
    static constexpr int kMiniPoker = 2;
    static constexpr int kBauCua = 3;
    static constexpr int kNone = -1;

    // The depth of the panel in front.
    int depthOrder = 215;
    // The last touched or dragged panel (kNone: none).
    int gameSelected = kNone;

    void BoardOnClick(platform::GameObject* go);
    void OnDragCallback(platform::GameObject* targetDrag);
    void SetDepthPanelMiniGames();

    // The selection index of a panel name ("slotmachine", "taixiu", "minipoker",
    // "baucua"); kNone for any other name.
    static int GameOfPanel(const std::string& name);

    // One depth that SetDepthPanelMiniGames gives: the game and its panel's depth.
    struct PanelDepth {
        int game;
        int depth;
        friend bool operator==(const PanelDepth&, const PanelDepth&) = default;
    };
    // The depths in the order they are set: the selected panel's first, then every
    // other open game's (by its open flag), slot machine, Tài Xỉu, Mini Poker, Bầu Cua.
    std::vector<PanelDepth> DepthPlan() const;

  protected:
    void Start() override;
};
