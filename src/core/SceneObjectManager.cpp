#include "core/SceneObjectManager.h"

#include "core/SceneMain.h"
#include "platform/scene/Scene.h"

using platform::Camera;

void SceneObjectManager::Init() {
    platform::Scene* scene = platform::Scene::Active();
    platform::GameObject* root = scene ? scene->FindRoot(kUIRootName) : nullptr;
    m_UIRoot = root;
    if (root == nullptr) return;
    auto cameraAt = [&](int i) -> Camera* {
        platform::Transform* t = root->transform()->GetChild(i);
        return t ? t->gameObject()->GetComponent<Camera>() : nullptr;
    };
    m_UICamera = cameraAt(0);
    m_MainCamera = cameraAt(1);
    platform::Transform* panel = root->transform()->GetChild(2);
    m_UIRootPanel = panel ? panel->gameObject() : nullptr;
    m_UIPanelTransform = panel;
    if (Camera* main = Camera::main(); main && m_UICamera) {
        m_UICamera->aspect = main->aspect;
        m_UICamera->rect = main->rect;
    }
}

platform::GameObject* BuildClientScene(platform::Scene& scene) {
    platform::GameObject* root = scene.CreateObject(SceneObjectManager::kUIRootName);
    scene.CreateObject("Camera", root->transform())->AddComponent<Camera>()->depth = 1;
    scene.CreateObject("Main Camera", root->transform())->AddComponent<Camera>();
    scene.CreateObject("UIPanel", root->transform())->AddComponent<platform::ui::Panel>();
    platform::GameObject* hub = scene.CreateObject("SceneMain");
    hub->AddComponent<SceneMain>();
    return hub;
}
