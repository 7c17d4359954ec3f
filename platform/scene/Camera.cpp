/*
 * Searches the active scene on every call, root by root and each tree depth first, with no cached
 * result.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (scene == nullptr) return nullptr;
    Camera* first = nullptr;
    for (int i = 0; i < scene->rootCount(); ++i) {
        for (Camera* c : scene->GetRoot(i)->GetComponentsInChildren<Camera>()) {
            if (!c->enabled()) continue;
            if (c->gameObject()->name() == "Main Camera") return c;
            // Only a fallback: the search goes on, as a later root may hold the named camera.
            if (first == nullptr) first = c;
        }
    }
    return first;
}

}  // namespace platform
