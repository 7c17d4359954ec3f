#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/CreateInstance.h"
#include "platform/resources/Resources.h"

// Where screen templates live: an area folder, the template folder, the name.
// "Lobby", "LobbyPanel" is "Lobby/Templates/LobbyPanel".
std::string TemplatePath(std::string_view area, std::string_view name);
// The mini games nest one folder deeper: "MiniGame/<game>/Templates/<name>".
std::string MiniGameTemplatePath(std::string_view game, std::string_view name);
// The mini-game menu and the prize wheel sit directly in their area folder.
std::string AreaResourcePath(std::string_view area, std::string_view name);

// Builds one instance of the template under the UI panel, keeping its local placement.
// Null (logged) when the template is missing or there is no UI panel.
platform::GameObject* InstantiateOnUIPanel(const std::string& templatePath);

class ResourceManager : public CreateInstance<ResourceManager> {
  public:
    // The built-in resource at path + "/" + id, or none (logged).
    std::shared_ptr<const platform::Template> LoadObject(const std::string& id,
                                                         const std::string& path);

  private:
    friend class CreateInstance<ResourceManager>;
    ResourceManager() = default;
};
