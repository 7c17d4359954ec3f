/*
 * Drives two frame-by-frame effects, a timed blink and a bowl whose pose is computed from an
 * animator's state, and registers both with their editable fields. Neither keeps a reference that
 * must be valid: a missing object is skipped.
 */
#include "games/xocdia/EffectXocDia.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Widget.h"

using platform::GameObject;

// A new show starts from the objects as they are.
void EffectXocDia::OnEnable() {
    // With visible false, the first flip turns the objects on.
    visible = false;
    cooldown = 0;
}

void EffectXocDia::Update() {
    cooldown += platform::Time::deltaTime();
    if (cooldown <= kPeriod) return;
    // Restarting from zero drops any excess, so a frame of 1.2 s causes one flip, not two.
    cooldown = 0;
    visible = !visible;
    for (const auto& sprite : listSprite)
        if (GameObject* object = sprite.Get()) object->SetActive(visible);
}

void XocDiaBowl::Update() {
    GameObject* object = bowl.Get();
    auto* animator = gameObject()->GetComponent<platform::ui::Animator>();
    if (object == nullptr || animator == nullptr) return;
    // The clamp holds the opened bowl at full lift once its animation has run past the end.
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    platform::Vector3 at{0, 0, 0};
    float alpha = 1;
    float angle = 0;
    if (animator->IsInState("XocDiaAnim") && t < 1) {
        constexpr float kSwings = 6;
        // Six full sine waves end at zero, so the bowl returns to rest without a jump. At t = 1/24
        // the sine is 1, giving 8 units and 8 degrees with the default rock.
        const float swing = std::sin(t * kSwings * 2 * 3.14159265f);
        at.x = rock * swing;
        angle = rock * swing;
    } else if (animator->IsInState("XocDiaMoBat")) {
        // Halfway, the default lift gives 55 units and alpha 0.6; at the end 110 and 0.2.
        at.y = lift * t;
        alpha = 1 - 0.8f * t;
    }
    object->transform()->localPosition = at;
    object->transform()->localEulerAngles = {0, 0, angle};
    if (auto* widget = object->GetComponent<platform::ui::Widget>()) widget->SetAlpha(alpha);
}

void RegisterXocDiaComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<EffectXocDia>("EffectXocDia")
        .Field("listSprite", &EffectXocDia::listSprite)
        .Field("visible", &EffectXocDia::visible)
        .Field("cooldown", &EffectXocDia::cooldown);
    registry.Register<XocDiaBowl>("XocDiaBowl")
        .Field("bowl", &XocDiaBowl::bowl)
        .Field("lift", &XocDiaBowl::lift)
        .Field("rock", &XocDiaBowl::rock);
}
