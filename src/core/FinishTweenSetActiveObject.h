#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

// Bound in templates to a tween's finished event: shows the target object.
class FinishTweenSetActiveObject : public platform::Component {
  public:
    const char* TypeName() const override { return "FinishTweenSetActiveObject"; }

    platform::Ref<platform::GameObject> target;

    void OnFinished();
};
