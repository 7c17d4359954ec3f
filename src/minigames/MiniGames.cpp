/*
 * Holds the table of the four mini games and the lookups over it. Each row joins a game's names,
 * open flag and request with function pointers that reach its controller through Instance(), so a
 * caller can drive a game without knowing its class. The searches by tile, panel name and stack
 * place go through FindBy and can give null, while MiniGameOf indexes the table directly and
 * therefore depends on the row order.
 */
#include "minigames/MiniGames.h"

#include <algorithm>
#include <iterator>

#include "core/Config.h"
#include "minigames/MiniGameBauCuaController.h"
#include "minigames/MiniPokerController.h"
#include "minigames/MiniTaiXiuController.h"
#include "minigames/MinigamesPanelController.h"
#include "minigames/SlotmachineController.h"

namespace {

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr; the controller is fetched on each call, not when the table is built.
template <class Panel>
constexpr MiniGameEntry Entry(MiniGame game, const char* tile, const char* panel, bool* openFlag,
                              const char* openRequest, int panelOrder, int depthBehind) {
    return {game,
            tile,
            panel,
            openFlag,
            openRequest,
            [](const platform::net::RoomHandle& room) { Panel::Instance().Init(room); },
            [](float delta) { Panel::Instance().Update(delta); },
            [] {
                // Chosen at compile time by the controller's signature: where Destroy takes a bool
                // it gets false, with which MiniPokerController skips pushing its balance; Bau
                // Cua's Destroy() has no parameter and takes the other branch.
                if constexpr (requires { Panel::Instance().Destroy(false); })
                    Panel::Instance().Destroy(false);
                else
                    Panel::Instance().Destroy();
            },
            [](int depth) { Panel::Instance().SetDepthPanel(depth); },
            panelOrder,
            depthBehind};
}

using PanelStack = MinigamesPanelController;

// The panel stack's gaps leave room for each panel's inner panels at + 1 and + 2.
constexpr MiniGameEntry kGames[] = {
    Entry<MiniTaiXiuController>(MiniGame::TaiXiu, "TAI_XIU", "taixiu", &Config::__TURN_ON_TAI_XIU__,
                                "", PanelStack::kTaiXiu, 10),
    Entry<MiniPokerController>(MiniGame::MiniPoker, "MINI_POKER", "minipoker",
                               &Config::__TURN_ON_MINI_POKER__, "lobby.play_minipoker",
                               PanelStack::kMiniPoker, 15),
    Entry<SlotmachineController>(MiniGame::Slotmachine, "SLOT", "slotmachine",
                                 &Config::__TURN_ON_SLOTMACHINE__, "lobby.play_slotmachine",
                                 PanelStack::kSlotmachine, 5),
    Entry<MiniGameBauCuaController>(MiniGame::BauCua, "BAU_CUA", "baucua",
                                    &Config::__TURN_ON_MINI_BAU_CUA__, "lobby.play_baucua",
                                    PanelStack::kBauCua, 20),
};
// MiniGameOf reads the list by the enum's value.
static_assert([] {
    // A row out of the enum's order stops the build here.
    for (size_t i = 0; i < std::size(kGames); ++i)
        if (static_cast<size_t>(kGames[i].game) != i) return false;
    return true;
}());

// The first game whose projected field equals the value; null for none.
template <class Value, class Field>
const MiniGameEntry* FindBy(const Value& value, Field field) {
    // The names are stored as const char* but the value is a string_view, so they compare by text,
    // not by address.
    const auto found = std::ranges::find(kGames, value, field);
    return found != std::end(kGames) ? found : nullptr;
}

}  // namespace

std::span<const MiniGameEntry> MiniGames() {
    return kGames;
}

const MiniGameEntry& MiniGameOf(MiniGame game) {
    // In the enum's order.
    return kGames[static_cast<size_t>(game)];
}

const MiniGameEntry* MiniGameOfTile(std::string_view tile) {
    return FindBy(tile, &MiniGameEntry::tile);
}

const MiniGameEntry* MiniGameOfPanel(std::string_view panel) {
    return FindBy(panel, &MiniGameEntry::panel);
}

const MiniGameEntry* MiniGameAtPanelOrder(int order) {
    return FindBy(order, &MiniGameEntry::panelOrder);
}
