#pragma once

#include "core/CreateInstance.h"

// The Mini Poker panel.
// The hub calls these operations; the screen itself comes with its own work.
class MiniPokerController : public CreateInstance<MiniPokerController> {
  public:
    void Update(float delta);
    void Destroy(bool update_money);

  private:
    friend class CreateInstance<MiniPokerController>;
    MiniPokerController() = default;
};
