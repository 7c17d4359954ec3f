// The client's scene. Apart from SceneObjectManager.cpp because it builds the hub itself,
// which no service of the core needs to know.
#include "core/SceneMain.h"
#include "core/SceneObjectManager.h"
#include "lobby/IAPManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Panel.h"

using platform::Camera;

platform::GameObject* BuildClientScene(platform::Scene& scene) {
    platform::GameObject* root = scene.CreateObject(SceneObjectManager::kUIRootName);
    scene.CreateObject("Camera", root->transform())->AddComponent<Camera>()->depth = 1;
    scene.CreateObject("Main Camera", root->transform())->AddComponent<Camera>();
    scene.CreateObject("UIPanel", root->transform())->AddComponent<platform::ui::Panel>();
    platform::GameObject* hub = scene.CreateObject("SceneMain");
    hub->AddComponent<SceneMain>();
    // The store lives as long as the hub: a purchase may end on any screen.
    scene.CreateObject("IAPManager", hub->transform())->AddComponent<IAPManager>();
    return hub;
}
