/*
 * Builds the object tree, wakes components as their objects become active and takes destroyed
 * objects apart. Activity flows downwards: SetActive and Scene::Adopt call Refresh, which works
 * out the effective flag and passes it on to the children. Destroying unlinks the object, runs the
 * callbacks while marking its subtree, then hands the memory to the scene, which frees it at the
 * end of Step.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string name) : objectName(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner = this;
    // Keeps WakeComponent from putting the transform on the scene's update list.
    t->updatable = false;
    ownTransform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, while their parent pointers still point at a live transform.
    ownTransform->children.clear();
    components.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent's own scene wins over the active one. A parent in no scene falls back to the active
    // scene, where Adopt refuses it and the result is null.
    Scene* scene =
        parent && parent->gameObject()->scene() ? parent->gameObject()->scene() : Scene::Active();
    if (scene == nullptr) {
        log::Error("GameObject::Create without a scene: " + name);
        return nullptr;
    }
    return scene->CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    if (selfActive == active || IsDestroyed()) return;
    selfActive = active;
    Transform* parent = ownTransform->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy() : true;
    // On a detached object this only stores the flag: without a scene the effective flag stays
    // false.
    Refresh(parentActive, inScene);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component || IsDestroyed()) return nullptr;
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    if (hierarchyActive) {
        WakeComponent(c);
        // Awake may have disabled or destroyed the component, so both are tested after it.
        if (c->enabled() && !c->IsDestroyed()) c->OnEnable();
    }
    return c;
}

void GameObject::WakeComponent(Component* c) {
    if (c->awoken) return;
    // Set before Awake, so that switching the object off and on inside Awake does not wake the
    // component twice.
    c->awoken = true;
    // Registering before Awake puts a component ahead of those its Awake adds in the update order.
    if (c->updatable) inScene->Register(c);
    c->Awake();
}

void GameObject::Refresh(bool parentActive, Scene* scene) {
    inScene = scene;
    const bool now = scene != nullptr && parentActive && selfActive;
    if (now != hierarchyActive) {
        hierarchyActive = now;
        // Index loops: Awake and OnEnable may add components.
        for (size_t i = 0; i < components.size() && !IsDestroyed(); ++i) {
            Component* c = components[i].get();
            if (c->IsDestroyed()) continue;
            if (now) {
                WakeComponent(c);
                // Awake may also have switched the object off again, in which case OnEnable is
                // left out.
                if (c->enabled() && !c->IsDestroyed() && hierarchyActive) c->OnEnable();
            } else {
                // Routines end when their owner stops being active.
                scene->routines().StopAllOf(c);
                if (c->enabled() && c->awoken) c->OnDisable();
            }
        }
    }
    // Visited even when the flag did not change: a tree adopted under an inactive parent still has
    // to learn its scene.
    for (size_t i = 0; i < ownTransform->children.size(); ++i)
        ownTransform->children[i]->Refresh(hierarchyActive, scene);
}

std::string GameObject::Path() const {
    std::string path = objectName;
    for (Transform* p = ownTransform->parent(); p != nullptr; p = p->parent())
        path = p->gameObject()->name() + "/" + path;
    return path;
}

void GameObject::MarkSubtreeDestroyed() {
    if (IsDestroyed()) return;
    // Each component is marked only after its callbacks, so Refs to it still work inside its own
    // OnDisable and OnDestroy.
    for (auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (inScene) {
            inScene->routines().StopAllOf(c.get());
            inScene->Unregister(c.get());
        }
        if (c->awoken) {
            if (hierarchyActive && c->enabled()) c->OnDisable();
            c->OnDestroy();
        }
        c->MarkDestroyed();
    }
    // Marked before the children are visited, so a child's OnDestroy finds its parent already
    // destroyed.
    MarkDestroyed();
    for (auto& child : ownTransform->children) child->MarkSubtreeDestroyed();
}

void Destroy(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    Scene* scene = object->inScene;
    Transform* parent = object->ownTransform->parent();
    std::unique_ptr<GameObject> owned;
    auto* list = parent ? &parent->children : scene ? &scene->RootStore() : nullptr;
    if (list) owned = Transform::TakeFrom(*list, object);
    object->MarkSubtreeDestroyed();
    // A child taken from a detached tree has no scene to keep it and is freed when this function
    // returns.
    if (owned && scene) scene->Bury(std::move(owned));
    // A detached root stays with whoever holds its unique_ptr; it is only marked here.
}

void DestroyChildren(Transform* parent) {
    if (parent == nullptr || parent->IsDestroyed()) return;
    Scene* scene = parent->gameObject()->scene();
    // An OnDestroy may add children again; they go as well.
    while (!parent->children.empty()) {
        // Children added by an OnDestroy land in the emptied store, not in the list being walked,
        // and the next pass takes them.
        auto taken = std::move(parent->children);
        parent->children.clear();
        for (auto& child : taken) {
            child->MarkSubtreeDestroyed();
            if (scene) scene->Bury(std::move(child));
        }
    }
}

void Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyed()) return;
    GameObject* object = component->gameObject();
    if (object == nullptr || component == object->transform()) return;
    Scene* scene = object->scene();
    if (scene) {
        scene->routines().StopAllOf(component);
        scene->Unregister(component);
    }
    if (component->awoken) {
        if (object->activeInHierarchy() && component->enabled()) component->OnDisable();
        component->OnDestroy();
    }
    component->MarkDestroyed();
    auto& list = object->components;
    // Looked up after the callbacks, because they may add or remove components and so invalidate
    // an earlier iterator.
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    // Freed later by the scene, since the caller may be one of this component's own methods, such
    // as its Update.
    if (scene) scene->Bury(std::move(owned));
    // Out of a scene nothing runs it, so it can go now.
}

}  // namespace platform
