/*
 * Looks up the popup's child places and passes them, in the order FillProfile takes them, with the
 * answer and avatar; without the board on the screen it does nothing.
 */
#include "table/ProfilePopup.h"

#include "core/ProfileStatistics.h"
#include "core/ScreenController.h"

void ProfilePopup::Fill(platform::GameObject* screen, const platform::net::ParamObject& answer,
                        const std::string& avatar) {
    platform::GameObject* board = ScreenBase::ChildOf(screen, kBoard);
    if (board == nullptr) return;
    const auto part = [board](const char* path) { return ScreenBase::ChildOf(board, path); };
    FillProfile(
        answer,
        {part("0.0"), part("1"), part("2"), part("3"), part("4.0"), part("4.1"), part("4.2")},
        avatar);
}
