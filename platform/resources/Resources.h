#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace platform {

// A loaded, checked template: a tree of objects with their components (docs/templates.md).
class Template : public std::enable_shared_from_this<Template> {
  public:
    Template(std::string path, nlohmann::json tree)
        : path(std::move(path)), tree(std::move(tree)) {}
    const std::string& Path() const { return path; }
    const nlohmann::json& Tree() const { return tree; }

  private:
    std::string path;
    nlohmann::json tree;
};

// Built-in resources, addressed by path relative to the resources folder.
class Resources {
  public:
    // The resources folder: the setting given here, else $CASINO_RESOURCES, else
    // "resources" beside the executable.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // "Lobby/Templates/LobbyPanel" reads <root>/Lobby/Templates/LobbyPanel.json. None on
    // failure, logged with the file and the place. Loaded templates are kept.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // Parses and checks a template from text; name is used in messages.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string name,
                                                 std::string* error = nullptr);
    static void ClearCache();

    // Raw bytes of a resource file; empty when missing.
    static std::string ReadFile(std::string_view path);
};

// Builds a copy of the template under parent (null: a root of the active scene), keeping
// its local placement; its components wake as it enters the scene. Null on failure,
// and then nothing at all was built.
GameObject* Instantiate(const Template& source, Transform* parent);

// A copy of a template-built object, as its template describes it (changes made since it
// was built are not copied), under parent. References inside the copied part resolve
// from the copy's own root. Null (logged) for an object made in code.
GameObject* Instantiate(const GameObject& original, Transform* parent);

// The building step alone: a detached tree, or null with the error.
std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& tree, std::string& error);

}  // namespace platform
