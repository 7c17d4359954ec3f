#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

enum RollSlotState {
    __IDLE__ = 0,
    __ROLLING__ = 1,
    __ROLLING_1__ = 2,  // easing to a third of an item below rest
    __ROLLING_2__ = 3,  // easing back to rest
};

// Symbols on the reels (SlotSymbol): ids 0 to 11.
namespace slot_symbol {
constexpr int kCount = 12;
// Asks for a random symbol.
constexpr int kRandom = -1;
inline bool IsSymbol(int id) {
    return id >= 0 && id < kCount;
}
}  // namespace slot_symbol

// One reel of the slot machine: its items from the top (0 hidden above the window, 1 to 3
// the rows), each with its symbol sprite (child 0) and its win frame (child 1). It rolls
// with a speed that grows and then falls, and stops on listItem with a small bounce.
class LineSlotmachine : public platform::Component {
  public:
    const char* TypeName() const override { return "LineSlotmachine"; }

    std::vector<platform::Ref<platform::Transform>> listTrf;
    int MAX_ITEM_IN_LINE = 0;
    int HEIGHT_ITEM = 0;
    int HEIGHT_DELTA = 0;
    float TIME_HEIGHT_DELTA = 12;
    RollSlotState mRollSlotState = __IDLE__;
    int countRoll = 0;
    int maxRoll = 0;
    float gravity = 0;
    float velocity = 0;
    std::vector<int> listItem;

    // Rolls 2 x max_roll turns; ignored unless idle.
    void StartRoll(int max_roll);
    bool CanRoll() const { return mRollSlotState == __IDLE__; }
    void SetLineItem(const std::vector<int>& items) { listItem = items; }
    // The sprite of a symbol; any id outside 0 to 11 draws the bar, -1 a random symbol.
    static std::string GetSpriteName(int id);

    // The item's symbol sprite now shows that symbol.
    void SetItemSymbol(int item, int id);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Roll(float dt);
    // Moves every item toward its rest place lowered by `below`; true once the middle
    // row is within 2 units of it.
    bool EaseTo(float below, float dt);
    platform::Vector3 RestPosition(int item) const;
};
