/*
 * Keeps the fixed list of lobby games and looks entries up by id or tile name. A game with a table
 * here carries three functions that forward to its controller's single instance; the others carry
 * nulls, which is how PlayableTableOf tells them apart.
 */
#include "games/TableGames.h"

#include <algorithm>
#include <iterator>

#include "core/GameID.h"
#include "games/bacay/BaCayController.h"
#include "games/poker/PokerController.h"
#include "games/sam/SamController.h"
#include "games/tienlen/TLDLController.h"
#include "games/tienlen/TLMNController.h"
#include "games/xocdia/XocDiaController.h"

namespace {

template <class Table>
constexpr TableGame Played(const int* gameId, const char* tile) {
    // Instance() is called inside the lambdas, so building the list touches no controller. They
    // capture nothing, which lets them become plain function pointers.
    return {
        gameId, tile, [](const platform::net::RoomHandle& room) { Table::Instance().Init(room); },
        [](float delta) { Table::Instance().Update(delta); }, [] { Table::Instance().Destroy(); }};
}

constexpr TableGame NotPlayed(const int* gameId, const char* tile) {
    return {gameId, tile, nullptr, nullptr, nullptr};
}

constexpr TableGame kGames[] = {
    Played<TLDLController>(&GameID::__TLDL__, "TLDL"),
    Played<SamController>(&GameID::__SAM__, "SAM"),
    Played<TLMNController>(&GameID::__TLMN__, "TLMN"),
    Played<BaCayController>(&GameID::__BA_CAY__, "BA_CAY"),
    NotPlayed(&GameID::__LIENG__, "LIENG"),
    Played<PokerController>(&GameID::__POKER__, "POKER"),
    NotPlayed(&GameID::__PHOM__, "PHOM"),
    Played<XocDiaController>(&GameID::__XOC_DIA__, "XOC_DIA"),
    NotPlayed(&GameID::__MAU_BINH__, "MAU_BINH"),
    NotPlayed(&GameID::__XI_TO__, "XI_TO"),
};

}  // namespace

std::span<const TableGame> TableGames() {
    return kGames;
}

const TableGame* TableGameOf(int gameId) {
    const auto found =
        std::ranges::find(kGames, gameId, [](const TableGame& g) { return *g.gameId; });
    // The end pointer must not leave this function, since callers test for null.
    return found != std::end(kGames) ? found : nullptr;
}

const TableGame* TableGameOfTile(std::string_view tile) {
    // The comparison with a string_view goes by text, not by pointer.
    const auto found = std::ranges::find(kGames, tile, &TableGame::tile);
    return found != std::end(kGames) ? found : nullptr;
}

const TableGame* PlayableTableOf(int gameId) {
    const TableGame* game = TableGameOf(gameId);
    return game && game->HasTable() ? game : nullptr;
}
