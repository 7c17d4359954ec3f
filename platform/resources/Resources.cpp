#include "platform/resources/Resources.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

std::filesystem::path& RootSetting() {
    static std::filesystem::path root;
    return root;
}

std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

struct PendingFields {
    Component* component;
    const nlohmann::json* node;
    std::string place;
};

const std::set<std::string, std::less<>>& ObjectKeys() {
    static const std::set<std::string, std::less<>> keys{
        "name", "active", "position", "scale", "rotation", "components", "children"};
    return keys;
}

// First pass: objects and components; the fields wait until every object exists, so
// that references can point anywhere in the tree.
std::unique_ptr<GameObject> BuildObjects(const nlohmann::json& node, const std::string& path,
                                         const TemplateContext& ctx,
                                         std::vector<PendingFields>& pending, std::string& error) {
    const std::string place = "object '" + path + "'";
    if (!node.is_object()) {
        error = place + ": an object must be a JSON object";
        return nullptr;
    }
    for (const auto& [key, value] : node.items()) {
        if (!ObjectKeys().contains(key)) {
            error = place + ": unknown key \"" + key + "\"";
            return nullptr;
        }
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) {
            error = place + ": \"name\" must be a text";
            return nullptr;
        }
        name = it->get<std::string>();
    }
    const std::string here = place + " '" + name + "'";
    auto object = GameObject::CreateDetached(name);
    Transform* t = object->transform();
    std::string fieldError;
    auto read = [&](const char* key, auto& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (ReadField(*it, out, ctx, fieldError)) return true;
        error = here + ", \"" + key + "\": " + fieldError;
        return false;
    };
    bool active = true;
    if (!read("active", active) || !read("position", t->localPosition) ||
        !read("scale", t->localScale) || !read("rotation", t->localEulerAngles))
        return nullptr;
    object->SetActive(active);

    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            error = here + ": \"components\" must be an array";
            return nullptr;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& c = (*it)[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = here + ", component " + std::to_string(i) + ": needs a \"type\" text";
                return nullptr;
            }
            const auto& type = c["type"].get_ref<const std::string&>();
            const auto* info = ctx.registry->Find(type);
            if (info == nullptr) {
                error = here + ", component " + std::to_string(i) + ": unknown component type \"" +
                        type + "\"";
                return nullptr;
            }
            Component* made = object->AddComponent(info->make());
            pending.push_back({made, &c, here + ", component " + type});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            error = here + ": \"children\" must be an array";
            return nullptr;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string childPath =
                path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
            auto child = BuildObjects((*it)[i], childPath, ctx, pending, error);
            if (!child) return nullptr;
            t->AttachChild(std::move(child));
        }
    }
    return object;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootSetting() = std::move(root);
}

std::filesystem::path Resources::Root() {
    if (!RootSetting().empty()) return RootSetting();
    if (const char* env = std::getenv("CASINO_RESOURCES"); env && *env) return env;
    return ExecutableDir() / "resources";
}

std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& tree, std::string& error) {
    TemplateContext ctx;
    ctx.registry = &ComponentRegistry::Instance();
    std::vector<PendingFields> pending;
    auto root = BuildObjects(tree, "", ctx, pending, error);
    if (!root) return nullptr;
    ctx.root = root->transform();
    for (const auto& p : pending) {
        const auto* info = ctx.registry->Find(p.component->TypeName());
        if (info == nullptr) {
            error = p.place + ": the type does not report its registered name";
            return nullptr;
        }
        for (const auto& [key, value] : p.node->items()) {
            if (key == "type") continue;
            auto it = info->fields.find(key);
            if (it == info->fields.end()) {
                error = p.place + ": unknown field \"" + key + "\"";
                return nullptr;
            }
            std::string fieldError;
            if (!it->second(*p.component, value, ctx, fieldError)) {
                error = p.place + ", field \"" + key + "\": " + fieldError;
                return nullptr;
            }
        }
    }
    return root;
}

std::shared_ptr<const Template> Resources::Parse(std::string_view text, std::string name,
                                                 std::string* errorOut) {
    std::string error;
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        error = name + ": not valid JSON";
    } else if (auto trial = BuildTemplate(tree, error); trial) {
        return std::make_shared<const Template>(std::move(name), std::move(tree));
    } else {
        error = name + ", " + error;
    }
    if (errorOut) *errorOut = error;
    return nullptr;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    const auto file = Root() / (std::string(path) + ".json");
    std::string error;
    std::shared_ptr<const Template> loaded;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
    } else {
        std::stringstream buffer;
        buffer << in.rdbuf();
        loaded = Parse(buffer.str(), file.string(), &error);
    }
    if (!loaded) {
        log::Error("Resource Manager load object fail. Path: " + std::string(path));
        log::Error(error);
        return nullptr;
    }
    Cache().emplace(std::string(path), loaded);
    return loaded;
}

void Resources::ClearCache() {
    Cache().clear();
}

std::string Resources::ReadFile(std::string_view path) {
    std::ifstream in(Root() / std::string(path), std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

// Marks every object of a built tree with its place in the template (the tree has the
// template's shape, child for child).
void SetOrigins(GameObject& object, const std::shared_ptr<const Template>& source,
                const std::string& path) {
    object.SetOrigin({source, path});
    Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const std::string childPath =
            path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
        SetOrigins(*t->GetChild(i)->gameObject(), source, childPath);
    }
}

// The template node at a dotted child path, or null.
const nlohmann::json* NodeAt(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* node = &tree;
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = std::min(path.find('.', start), path.size());
        const std::string part = path.substr(start, end - start);
        size_t index = 0;
        const auto [rest, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        if (ec != std::errc() || rest != part.data() + part.size()) return nullptr;
        auto children = node->find("children");
        if (children == node->end() || !children->is_array() || index >= children->size())
            return nullptr;
        node = &(*children)[index];
        start = end + 1;
    }
    return node;
}

GameObject* Build(const nlohmann::json& node, const std::shared_ptr<const Template>& source,
                  const std::string& path, const std::string& name, Transform* parent) {
    std::string error;
    auto tree = BuildTemplate(node, error);
    if (!tree) {
        log::Error(name + ", " + error);
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Active();
    if (scene == nullptr) {
        log::Error(name + ": no scene to instantiate into");
        return nullptr;
    }
    if (source) SetOrigins(*tree, source, path);
    return scene->Adopt(std::move(tree), parent);
}

}  // namespace

GameObject* Instantiate(const Template& source, Transform* parent) {
    return Build(source.Tree(), source.weak_from_this().lock(), "", source.Path(), parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    const TemplateOrigin& origin = original.origin();
    const nlohmann::json* node =
        origin.source ? NodeAt(origin.source->Tree(), origin.path) : nullptr;
    if (node == nullptr) {
        log::Error("Instantiate: '" + original.name() + "' was not built from a template");
        return nullptr;
    }
    return Build(*node, origin.source, origin.path,
                 origin.source->Path() + " '" + origin.path + "'", parent);
}

}  // namespace platform
