#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform::render {

// The object at a path from a root of the scene: names joined by '/', as
// GameObject::Path() writes them ("UIRoot/Camera/UIPanel/LoginPanel"), where any step
// may instead be child indices joined by '.' ("UIRoot/Camera/UIPanel/LoginPanel/0.3":
// child 3 of child 0 of LoginPanel). A step matches a child's name first (the first
// such child), then indices. Null when a step leads nowhere.
GameObject* FindObject(const Scene& scene, std::string_view path);

}  // namespace platform::render
