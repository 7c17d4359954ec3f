#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace platform {

namespace detail {
struct Recipe;
}  // namespace detail

// A loaded, checked template: a tree of objects with their components (docs/templates.md).
// It is read once into a recipe that each instantiation replays; a part of it copied on
// its own (see Instantiate of a built object) gets its recipe on its first copy.
class Template : public std::enable_shared_from_this<Template> {
  public:
    Template(std::string path, nlohmann::json tree);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Path() const { return path; }
    const nlohmann::json& Tree() const { return tree; }

    // The recipe of the object at a dotted child path ("" is the root), or null when the
    // template has no object there. A part that does not build on its own keeps its error.
    struct Part {
        std::unique_ptr<const detail::Recipe> recipe;
        std::string error;
    };
    const Part* PartAt(const std::string& childPath) const;

  private:
    friend class Resources;

    std::string path;
    nlohmann::json tree;
    mutable std::map<std::string, Part, std::less<>> parts;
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
