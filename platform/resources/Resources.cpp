/*
 * Turns JSON templates into reusable build recipes and replays those to make copies of object
 * trees. Reading happens in two passes: BuildObjects creates a trial tree and the matching recipe
 * entries, then Prepare applies the component fields once the whole tree exists. Load and Parse
 * end in a Template whose root recipe is already filled in, while PartAt prepares other parts on
 * demand and remembers the outcome. Both Instantiate functions find a Part and pass it to Build,
 * which picks the scene, replays the recipe and lets the scene adopt the result. The resources
 * root and the template cache are shared by the whole process.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/resources/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace detail {

// A template read once: what each instantiation builds, in the template's order (depth
// first, each object before its children).
struct Recipe {
    struct Component {
        const ComponentRegistry::TypeInfo* type;
        // Replay indexes AllComponents() with this, so components must be made again in the order
        // they were read.
        size_t slot;  // its place among the object's components (the transform is 0)
        // Steps that the field readers handed back during the first build; a field whose reader
        // left its step empty has no entry here.
        std::vector<ComponentRegistry::FieldStep> fields;
    };
    struct Object {
        std::string name;
        std::string path;  // in the whole template, for the copies' origin
        int parent;        // -1 for the root
        // The length of the "children" array, used only to reserve room in the copy.
        size_t children;
        bool active;
        Vector3 position, scale, rotation;  // local
        std::vector<Component> components;
    };
    // A parent stands before its children, so an object's parent index is smaller than its own
    // index. Replay depends on this to attach in a single pass.
    std::vector<Object> objects;
};

}  // namespace detail

namespace {

std::filesystem::path& RootSetting() {
    static std::filesystem::path root;
    return root;
}

// std::less<> allows a lookup by string_view without building a string first.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

// Reads the link that Linux keeps to the running program; if that fails, the current working
// directory stands in for the program's folder.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// A component whose fields wait for the second pass. The pointers lead into the trial tree and the
// JSON tree, so both must outlive the pending list, as they do inside Prepare.
struct PendingFields {
    Component* component;
    const nlohmann::json* node;
    std::string place;
    size_t object;  // in the recipe's order
    size_t slot;    // among the recipe object's components
};

// The complete set of keys an object may have. A key outside it is an error, so a misspelt
// "postion" is reported instead of being silently ignored.
const std::set<std::string, std::less<>>& ObjectKeys() {
    static const std::set<std::string, std::less<>> keys{
        "name", "active", "position", "scale", "rotation", "components", "children"};
    return keys;
}

// Appends a child index to a dotted path: "" and 2 give "2", then "2" and 0 give "2.0".
std::string JoinPath(const std::string& path, size_t child) {
    return path.empty() ? std::to_string(child) : path + "." + std::to_string(child);
}

// What the first pass reads: the trial tree's objects with their recipe entries, and the
// components whose fields wait.
struct Reading {
    // Refers to Prepare's own context, which gets its root, indexes and part path only after the
    // first pass. Reads made in the first pass must not count on them.
    const TemplateContext& ctx;
    detail::Recipe& recipe;
    std::vector<GameObject*>& trial;
    std::vector<PendingFields>& pending;
    std::string& error;
};

// First pass: objects and components; the fields wait until every object exists, so
// that references can point anywhere in the tree. path is the place in the part being
// read (messages), originPath the place in the whole template (the copies' origin).
std::unique_ptr<GameObject> BuildObjects(const nlohmann::json& node, const std::string& path,
                                         const std::string& originPath, int parent, Reading& in) {
    std::string& error = in.error;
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
    // A missing key counts as success and leaves the target at its default; only a value that is
    // present but does not convert stops the build.
    auto read = [&](const char* key, auto& out) {
        auto it = node.find(key);
        if (it == node.end()) return true;
        if (ReadField(*it, out, in.ctx, fieldError)) return true;
        error = here + ", \"" + key + "\": " + fieldError;
        return false;
    };
    bool active = true;
    if (!read("active", active) || !read("position", t->localPosition) ||
        !read("scale", t->localScale) || !read("rotation", t->localEulerAngles))
        return nullptr;
    object->SetActive(active);

    // Kept as an index, not a reference: the recursion below appends to the same vector, which may
    // move its elements.
    const size_t index = in.recipe.objects.size();
    in.trial.push_back(object.get());
    // The placement is copied back from the transform, so keys missing in the JSON are recorded
    // with the transform's defaults. This push and the one to trial stay paired, which gives an
    // object the same index in both lists.
    in.recipe.objects.push_back({name,
                                 originPath,
                                 parent,
                                 0,
                                 active,
                                 t->localPosition,
                                 t->localScale,
                                 t->localEulerAngles,
                                 {}});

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
            const auto* info = in.ctx.registry->Find(type);
            if (info == nullptr) {
                error = here + ", component " + std::to_string(i) + ": unknown component type \"" +
                        type + "\"";
                return nullptr;
            }
            Component* made = object->AddComponent(info->make());
            auto& components = in.recipe.objects[index].components;
            // components.size() is read before the push below, so it is the index of the recipe
            // entry about to be added. It differs from that entry's slot, which counts the
            // transform too: the first listed component has recipe index 0 but slot 1.
            in.pending.push_back(
                {made, &c, here + ", component " + type, index, components.size()});
            components.push_back({info, object->AllComponents().size() - 1, {}});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            error = here + ": \"children\" must be an array";
            return nullptr;
        }
        in.recipe.objects[index].children = it->size();
        for (size_t i = 0; i < it->size(); ++i) {
            // The two paths part ways when only a part is read: for the part at "1", its first
            // child has path "0" in messages but originPath "1.0".
            auto child = BuildObjects((*it)[i], JoinPath(path, i), JoinPath(originPath, i),
                                      static_cast<int>(index), in);
            if (!child) return nullptr;
            t->AttachChild(std::move(child));
        }
    }
    return object;
}

// Reads a template (or a part of one, whose place in the whole is originPath) into its
// recipe by building it once; the trial tree is the result, null with the error.
std::unique_ptr<GameObject> Prepare(const nlohmann::json& tree, const std::string& originPath,
                                    detail::Recipe& recipe, std::string& error) {
    // On failure the recipe may be left half filled, so callers must use it only when a tree comes
    // back.
    TemplateContext ctx;
    ctx.registry = &ComponentRegistry::Instance();
    std::vector<GameObject*> trial;
    std::vector<PendingFields> pending;
    Reading reading{ctx, recipe, trial, pending, error};
    auto root = BuildObjects(tree, "", originPath, -1, reading);
    if (!root) return nullptr;
    std::unordered_map<const GameObject*, int> indexes;
    // Maps a trial object to its recipe index, which is also its index in the list of built
    // objects that Replay passes to the steps.
    for (size_t i = 0; i < trial.size(); ++i) indexes.emplace(trial[i], static_cast<int>(i));
    ctx.root = root->transform();
    ctx.indexes = &indexes;
    ctx.partPath = originPath;
    for (const auto& p : pending) {
        // Looked up by the name the component itself reports, not by the JSON text. A component
        // class whose TypeName() differs from its registered name is therefore rejected here, even
        // if it has no fields.
        const auto* info = ctx.registry->Find(p.component->TypeName());
        if (info == nullptr) {
            error = p.place + ": the type does not report its registered name";
            return nullptr;
        }
        auto& steps = recipe.objects[p.object].components[p.slot].fields;
        for (const auto& [key, value] : p.node->items()) {
            if (key == "type") continue;
            auto it = info->fields.find(key);
            if (it == info->fields.end()) {
                error = p.place + ": unknown field \"" + key + "\"";
                return nullptr;
            }
            std::string fieldError;
            ComponentRegistry::FieldStep step;
            // The reader sets the field on the trial component, which checks the value, and may
            // also fill in a step that repeats the work on later copies.
            if (!it->second(*p.component, value, ctx, fieldError, step)) {
                error = p.place + ", field \"" + key + "\": " + fieldError;
                return nullptr;
            }
            if (step) steps.push_back(std::move(step));
        }
    }
    return root;
}

// The template node at a dotted child path, or null.
const nlohmann::json* NodeAt(const nlohmann::json& tree, const std::string& path) {
    // Walks one index per round. For "1.0" it takes "1", moves to children[1] and sets start to 2,
    // then takes "0", moves to that node's children[0] and ends with start at 4, past the size of
    // 3. An empty path returns the tree itself.
    const nlohmann::json* node = &tree;
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = std::min(path.find('.', start), path.size());
        const std::string part = path.substr(start, end - start);
        size_t index = 0;
        const auto [rest, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The whole piece must be a number: "1x" leaves a rest and an empty piece gives an error
        // code, so both yield null.
        if (ec != std::errc() || rest != part.data() + part.size()) return nullptr;
        auto children = node->find("children");
        if (children == node->end() || !children->is_array() || index >= children->size())
            return nullptr;
        node = &(*children)[index];
        start = end + 1;
    }
    return node;
}

// Builds a detached copy from a recipe: no JSON is read and nothing can fail.
std::unique_ptr<GameObject> Replay(const detail::Recipe& recipe,
                                   const std::shared_ptr<const Template>& source) {
    // Filled in recipe order, so that parent indexes and field steps can address objects by
    // number.
    std::vector<GameObject*> built(recipe.objects.size());
    std::unique_ptr<GameObject> root;
    for (size_t i = 0; i < recipe.objects.size(); ++i) {
        const auto& o = recipe.objects[i];
        auto object = GameObject::CreateDetached(o.name);
        Transform* t = object->transform();
        t->localPosition = o.position;
        t->localScale = o.scale;
        t->localEulerAngles = o.rotation;
        object->SetActive(o.active);
        t->ChildrenStore().reserve(o.children);
        for (const auto& c : o.components) object->AddComponent(c.type->make());
        // The origin holds a shared pointer, so a built object keeps its template alive even after
        // the cache is cleared. Without a source the copy gets no origin and cannot serve as an
        // original for Instantiate.
        if (source) object->SetOrigin({source, o.path});
        // The raw pointer is taken before ownership moves to the root variable or to the parent.
        built[i] = object.get();
        if (o.parent < 0)
            root = std::move(object);
        else
            built[static_cast<size_t>(o.parent)]->transform()->AttachChild(std::move(object));
    }
    // Steps run only after the last object is built, because a step may refer to an object that
    // comes later in the recipe. They receive this copy's own objects, so references stay inside
    // the copy.
    for (size_t i = 0; i < recipe.objects.size(); ++i) {
        const auto& all = built[i]->AllComponents();
        for (const auto& c : recipe.objects[i].components)
            for (const auto& step : c.fields) step(*all[c.slot], built);
    }
    return root;
}

}  // namespace

// Leaves the cache alone: a template already loaded under the old root is still returned for its
// path until ClearCache.
void Resources::SetRoot(std::filesystem::path root) {
    RootSetting() = std::move(root);
}

// Worked out again on each call. An empty setting or an empty environment variable counts as not
// set.
std::filesystem::path Resources::Root() {
    if (!RootSetting().empty()) return RootSetting();
    if (const char* env = std::getenv("CASINO_RESOURCES"); env && *env) return env;
    return ExecutableDir() / "resources";
}

// Returns the trial tree itself and drops the recipe; its objects are given no template origin.
std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& tree, std::string& error) {
    detail::Recipe recipe;
    return Prepare(tree, "", recipe, error);
}

// Checks nothing and prepares no recipe. Parse fills in the root part itself; otherwise the first
// PartAt("") does it.
Template::Template(std::string path, nlohmann::json tree)
    : path(std::move(path)), tree(std::move(tree)) {}

// Defined here because destroying the parts needs the complete Recipe type, which the header only
// declares.
Template::~Template() = default;

// A part that fails to build is stored with its error and is not tried again, whereas a path with
// no object returns null and stores nothing. The returned pointer survives later calls, since
// std::map does not move its elements on insertion.
const Template::Part* Template::PartAt(const std::string& childPath) const {
    if (auto it = parts.find(childPath); it != parts.end()) return &it->second;
    const nlohmann::json* node = NodeAt(tree, childPath);
    if (node == nullptr) return nullptr;
    Part part;
    auto recipe = std::make_unique<detail::Recipe>();
    if (Prepare(*node, childPath, *recipe, part.error)) part.recipe = std::move(recipe);
    return &parts.emplace(childPath, std::move(part)).first->second;
}

std::shared_ptr<const Template> Resources::Parse(std::string_view text, std::string name,
                                                 std::string* errorOut) {
    std::string error;
    // With exceptions turned off, the parser reports bad text through a discarded value.
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (tree.is_discarded()) {
        error = name + ": not valid JSON";
    } else if (auto recipe = std::make_unique<detail::Recipe>();
               Prepare(tree, "", *recipe, error)) {
        // Must be owned by a shared_ptr, since Instantiate obtains the copies' origin through
        // weak_from_this.
        auto made = std::make_shared<Template>(std::move(name), std::move(tree));
        made->parts[""].recipe = std::move(recipe);
        return made;
    } else {
        error = name + ", " + error;
    }
    if (errorOut) *errorOut = error;
    return nullptr;
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    // The key is the path exactly as given, and a hit does not look at the file again.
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
    // Only successes are kept, so a failed load reads the file afresh on the next call.
    Cache().emplace(std::string(path), loaded);
    return loaded;
}

void Resources::ClearCache() {
    Cache().clear();
}

// Unlike Load, takes the path with its extension and caches nothing. An empty file and a missing
// one give the same result.
std::string Resources::ReadFile(std::string_view path) {
    std::ifstream in(Root() / std::string(path), std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

// childPath is null for a whole template; messages name the part otherwise.
GameObject* Build(const Template::Part& part, const std::shared_ptr<const Template>& source,
                  const std::string& templatePath, const std::string* childPath,
                  Transform* parent) {
    auto name = [&] { return childPath ? templatePath + " '" + *childPath + "'" : templatePath; };
    if (part.recipe == nullptr) {
        log::Error(name() + ", " + part.error);
        return nullptr;
    }
    // A parent decides the scene; the active scene is used only when there is no parent.
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Active();
    if (scene == nullptr) {
        log::Error(name() + ": no scene to instantiate into");
        return nullptr;
    }
    return scene->Adopt(Replay(*part.recipe, source), parent);
}

}  // namespace

GameObject* Instantiate(const Template& source, Transform* parent) {
    // The root path matches the tree itself, so PartAt("") does not return null, though its recipe
    // may be. A template not held by a shared_ptr gives a null source here, and its copies then
    // carry no origin.
    return Build(*source.PartAt(""), source.weak_from_this().lock(), source.Path(), nullptr,
                 parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    const TemplateOrigin& origin = original.origin();
    // Null both for an object without a source and for an origin path at which the template has no
    // object.
    const Template::Part* part = origin.source ? origin.source->PartAt(origin.path) : nullptr;
    if (part == nullptr) {
        log::Error("Instantiate: '" + original.name() + "' was not built from a template");
        return nullptr;
    }
    return Build(*part, origin.source, origin.source->Path(), &origin.path, parent);
}

}  // namespace platform
