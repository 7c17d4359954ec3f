/*
 * Owns the root objects, runs one frame per Step and frees what was destroyed during it. Waking a
 * component appends it to the update list; Unregister only leaves a null there, so indexes hold
 * while Step walks, and the gaps are closed at the end of the frame. Step makes its own scene the
 * active one for its duration, so static lookups made by components find the scene that is running
 * them.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Log.h"

namespace platform {
namespace {
Scene* activeScene = nullptr;
}

Scene::Scene(std::unique_ptr<Clock> clock) : sceneClock(std::move(clock)) {
    // Makes the first Step measure from construction instead of from zero.
    lastClock = sceneClock->Now();
    previousActive = activeScene;
    activeScene = this;
}

Scene::~Scene() {
    // Roots go the way Destroy takes them, so OnDestroy runs and routines end.
    while (!roots.empty()) Destroy(roots.back().get());
    graveyard.clear();
    componentGraveyard.clear();
    if (activeScene == this) activeScene = previousActive;
}

Scene* Scene::Active() {
    return activeScene;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(GameObject::CreateDetached(std::move(name)), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    if (!object) return nullptr;
    if (parent != nullptr && (parent->IsDestroyed() || parent->gameObject()->scene() != this)) {
        log::Error("Scene::Adopt: the parent is destroyed or in another scene");
        return nullptr;
    }
    GameObject* raw = object.get();
    raw->ownTransform->parentTransform = parent;
    if (parent)
        parent->ChildrenStore().push_back(std::move(object));
    else
        roots.push_back(std::move(object));
    // Waking comes after linking, so Awake already finds the object in its place in the tree.
    raw->Refresh(parent ? parent->gameObject()->activeInHierarchy() : true, this);
    // Awake may destroy the object; the graveyard still holds its memory here, but the caller gets
    // null.
    return raw->IsDestroyed() ? nullptr : raw;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots)
        if (r->name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::GetRoot(int i) const {
    if (i < 0 || i >= rootCount()) return nullptr;
    return roots[static_cast<size_t>(i)].get();
}

void Scene::Register(Component* c) {
    c->registeredIn = this;
    c->updateSlot = updateList.size();
    updateList.push_back(c);
}

void Scene::Unregister(Component* c) {
    // Transforms, components never awoken and those already removed stop here.
    if (c->registeredIn != this) return;
    c->registeredIn = nullptr;
    if (c->updateSlot < updateList.size() && updateList[c->updateSlot] == c) {
        updateList[c->updateSlot] = nullptr;
        updateListHasHoles = true;
    }
}

void Scene::CloseUpdateListHoles() {
    size_t kept = 0;
    for (Component* c : updateList) {
        if (c == nullptr) continue;
        // Slots must follow their entries: [A, null, B] becomes [A, B], and B's slot goes from 2
        // to 1.
        c->updateSlot = kept;
        updateList[kept++] = c;
    }
    updateList.resize(kept);
    updateListHasHoles = false;
}

void Scene::Step() {
    Scene* previous = activeScene;
    activeScene = this;

    const double now = sceneClock->Now();
    // With a maximum of 0.1, a pause of 5 seconds counts as 0.1; a clock that went backwards gives
    // 0 below.
    const float unscaled =
        std::min(static_cast<float>(now - lastClock), timeState.maximumDeltaTime);
    lastClock = now;
    timeState.unscaledDeltaTime = std::max(unscaled, 0.0f);
    timeState.deltaTime = timeState.unscaledDeltaTime * timeState.timeScale;
    timeState.unscaledTime += timeState.unscaledDeltaTime;
    timeState.time += timeState.deltaTime;
    ++timeState.frameCount;

    // Components made during this frame start and update from the next one.
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh on each turn, since an earlier Start may have destroyed this component and
        // left a null.
        Component* c = updateList[i];
        if (c && !c->started && c->IsActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    }
    // A second walk, so the Starts due this frame are over before the first Update.
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        // A component first enabled by another's Update has not started yet and waits for the next
        // frame.
        if (!c || !c->started || !c->IsActiveAndEnabled()) continue;
        c->Update();
        // The base Update ran: nothing to call again, so it leaves the walk.
        if (!c->ownUpdate) Unregister(c);
    }
    runner.ResumeUpdatePhase();
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
    runner.ResumeEndOfFramePhase();

    if (updateListHasHoles) CloseUpdateListHoles();
    // Freed last, as routines and hooks may still hold plain pointers to objects destroyed earlier
    // in the frame.
    graveyard.clear();
    componentGraveyard.clear();
    activeScene = previous;
}

}  // namespace platform
