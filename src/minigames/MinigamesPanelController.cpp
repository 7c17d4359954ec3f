#include "minigames/MinigamesPanelController.h"

#include <iterator>

#include "core/Config.h"
#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MiniPokerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/SlotmachineController.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;

namespace {

struct PanelGame {
    const char* name;
    const bool* openFlag;
    // How far behind the front panel it goes when another one is in front; the gaps
    // leave room for each panel's inner panels at + 1 and + 2.
    int behind;
};

// By selection index.
const PanelGame kGames[] = {
    {"slotmachine", &Config::__TURN_ON_SLOTMACHINE__, 5},
    {"taixiu", &Config::__TURN_ON_TAI_XIU__, 10},
    {"minipoker", &Config::__TURN_ON_MINI_POKER__, 15},
    {"baucua", &Config::__TURN_ON_MINI_BAU_CUA__, 20},
};
constexpr int kGameCount = static_cast<int>(std::size(kGames));

void SetDepthOf(int game, int depth) {
    switch (game) {
        case MinigamesPanelController::kSlotmachine:
            SlotmachineController::Instance().SetDepthPanel(depth);
            break;
        case MinigamesPanelController::kTaiXiu:
            MiniTaiXiuController::Instance().SetDepthPanel(depth);
            break;
        case MinigamesPanelController::kMiniPoker:
            MiniPokerController::Instance().SetDepthPanel(depth);
            break;
        case MinigamesPanelController::kBauCua:
            MiniGameBauCuaController::Instance().SetDepthPanel(depth);
            break;
        default:
            break;
    }
}

}  // namespace

void MinigamesPanelController::Start() {
    depthOrder = 215;
    gameSelected = kNone;
    auto* listener = platform::ui::EventListener::Get(gameObject());
    if (listener == nullptr) return;
    // The listener may outlive this component on the object.
    platform::Ref<MinigamesPanelController> self = this;
    listener->onClick = [self](GameObject* go) {
        if (self) self->BoardOnClick(go);
    };
    // The listener only reports the finger's move: the panel follows it here, then the
    // ordering runs after each move.
    listener->onDrag = [self](GameObject* go, platform::Vector2 delta) {
        if (!self || go == nullptr) return;
        platform::Transform* t = go->transform();
        t->SetPosition(t->position() + platform::Vector3{delta.x, delta.y, 0});
        self->OnDragCallback(go);
    };
}

int MinigamesPanelController::GameOfPanel(const std::string& name) {
    for (int game = 0; game < kGameCount; ++game)
        if (name == kGames[game].name) return game;
    return kNone;
}

void MinigamesPanelController::BoardOnClick(GameObject* go) {
    gameSelected = GameOfPanel(go ? go->name() : std::string());
    SetDepthPanelMiniGames();
}

void MinigamesPanelController::OnDragCallback(GameObject* targetDrag) {
    gameSelected = GameOfPanel(targetDrag ? targetDrag->name() : std::string());
    SetDepthPanelMiniGames();
}

std::vector<MinigamesPanelController::PanelDepth> MinigamesPanelController::DepthPlan() const {
    std::vector<PanelDepth> plan;
    if (gameSelected >= 0 && gameSelected < kGameCount) plan.push_back({gameSelected, depthOrder});
    for (int game = 0; game < kGameCount; ++game)
        if (game != gameSelected && *kGames[game].openFlag)
            plan.push_back({game, depthOrder - kGames[game].behind});
    return plan;
}

void MinigamesPanelController::SetDepthPanelMiniGames() {
    for (const auto& [game, depth] : DepthPlan()) SetDepthOf(game, depth);
}
