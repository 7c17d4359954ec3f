#pragma once

#include <string>

// The game identifiers with their display names and icon sprite names.
class GameID {
  public:
    static inline int __PHOM__ = 0;
    static inline int __TLDL__ = 2;
    static inline int __BA_CAY__ = 3;
    static inline int __POKER__ = 4;
    static inline int __XI_TO__ = 5;
    static inline int __LIENG__ = 6;
    static inline int __SAM__ = 7;
    static inline int __MAU_BINH__ = 8;
    static inline int __TLMN__ = 10;
    static inline int __XOC_DIA__ = 11;
    static inline int __TAI_XIU__ = 12;
    static inline int __SLOT_MACHINE__ = 16;
    static inline int __MINI_POKER__ = 19;
    static inline int __BAU_CUA__ = 23;

    // Empty for ids without a game.
    static std::string GetGameName(int gameId);
    // Empty for ids without an icon (the slot machine has none).
    static std::string GetGameIConSpriteName(int gameId);
};
