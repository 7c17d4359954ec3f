/*
 * Builds resource paths from area and name, and loads templates through them. InstantiateOnUIPanel
 * also places a copy in the scene, while LoadObject only hands back the shared template and leaves
 * instantiating to its caller.
 */
#include "core/ResourceManager.h"

#include "core/Config.h"
#include "core/SceneObjectManager.h"
#include "platform/scene/Log.h"

namespace {
constexpr std::string_view kTemplateFolder = "Templates";
}

std::string TemplatePath(std::string_view area, std::string_view name) {
    return std::string(area) + "/" + std::string(kTemplateFolder) + "/" + std::string(name);
}

std::string MiniGameTemplatePath(std::string_view game, std::string_view name) {
    return "MiniGame/" + TemplatePath(game, name);
}

std::string AreaResourcePath(std::string_view area, std::string_view name) {
    return std::string(area) + "/" + std::string(name);
}

platform::GameObject* InstantiateOnUIPanel(const std::string& templatePath) {
    platform::Transform* panel = SceneObjectManager::Instance().UIPanelTransform();
    // Checked before loading, so no template is fetched when there is nowhere to put it.
    if (panel == nullptr) {
        platform::log::Error("No UI panel to place " + templatePath + " under");
        return nullptr;
    }
    auto loaded = platform::Resources::Load(templatePath);
    // The returned pointer is the new instance; callers must handle null, as
    // ProgressBarController::Init does.
    return loaded ? platform::Instantiate(*loaded, panel) : nullptr;
}

std::shared_ptr<const platform::Template> ResourceManager::LoadObject(const std::string& id,
                                                                      const std::string& path) {
    if (Config::__USE_ASSET_BUNDLE__) {
        // Nothing sets the flag, and the package holds no entries this client reads.
        platform::log::Error("Resource Manager load object fail. Path: " + path);
        // The flag is tested before any lookup, so while it is set each call returns null, even
        // for a built-in resource that exists.
        return nullptr;
    }
    // Resources::Load logs the failure line itself.
    return platform::Resources::Load(path + "/" + id);
}
