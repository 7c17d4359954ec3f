/*
 * Reorders the open mini-game panels when one of them is clicked or dragged. Start hooks click and
 * drag callbacks onto the panel's own object; both turn the object's name into a selection index,
 * keep it in gameSelected and call SetDepthPanelMiniGames. That applies the list DepthPlan builds
 * from the selection and the games' open flags.
 */
#include "minigames/MinigamesPanelController.h"

#include "minigames/MiniGames.h"
#include "platform/ui/DragMove.h"
#include "platform/ui/EventListener.h"

using platform::GameObject;

void MinigamesPanelController::Start() {
    depthOrder = 215;
    gameSelected = kNone;
    auto* listener = platform::ui::EventListener::Get(gameObject());
    if (listener == nullptr) return;
    // The listener may outlive this component on the object.
    platform::Ref<MinigamesPanelController> self = this;
    // The callback holds a checked reference, so a click after this component is gone does
    // nothing.
    listener->onClick = [self](GameObject* go) {
        if (self) self->BoardOnClick(go);
    };
    // The panel's drag handler (its template's, else one added here) moves the panel;
    // the ordering runs after each move.
    if (auto* drag = platform::ui::DragMove::Get(gameObject())) {
        drag->onMove = [self](GameObject* go) {
            if (self) self->OnDragCallback(go);
        };
    }
}

int MinigamesPanelController::GameOfPanel(const std::string& name) {
    const MiniGameEntry* game = MiniGameOfPanel(name);
    return game ? game->panelOrder : kNone;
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
    // The selected panel gets depthOrder itself, whatever its open flag says.
    if (MiniGameAtPanelOrder(gameSelected)) plan.push_back({gameSelected, depthOrder});
    const int count = static_cast<int>(MiniGames().size());
    for (int order = 0; order < count; ++order) {
        const MiniGameEntry* game = MiniGameAtPanelOrder(order);
        // The selected game is skipped here so that it is not listed twice. With depthOrder 215, a
        // game whose depthBehind is 10 would get 205.
        if (order != gameSelected && game && *game->openFlag)
            plan.push_back({order, depthOrder - game->depthBehind});
    }
    return plan;
}

void MinigamesPanelController::SetDepthPanelMiniGames() {
    for (const auto& [game, depth] : DepthPlan())
        if (const MiniGameEntry* entry = MiniGameAtPanelOrder(game)) entry->setDepthPanel(depth);
}
