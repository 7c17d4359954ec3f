#pragma once

#include "core/CreateInstance.h"

// The Tài Xỉu panel.
// The hub calls these operations; the screen itself comes with its own work.
class MiniTaiXiuController : public CreateInstance<MiniTaiXiuController> {
  public:
    void Update(float delta);
    void Destroy(bool update_money);

  private:
    friend class CreateInstance<MiniTaiXiuController>;
    MiniTaiXiuController() = default;
};
