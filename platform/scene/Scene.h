#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace platform {

// The one scene: its roots, time, routines and the frame.
//
// A frame (Step) runs, in order:
//   1. time: the clock's delta, capped, scaled by the time scale;
//   2. Start of every component that has not started (enabled, object active);
//   3. Update of every enabled component of an active object, in creation order
//      (components with no Update of their own are walked only until they started);
//   4. routines whose Wait, NextFrame or WaitUntil is over;
//   5. the frame hooks (rendering, input flush) in the order they were added;
//   6. routines waiting for EndOfFrame;
//   7. the memory of objects destroyed during the frame is freed.
class Scene {
  public:
    explicit Scene(std::unique_ptr<Clock> clock = std::make_unique<RealClock>());
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The most recently made scene that still exists.
    static Scene* Active();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Puts a detached object into the scene under parent (null: a root), keeping its
    // local placement, and wakes it if it is active.
    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent = nullptr);

    GameObject* FindRoot(std::string_view name) const;
    int rootCount() const { return static_cast<int>(roots.size()); }
    GameObject* GetRoot(int i) const;

    void Step();

    TimeState& time() { return timeState; }
    const TimeState& time() const { return timeState; }
    Clock& clock() { return *sceneClock; }
    RoutineRunner& routines() { return runner; }

    // Called once a frame at step 5; returns nothing to remove.
    using FrameHook = std::function<void()>;
    void AddFrameHook(FrameHook hook) { hooks.push_back(std::move(hook)); }

    int ComponentCount() const { return static_cast<int>(updateList.size()); }

  private:
    friend class GameObject;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyChildren(Transform*);

    void Register(Component* c);
    void Unregister(Component* c);
    void CloseUpdateListHoles();
    void Bury(std::unique_ptr<GameObject> object) { graveyard.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> c) { componentGraveyard.push_back(std::move(c)); }
    std::vector<std::unique_ptr<GameObject>>& RootStore() { return roots; }

    std::unique_ptr<Clock> sceneClock;
    double lastClock = 0;
    TimeState timeState;
    RoutineRunner runner{timeState};
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> updateList;  // null where a component left
    bool updateListHasHoles = false;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<FrameHook> hooks;
    Scene* previousActive = nullptr;
};

}  // namespace platform
