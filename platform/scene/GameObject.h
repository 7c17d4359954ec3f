#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;
class Template;

// Where a template-built object came from: the template and the object's dotted child
// path in it ("" for the template's root). Lets a built object be copied again.
struct TemplateOrigin {
    std::shared_ptr<const Template> source;
    std::string path;
};

// A named node of the scene: its own active flag, the effective one, a Transform and
// components. Owned by its parent's Transform (or by the scene for roots).
class GameObject final : public Object {
  public:
    // A new object in the active scene under parent (null: a new root).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // An object in no scene yet; it wakes when adopted by a scene (templates build so).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    Transform* transform() const { return ownTransform; }
    Scene* scene() const { return inScene; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive && inScene) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (int i = 0; i < ownTransform->childCount(); ++i)
            if (auto* t = ownTransform->GetChild(i)->gameObject()->GetComponentInChildren<T>(
                    includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& AllComponents() const { return components; }

    // Names from the root, joined by '/': "UIRoot/Camera/UIPanel/LobbyPanel".
    std::string Path() const;

    // Set for objects built from a template; empty for objects made in code.
    const TemplateOrigin& origin() const { return templateOrigin; }
    void SetOrigin(TemplateOrigin origin) { templateOrigin = std::move(origin); }

  private:
    friend class Scene;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyChildren(Transform*);

    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !hierarchyActive && inScene) return;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
        for (int i = 0; i < ownTransform->childCount(); ++i)
            ownTransform->GetChild(i)->gameObject()->CollectInChildren<T>(found, includeInactive);
    }

    // Brings the effective flag, awakening and routines in line after a change of the
    // own flag, the parent or the scene.
    void Refresh(bool parentActive, Scene* scene);
    void WakeComponent(Component* c);
    void MarkSubtreeDestroyed();

    std::string objectName;
    bool selfActive = true;
    bool hierarchyActive = false;
    Scene* inScene = nullptr;
    Transform* ownTransform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    TemplateOrigin templateOrigin;
};

// Detaches the object at once, calls OnDestroy on its subtree's components, ends their
// routines; every Ref to them reads as missing. Memory goes at the end of the frame.
// Null or already destroyed: nothing.
void Destroy(GameObject* object);
// Destroys every child of parent, first to last, as Destroy does one by one, in time
// linear in the children: all of them are detached before the first OnDestroy runs.
void DestroyChildren(Transform* parent);
// Removes one component the same way. A Transform cannot be removed alone.
void Destroy(Component* component);

}  // namespace platform
