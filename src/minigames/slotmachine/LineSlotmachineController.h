#pragma once

#include <array>
#include <functional>
#include <vector>

#include "minigames/slotmachine/LineFilledController.h"
#include "minigames/slotmachine/LineSlotmachine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// The reel block of the slot machine: five reels of three rows, the 20 paylines and their
// indicators. It knows nothing of bets or money: it rolls to a given result, calls back
// once every reel stands still, and shows lines and their winning symbols.
class LineSlotmachineController : public platform::Component {
  public:
    static constexpr int kReelCount = 5;
    static constexpr int kRowCount = 3;
    static constexpr int kItemCount = 4;  // the hidden item above, then the three rows
    static constexpr int kLineCount = 20;

    using Result = std::array<std::array<int, kItemCount>, kReelCount>;
    using Callback = std::function<void()>;

    // The row (0 top, 1 middle, 2 bottom) that payline k + 1 takes on each reel.
    static constexpr int m_LineWin[kLineCount][kReelCount] = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
        {0, 0, 1, 0, 0}, {2, 2, 1, 2, 2}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 0, 2, 0, 1},
        {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1}, {2, 1, 1, 1, 2},
        {0, 1, 1, 1, 0}, {1, 2, 2, 2, 1}, {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}};

    const char* TypeName() const override { return "LineSlotmachineController"; }

    std::vector<platform::Ref<LineSlotmachine>> mLineSlotmachine;
    std::vector<platform::Ref<LineFilledController>> mLineFilledController;
    Callback OnSpinDoneCallback;

    // Rolls the reels to the result (per reel: hidden, top, middle, bottom); the callback
    // runs once, after every reel stands still.
    void Spin(const Result& result, Callback spinDoneCallback);
    // Fills (or empties) the payline's indicator; nothing outside 0 to 19.
    void ShowLines(int idLine, bool enable);
    // The same, then frames and wobbles the line's first numberItem symbols from the left.
    void ShowLineAndItem(int idLine, bool enable, int numberItem);
    // Indicators 0 to numberLine - 1 full, the others empty, at once.
    void EnableLines(int numberLine);
    void RollDone();
    void ItemRunActionComplete() {}

    // The cell of reel r at row (0 top), or null.
    platform::Transform* Cell(int reel, int row) const;

  private:
    platform::Routine StartReels();
    platform::Routine WatchStop();
    static bool IsLine(int idLine) { return idLine >= 0 && idLine < kLineCount; }
    LineFilledController* Indicator(int idLine) const;
};
