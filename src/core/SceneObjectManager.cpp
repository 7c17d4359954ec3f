/*
 * Finds the UI root in the active scene and keeps its cameras and panel by child position, so the
 * scene must be built before Init runs, and Init must run before any screen is placed.
 */
#include "core/SceneObjectManager.h"

#include "platform/scene/Scene.h"

using platform::Camera;

void SceneObjectManager::Init() {
    platform::Scene* scene = platform::Scene::Active();
    platform::GameObject* root = scene ? scene->FindRoot(kUIRootName) : nullptr;
    m_UIRoot = root;
    if (root == nullptr) return;
    // Gives null when the child or its Camera is missing, so a partial root does not stop Init.
    auto cameraAt = [&](int i) -> Camera* {
        platform::Transform* t = root->transform()->GetChild(i);
        return t ? t->gameObject()->GetComponent<Camera>() : nullptr;
    };
    m_UICamera = cameraAt(0);
    m_MainCamera = cameraAt(1);
    platform::Transform* panel = root->transform()->GetChild(2);
    m_UIRootPanel = panel ? panel->gameObject() : nullptr;
    m_UIPanelTransform = panel;
    // Copies aspect and viewport so that both cameras cover the same part of the display.
    if (Camera* main = Camera::main(); main && m_UICamera) {
        m_UICamera->aspect = main->aspect;
        m_UICamera->rect = main->rect;
    }
}
