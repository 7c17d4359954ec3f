#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// Blinks a group of objects: they stay as they are for the first half second, then turn
// on and off every 0.5 s for as long as the component is active.
class EffectXocDia : public platform::Component {
  public:
    const char* TypeName() const override { return "EffectXocDia"; }

    std::vector<platform::Ref<platform::GameObject>> listSprite;
    bool visible = false;
    float cooldown = 0;

    static constexpr float kPeriod = 0.5f;

  protected:
    void OnEnable() override;
    void Update() override;
};

// The bowl on the plate follows the plate's animator: it rocks while "XocDiaAnim" plays,
// lifts off the coins and fades in "XocDiaMoBat", and sits closed in any other state.
class XocDiaBowl : public platform::Component {
  public:
    const char* TypeName() const override { return "XocDiaBowl"; }

    platform::Ref<platform::GameObject> bowl;
    // How far the bowl rises when it opens, and how far it rocks in the shake.
    float lift = 110;
    float rock = 8;

  protected:
    void Update() override;
};

// Registers the Xóc Đĩa table's template components.
void RegisterXocDiaComponents();
