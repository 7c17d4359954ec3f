#pragma once

#include "core/CreateInstance.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"

// The UI root of the scene: its cameras and the UI panel under which every screen goes.
class SceneObjectManager : public CreateInstance<SceneObjectManager> {
  public:
    // The name by which the UI root is found among the scene's roots.
    static constexpr const char* kUIRootName = "UIRoot";

    platform::Ref<platform::GameObject> m_UIRoot;
    platform::Ref<platform::Camera> m_UICamera;
    platform::Ref<platform::Camera> m_MainCamera;
    platform::Ref<platform::GameObject> m_UIRootPanel;

    void Init();
    // The parent of every screen and dialog; null before Init or without a UI root.
    platform::Transform* UIPanelTransform() const { return m_UIPanelTransform.Get(); }
    void SetUIPanelTransform(platform::Transform* t) { m_UIPanelTransform = t; }

  private:
    friend class CreateInstance<SceneObjectManager>;
    SceneObjectManager() = default;
    platform::Ref<platform::Transform> m_UIPanelTransform;
};

// Builds the engine scene that the client runs in: the UI root with its UI camera
// (child 0), the main camera (child 1) and the UI panel (child 2), and the hub's object.
// Returns the hub's object; its SceneMain starts the client on the first frame. Defined
// in ClientScene.cpp.
platform::GameObject* BuildClientScene(platform::Scene& scene);
