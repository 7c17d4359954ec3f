#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

// Base of every single-instance controller: the one T, made on first use and kept for
// the whole process, and the screen object that the controller built (or none; a
// destroyed object reads as none).
template <class T>
class CreateInstance {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }

    platform::Ref<platform::GameObject> m_ScreenObject;
    platform::Ref<platform::Transform> m_Transf;

  protected:
    CreateInstance() = default;
};
