#pragma once

#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace platform {

class GameObject;
class Transform;
class Scene;
namespace ui {
class UIRect;
}

// A behaviour attached to a GameObject. The scene calls Awake when the object is first
// active in the scene, Start before the first Update, Update once a frame while the
// component is enabled and its object active in the hierarchy, and OnDestroy when it
// is destroyed (only if it was awoken). A component that does not override Update leaves
// the frame's update walk after its Start.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines: the first part runs at once; the routine ends when it returns, when it is
    // stopped, when this component is destroyed or when its object stops being active.
    // Started on an inactive object, nothing starts (logged) and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // The registered type name (templates, dumps); "Component" when unregistered.
    virtual const char* TypeName() const { return "Component"; }
    // This component as a UI rect, or null: walks run every frame ask this, not RTTI.
    virtual const ui::UIRect* AsUIRect() const { return nullptr; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base marks the component as having no Update of its own, so the scene stops
    // walking it; an override never calls it.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineRunner;
    friend void Destroy(Component*);

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool updatable = true;  // false for Transform
    bool ownUpdate = true;  // cleared by the base Update
    size_t updateSlot = 0;  // its index in the scene's update list while registered
    int routineCount = 0;
    // Its running routines, oldest first, so stopping them all visits only those.
    detail::RoutineState* firstRoutine = nullptr;
    detail::RoutineState* lastRoutine = nullptr;
    Scene* registeredIn = nullptr;
};

}  // namespace platform
